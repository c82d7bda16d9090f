// Whiskey_Compass: standby magnetic compass, a card strip sliding behind the
// lubber line so that the heading stands in the middle of the window.
//
// Reads: 83 compass heading (deg).
// Sends: nothing.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static constexpr FailureRecord kCompassFailures[] = {{failure::kMagneticCompass, FAILURE_NO_EFFECT},
                                                     {}};

// Heading 360 shows the strip's start in the window and 0 its end: 216
// pixels of travel over 360 degrees (0.6 px per degree). The strip does not
// move vertically.
static constinit MovingImageElement whiskey_compass_card = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 340,
               .position = {20, 50},
               .failures = kCompassFailures,
               .image_flags = kDrawLitSmooth},
    .x_source = {.token = token::kMagneticCompassHeading},
    .x_min = 360,
    .x_max = 0,
    .y_min = 360,
    .y_max = 360,
};

static constinit StaticImageElement whiskey_compass_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 330,
               .children = ChildList<whiskey_compass_card>,
               .image_flags = kDrawPlain},
};

static constinit Element* whiskey_compass_elements[] = {&whiskey_compass_background.header,
                                                        nullptr};

static constinit MouseArea whiskey_compass_mouse[] = {
    AreaParent(0, 0, 0, 0, 43895),
    AreaParentEnd(),
    AreaListEnd(),
};

constinit GaugeHeader whiskey_compass_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Whiskey_Compass",
    .elements = whiskey_compass_elements,
    .width_mm = 100,
    .mouse_areas = whiskey_compass_mouse,
};

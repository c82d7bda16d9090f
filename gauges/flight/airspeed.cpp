// Airspeed: dual-pointer indicator, the long pointer one turn per 100 kt
// against the outer scale, the short one one turn per 1000 kt.
//
// Reads: 61 indicated airspeed (kt).
// Sends: nothing.
#include <iterator>

#include "gauges/common/gauge_kit.h"
#include "gauges/common/shared_failures.h"
#include "gauges/gauge_table.h"

// Shows indicated airspeed on two needles that read the same token without a callback, so their
// calibration tables alone set how fast they turn. Background, long pointer, short pointer and
// bezel hang in one chain of children, and the element list names just the background. ChildList
// takes its child as a template argument, so a child must be defined before its parent. Here 0
// lies above the pivot (150, 150) and 50 below it, half a turn.
static constinit CalibrationPoint long_pointer_scale[] = {{150, 40, 0}, {150, 260, 50}};
// Half a turn is 500 kt here: at 250 kt this pointer has made a quarter turn, the long one two and
// a half.
static constinit CalibrationPoint short_pointer_scale[] = {{150, 80, 0}, {150, 220, 500}};

static constinit StaticImageElement airspeed_bezel = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1360, .image_flags = kDrawPlain},
};

static constinit NeedleElement airspeed_short_pointer = OnTable<short_pointer_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1350,
               .position = {150, 150},
               .centre = {25, 15},
               .children = ChildList<airspeed_bezel>,
               .failures = kAirspeedFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kIndicatedAirspeed},
});

// Carries the same failure list as the short pointer, so both go to zero together.
static constinit NeedleElement airspeed_long_pointer = OnTable<long_pointer_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1340,
               .position = {150, 150},
               .centre = {38, 10},
               .children = ChildList<airspeed_short_pointer>,
               .failures = kAirspeedFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kIndicatedAirspeed},
});

static constinit StaticImageElement airspeed_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1330,
               .children = ChildList<airspeed_long_pointer>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* airspeed_elements[] = {&airspeed_background.header, nullptr};

// clang-format off
static constinit MouseArea airspeed_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltipHelp(12290),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader airspeed_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Airspeed",
    .elements = airspeed_elements,
    .width_mm = 100,
    .mouse_areas = airspeed_mouse,
};

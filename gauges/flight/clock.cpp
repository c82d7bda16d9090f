// Clock: 12-hour dial with hour, minute and seconds hands. Each hand's table
// runs from straight up to straight down in half its turn, and the hands
// keep turning past the table at the same rate.
//
// Reads: 557 time of day (s).
// Sends: nothing.
#include <iterator>

#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static constinit CalibrationPoint hour_scale[] = {{153, 130, 0}, {153, 170, 21600}};
static constinit CalibrationPoint minute_scale[] = {{153, 130, 0}, {153, 170, 1800}};
static constinit CalibrationPoint seconds_scale[] = {{153, 130, 0}, {153, 170, 30}};

static constinit StaticImageElement clock_overlay = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1140, .image_flags = kDrawPlain},
};

static constinit NeedleElement clock_seconds_hand = OnTable<seconds_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1110,
               .position = {153, 150},
               .centre = {53, 8},
               .children = ChildList<clock_overlay>,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kTimeOfDay},
});

static constinit NeedleElement clock_minute_hand = OnTable<minute_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1120,
               .position = {153, 150},
               .centre = {12, 12},
               .children = ChildList<clock_seconds_hand>,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kTimeOfDay},
});

static constinit NeedleElement clock_hour_hand = OnTable<hour_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1130,
               .position = {153, 150},
               .centre = {12, 12},
               .children = ChildList<clock_minute_hand>,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kTimeOfDay},
});

static constinit StaticImageElement clock_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1100,
               .children = ChildList<clock_hour_hand>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* clock_elements[] = {&clock_background.header, nullptr};

// clang-format off
static constinit MouseArea clock_mouse[] = {
    AreaParent(0, 0, 0, 0, 43798),
        AreaTooltipHelp(12312),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader clock_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Clock",
    .elements = clock_elements,
    .width_mm = 100,
    .mouse_areas = clock_mouse,
};

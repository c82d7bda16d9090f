// Standby_Airspeed: one pointer over a dial in tens of knots, resting on the
// 0 mark below 0 kt and stopping at 700 kt.
//
// Reads: 61 indicated airspeed (kt).
// Sends: nothing.
#include <iterator>

#include "gauges/common/gauge_kit.h"
#include "gauges/common/shared_failures.h"
#include "gauges/gauge_table.h"

// The airspeed token drives a single needle through this table, with no callback, and the needle
// is drawn between the background and the overlay. Marks are unevenly spaced: about 0.8 degrees
// per knot from 80 to 200 kt, but 0.36 from 300 to 700, so 250 kt stands some 25 degrees past the
// 200 mark. The doubled points at both ends give the outer segments no turn, which is what holds
// the pointer below 0 and above 700.
static constinit CalibrationPoint airspeed_scale[] = {
    {114, 278, -1}, {114, 278, 0},  {75, 262, 80},   {52, 233, 100},
    {52, 68, 200},  {151, 24, 300}, {225, 252, 700}, {225, 252, 800},
};

static constinit StaticImageElement standby_airspeed_overlay = {
    .header = {.kind = ElementKind::StaticImage, .picture = 470, .image_flags = kDrawPlain},
};

// The pivot (151, 153) and the scale's points are measured on the same picture, so moving one
// without the other shifts the angles. With this pivot, 300 kt points straight up.
static constinit NeedleElement standby_airspeed_pointer = OnTable<airspeed_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 460,
               .position = {151, 153},
               .centre = {35, 13},
               .children = ChildList<standby_airspeed_overlay>,
               .failures = kAirspeedStandbyFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kIndicatedAirspeed},
});

static constinit StaticImageElement standby_airspeed_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 450,
               .children = ChildList<standby_airspeed_pointer>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* standby_airspeed_elements[] = {&standby_airspeed_background.header,
                                                         nullptr};

// clang-format off
static constinit MouseArea standby_airspeed_mouse[] = {
    AreaParent(0, 0, 0, 0, 43778),
        AreaTooltipHelp(12290),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader standby_airspeed_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Standby_Airspeed",
    .elements = standby_airspeed_elements,
    .width_mm = 100,
    .mouse_areas = standby_airspeed_mouse,
};

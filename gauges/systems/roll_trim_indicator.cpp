// Roll_Trim_Indicator: the aileron trim, an aircraft seen from the front
// that banks with the trim. Pure data: needle, table, token; the repeated
// end points stop it at 10 degrees left and 15 degrees right.
//
// Reads: 785 aileron trim (radians).
// Sends: nothing.
// State: none.
#include <numbers>

#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr FailureRecord kTrimFailures[] = {{failure::kElectrical, FAILURE_ZERO}, {}};

constinit CalibrationPoint roll_trim_scale[] = {
    {25, 104, -20 * kRadiansPerDegree, 0}, {25, 104, -10 * kRadiansPerDegree, 0}, {20, 75, 0, 0},
    {25, 46, 15 * kRadiansPerDegree, 0},   {25, 46, 20 * kRadiansPerDegree, 0},
};

constinit StaticImageElement bezel = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2400, .image_flags = kDrawPlain},
};

constinit NeedleElement aircraft = OnTable<roll_trim_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2390,
               .position = {75, 75},
               .centre = {47, 8},
               .children = ChildList<bezel>,
               .failures = kTrimFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kAileronTrim},
});

constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2380,
               .children = ChildList<aircraft>,
               .image_flags = kDrawLitPlain},
};

constinit Element* roll_trim_elements[] = {&face.header, nullptr};

constinit MouseArea roll_trim_mouse[] = {AreaParent(0, 0, 0, 0, 43869), AreaParentEnd(),
                                         AreaListEnd()};

}  // namespace

constinit GaugeHeader roll_trim_indicator_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Roll_Trim_Indicator",
    .elements = roll_trim_elements,
    .width_mm = 90,
    .mouse_areas = roll_trim_mouse,
};

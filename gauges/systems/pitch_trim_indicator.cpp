// Pitch_Trim_Indicator: the tailplane trim, NOSE UP 20 to 0 to 8 NOSE DOWN.
// Pure data: the needle follows the trim through its table, whose repeated
// end points hold it on the NOSE UP 20 and NOSE DOWN 8 marks beyond them.
//
// Reads: 783 tailplane trim (radians, nose up positive).
// Sends: nothing.
// State: none.
#include <numbers>

#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr FailureRecord kTrimFailures[] = {{failure::kElectrical, FAILURE_ZERO}, {}};

// Degrees of trim, stored in radians as the simulator gives them.
constinit CalibrationPoint pitch_trim_scale[] = {
    {45, 48, 30 * kRadiansPerDegree, 0},   {45, 48, 20 * kRadiansPerDegree, 0},   {176, 100, 0, 0},
    {147, 163, -8 * kRadiansPerDegree, 0}, {147, 163, -9 * kRadiansPerDegree, 0},
};

constinit StaticImageElement bezel = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2460, .image_flags = kDrawPlain},
};

constinit NeedleElement needle = OnTable<pitch_trim_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2450,
               .position = {100, 100},
               .centre = {30, 7},
               .children = ChildList<bezel>,
               .failures = kTrimFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kPitchTrim},
});

constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2440,
               .children = ChildList<needle>,
               .image_flags = kDrawLitPlain},
};

constinit Element* pitch_trim_elements[] = {&face.header, nullptr};

constinit MouseArea pitch_trim_mouse[] = {AreaParent(0, 0, 0, 0, 43860), AreaParentEnd(),
                                          AreaListEnd()};

}  // namespace

constinit GaugeHeader pitch_trim_indicator_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Pitch_Trim_Indicator",
    .elements = pitch_trim_elements,
    .width_mm = 90,
    .mouse_areas = pitch_trim_mouse,
};

// Rudder_Trim_Indicator: the rudder trim, an aircraft seen from above that
// yaws with the trim under a short arc of marks. Pure data: needle, table,
// token; the repeated end points stop it at 10 degrees either way.
//
// Reads: 787 rudder trim (radians).
// Sends: nothing.
// State: none.
#include <numbers>

#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr FailureRecord kTrimFailures[] = {{failure::kElectrical, FAILURE_ZERO}, {}};

constinit CalibrationPoint rudder_trim_scale[] = {
    {50, 31, -20 * kRadiansPerDegree, 0}, {50, 31, -10 * kRadiansPerDegree, 0}, {75, 18, 0, 0},
    {100, 31, 10 * kRadiansPerDegree, 0}, {100, 31, 20 * kRadiansPerDegree, 0},
};

constinit StaticImageElement bezel = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2430, .image_flags = kDrawPlain},
};

constinit NeedleElement aircraft = OnTable<rudder_trim_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2420,
               .position = {75, 75},
               .centre = {45, 38},
               .children = ChildList<bezel>,
               .failures = kTrimFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kRudderTrim},
});

constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2410,
               .children = ChildList<aircraft>,
               .image_flags = kDrawLitPlain},
};

constinit Element* rudder_trim_elements[] = {&face.header, nullptr};

constinit MouseArea rudder_trim_mouse[] = {AreaParent(0, 0, 0, 0, 43897), AreaParentEnd(),
                                           AreaListEnd()};

}  // namespace

constinit GaugeHeader rudder_trim_indicator_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Rudder_Trim_Indicator",
    .elements = rudder_trim_elements,
    .width_mm = 90,
    .mouse_areas = rudder_trim_mouse,
};

// Engine_Pressure_Ratio: one instrument for both engines, its source chosen
// with EPR_Switch. The main needle sweeps clockwise from 1 at the lower
// right, round the left side, to 3 at the top and 3.4 at the upper right,
// where it stops. The hundredths needle turns once per 0.1 of ratio, 0 at the
// top, and keeps turning along its two points, so that it reads the second
// decimal on the small scale right of centre (1.87: 252 degrees).
//
// Reads: 630 pressure ratio engine 1 (the needles' own variable),
//        649 pressure ratio engine 2 (looked up at STBD).
// Sends: nothing.
// Uses: epr_switch_position (owned by EPR_Switch).
#include <iterator>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/systems/epr_switch_position.h"

namespace {

constexpr FailureRecord kPressureRatioFailures[] = {
    {failure::kElectrical, FAILURE_ZERO}, {failure::kInstrumentSupply, FAILURE_NO_EFFECT}, {}};

constinit CalibrationPoint pressure_ratio_scale[] = {
    {271, 183, 1}, {260, 204, 1.2}, {206, 251, 1.5}, {178, 44, 3}, {253, 92, 3.4}, {253, 92, 3.6},
};

constinit CalibrationPoint hundredths_scale[] = {{243, 141, 0}, {243, 161, 0.05}};

// The engine the switch names: the needle's own value at PORT, engine 2's
// ratio at STBD.
double PressureRatioSource(Element* element) {
  if (epr_switch_position == EprSwitchPosition::Port)
    return NumberValue(KindOf<NeedleElement>(element).source);
  return LookupNumber(token::kEngine2PressureRatio);
}

constinit StaticImageElement bezel = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1400, .image_flags = kDrawPlain},
};

constinit NeedleElement hundredths_needle = OnTable<hundredths_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1380,
               .position = {243, 151},
               .centre = {14, 3},
               .children = ChildList<bezel>,
               .failures = kPressureRatioFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kEngine1PressureRatio},
    .callback = PressureRatioSource,
});

constinit NeedleElement main_needle = OnTable<pressure_ratio_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1390,
               .position = {151, 151},
               .centre = {34, 6},
               .children = ChildList<hundredths_needle>,
               .failures = kPressureRatioFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kEngine1PressureRatio},
    .callback = PressureRatioSource,
});

constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1370,
               .children = ChildList<main_needle>,
               .image_flags = kDrawLitPlain},
};

constinit Element* engine_pressure_ratio_elements[] = {&face.header, nullptr};

// clang-format off
constinit MouseArea engine_pressure_ratio_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltip("Engine Pressure Ratio (Left <-> Right)"),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

}  // namespace

constinit GaugeHeader engine_pressure_ratio_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Engine_Pressure_Ratio",
    .elements = engine_pressure_ratio_elements,
    .width_mm = 100,
    .mouse_areas = engine_pressure_ratio_mouse,
};

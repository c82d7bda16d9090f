// Turbine_Gas_Temp: turbine gas temperature, marked in hundreds of degrees
// Celsius from 2 to 8; the variable is in degrees Rankine, so the dial points
// 0, 100, 800 and 900 C are 491.67 + 1.8 x C. Stopped at the 800 C point
// above it. Placed once per engine (the parameter string's digit).
//
// Reads: 567 turbine gas temperature engine 1 (577, 587, 597 for engines 2
//        to 4 through the remapping).
// Sends: nothing. Owns no state. Tooltip: help 12513 (12514 to 12516).
#include <iterator>

#include "frame/engine_remap.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constexpr FailureRecord kGasTemperatureFailures[] = {
    {failure::kInstrumentSupply, FAILURE_NO_EFFECT}, {failure::kElectrical, FAILURE_ZERO}, {}};

constinit CalibrationPoint gas_temperature_scale[] = {
    {74, 245, 491.67},    // 0 C
    {34, 183, 671.67},    // 100 C
    {229, 246, 1931.67},  // 800 C
    {229, 246, 2111.67},  // 900 C
};

constinit StaticImageElement bezel = {
    .header = {.kind = ElementKind::StaticImage, .picture = 370, .image_flags = kDrawPlain},
};

constinit NeedleElement needle = OnTable<gas_temperature_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 360,
               .position = {151, 146},
               .centre = {44, 6},
               .children = ChildList<bezel>,
               .failures = kGasTemperatureFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kEngine1TurbineGasTemperature},
});

constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 350,
               .children = ChildList<needle>,
               .image_flags = kDrawLitPlain},
};

constinit Element* turbine_gas_temp_elements[] = {&face.header, nullptr};

// clang-format off
constinit MouseArea turbine_gas_temp_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltipHelp(12513),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

}  // namespace

constinit GaugeHeader turbine_gas_temp_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Turbine_Gas_Temp",
    .elements = turbine_gas_temp_elements,
    .width_mm = 100,
    .mouse_areas = turbine_gas_temp_mouse,
    .service = EngineRemapInstall,
};

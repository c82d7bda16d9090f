// Turbine_Gas_Temp: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement turbine_gas_temp_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 350, .image_flags = kDrawLitPlain},
};
static Element* turbine_gas_temp_elements[] = {&turbine_gas_temp_background.header, nullptr};
static MouseArea turbine_gas_temp_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader turbine_gas_temp_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Turbine_Gas_Temp",
    .elements = turbine_gas_temp_elements,
    .width_mm = 100,
    .mouse_areas = turbine_gas_temp_mouse,
};

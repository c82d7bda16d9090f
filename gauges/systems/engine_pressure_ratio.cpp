// Engine_Pressure_Ratio: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement engine_pressure_ratio_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1370, .image_flags = kDrawLitPlain},
};
static Element* engine_pressure_ratio_elements[] = {&engine_pressure_ratio_background.header, nullptr};
static MouseArea engine_pressure_ratio_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader engine_pressure_ratio_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Engine_Pressure_Ratio",
    .elements = engine_pressure_ratio_elements,
    .width_mm = 100,
    .mouse_areas = engine_pressure_ratio_mouse,
};

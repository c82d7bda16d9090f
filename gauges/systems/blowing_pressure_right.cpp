// Blowing_Pressure_Right: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement blowing_pressure_right_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 5250, .image_flags = kDrawLitPlain},
};
static Element* blowing_pressure_right_elements[] = {&blowing_pressure_right_background.header, nullptr};
static MouseArea blowing_pressure_right_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader blowing_pressure_right_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Blowing_Pressure_Right",
    .elements = blowing_pressure_right_elements,
    .width_mm = 100,
    .mouse_areas = blowing_pressure_right_mouse,
};

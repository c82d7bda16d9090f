// Altimeter: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement altimeter_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1000, .image_flags = 0x4003},
};
static Element* altimeter_elements[] = {&altimeter_background.header, nullptr};
static MouseArea altimeter_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader altimeter_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Altimeter",
    .elements = altimeter_elements,
    .width_mm = 100,
    .mouse_areas = altimeter_mouse,
};

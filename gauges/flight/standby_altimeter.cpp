// Standby_Altimeter: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement standby_altimeter_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1200, .image_flags = 0x4003},
};
static Element* standby_altimeter_elements[] = {&standby_altimeter_background.header, nullptr};
static MouseArea standby_altimeter_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader standby_altimeter_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Standby_Altimeter",
    .elements = standby_altimeter_elements,
    .width_mm = 100,
    .mouse_areas = standby_altimeter_mouse,
};

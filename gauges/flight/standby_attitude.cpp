// Standby_Attitude: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement standby_attitude_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1270, .image_flags = 0x4003},
};
static Element* standby_attitude_elements[] = {&standby_attitude_background.header, nullptr};
static MouseArea standby_attitude_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader standby_attitude_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Standby_Attitude",
    .elements = standby_attitude_elements,
    .width_mm = 100,
    .mouse_areas = standby_attitude_mouse,
};

// IFIS_Attitude: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement ifis_attitude_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2000, .image_flags = 0x4003},
};
static Element* ifis_attitude_elements[] = {&ifis_attitude_background.header, nullptr};
static MouseArea ifis_attitude_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader ifis_attitude_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "IFIS_Attitude",
    .elements = ifis_attitude_elements,
    .width_mm = 100,
    .mouse_areas = ifis_attitude_mouse,
};

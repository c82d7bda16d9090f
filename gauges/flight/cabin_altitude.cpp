// Cabin_Altitude: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement cabin_altitude_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 5220, .image_flags = 0x4003},
};
static Element* cabin_altitude_elements[] = {&cabin_altitude_background.header, nullptr};
static MouseArea cabin_altitude_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader cabin_altitude_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Cabin_Altitude",
    .elements = cabin_altitude_elements,
    .width_mm = 100,
    .mouse_areas = cabin_altitude_mouse,
};

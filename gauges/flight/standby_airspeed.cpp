// Standby_Airspeed: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement standby_airspeed_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 450, .image_flags = 0x4003},
};
static Element* standby_airspeed_elements[] = {&standby_airspeed_background.header, nullptr};
static MouseArea standby_airspeed_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader standby_airspeed_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Standby_Airspeed",
    .elements = standby_airspeed_elements,
    .width_mm = 100,
    .mouse_areas = standby_airspeed_mouse,
};

// Linear_Airspeed: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement linear_airspeed_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 240, .image_flags = 0x4003},
};
static Element* linear_airspeed_elements[] = {&linear_airspeed_background.header, nullptr};
static MouseArea linear_airspeed_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader linear_airspeed_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Linear_Airspeed",
    .elements = linear_airspeed_elements,
    .width_mm = 150,
    .mouse_areas = linear_airspeed_mouse,
};

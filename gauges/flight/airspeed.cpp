// Airspeed: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement airspeed_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1330, .image_flags = 0x4003},
};
static Element* airspeed_elements[] = {&airspeed_background.header, nullptr};
static MouseArea airspeed_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader airspeed_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Airspeed",
    .elements = airspeed_elements,
    .width_mm = 100,
    .mouse_areas = airspeed_mouse,
};

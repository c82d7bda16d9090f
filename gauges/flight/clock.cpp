// Clock: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement clock_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1100, .image_flags = 0x4003},
};
static Element* clock_elements[] = {&clock_background.header, nullptr};
static MouseArea clock_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader clock_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Clock",
    .elements = clock_elements,
    .width_mm = 100,
    .mouse_areas = clock_mouse,
};

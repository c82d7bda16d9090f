// Ball: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement ball_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1430, .image_flags = 0x4003},
};
static Element* ball_elements[] = {&ball_background.header, nullptr};
static MouseArea ball_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader ball_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Ball",
    .elements = ball_elements,
    .width_mm = 100,
    .mouse_areas = ball_mouse,
};

// Vertical_Speed: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement vertical_speed_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 380, .image_flags = 0x4003},
};
static Element* vertical_speed_elements[] = {&vertical_speed_background.header, nullptr};
static MouseArea vertical_speed_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader vertical_speed_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Vertical_Speed",
    .elements = vertical_speed_elements,
    .width_mm = 100,
    .mouse_areas = vertical_speed_mouse,
};

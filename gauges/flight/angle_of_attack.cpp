// Angle_Of_Attack: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement angle_of_attack_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1460, .image_flags = 0x4003},
};
static Element* angle_of_attack_elements[] = {&angle_of_attack_background.header, nullptr};
static MouseArea angle_of_attack_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader angle_of_attack_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Angle_Of_Attack",
    .elements = angle_of_attack_elements,
    .width_mm = 50,
    .mouse_areas = angle_of_attack_mouse,
};

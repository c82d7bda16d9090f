// Speed_Brake_Light: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement speed_brake_light_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4090, .image_flags = kDrawPlain},
};
static Element* speed_brake_light_elements[] = {&speed_brake_light_background.header, nullptr};
static MouseArea speed_brake_light_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader speed_brake_light_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Speed_Brake_Light",
    .elements = speed_brake_light_elements,
    .width_mm = 40,
    .mouse_areas = speed_brake_light_mouse,
};

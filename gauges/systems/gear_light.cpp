// Gear_Light: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement gear_light_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2080, .image_flags = kDrawPlain},
};
static Element* gear_light_elements[] = {&gear_light_background.header, nullptr};
static MouseArea gear_light_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader gear_light_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Gear_Light",
    .elements = gear_light_elements,
    .width_mm = 30,
    .mouse_areas = gear_light_mouse,
};

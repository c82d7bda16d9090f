// Six_Gear_Lights: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement six_gear_lights_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3370, .image_flags = kDrawPlain},
};
static Element* six_gear_lights_elements[] = {&six_gear_lights_background.header, nullptr};
static MouseArea six_gear_lights_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader six_gear_lights_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Six_Gear_Lights",
    .elements = six_gear_lights_elements,
    .width_mm = 40,
    .mouse_areas = six_gear_lights_mouse,
};

// Landing_Lights_Switch: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement landing_lights_switch_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 490, .image_flags = kDrawPlain},
};
static Element* landing_lights_switch_elements[] = {&landing_lights_switch_background.header, nullptr};
static MouseArea landing_lights_switch_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader landing_lights_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Landing_Lights_Switch",
    .elements = landing_lights_switch_elements,
    .width_mm = 40,
    .mouse_areas = landing_lights_switch_mouse,
};

// Autopilot_Light_Switch: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement autopilot_light_switch_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4440, .image_flags = kDrawPlain},
};
static Element* autopilot_light_switch_elements[] = {&autopilot_light_switch_background.header, nullptr};
static MouseArea autopilot_light_switch_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader autopilot_light_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Autopilot_Light_Switch",
    .elements = autopilot_light_switch_elements,
    .width_mm = 40,
    .mouse_areas = autopilot_light_switch_mouse,
};

// HUD_Dimming_Switch: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement hud_dimming_switch_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4390, .image_flags = kDrawPlain},
};
static Element* hud_dimming_switch_elements[] = {&hud_dimming_switch_background.header, nullptr};
static MouseArea hud_dimming_switch_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader hud_dimming_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "HUD_Dimming_Switch",
    .elements = hud_dimming_switch_elements,
    .width_mm = 30,
    .mouse_areas = hud_dimming_switch_mouse,
};

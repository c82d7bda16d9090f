// HUD_Mainswitch: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement hud_mainswitch_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4350, .image_flags = kDrawPlain},
};
static Element* hud_mainswitch_elements[] = {&hud_mainswitch_background.header, nullptr};
static MouseArea hud_mainswitch_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader hud_mainswitch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "HUD_Mainswitch",
    .elements = hud_mainswitch_elements,
    .width_mm = 30,
    .mouse_areas = hud_mainswitch_mouse,
};

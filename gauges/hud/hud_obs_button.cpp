// HUD_OBS_Button: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement hud_obs_button_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4410, .image_flags = kDrawPlain},
};
static Element* hud_obs_button_elements[] = {&hud_obs_button_background.header, nullptr};
static MouseArea hud_obs_button_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader hud_obs_button_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "HUD_OBS_Button",
    .elements = hud_obs_button_elements,
    .width_mm = 26,
    .mouse_areas = hud_obs_button_mouse,
};

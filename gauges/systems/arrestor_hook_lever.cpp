// Arrestor_Hook_Lever: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement arrestor_hook_lever_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4070, .image_flags = kDrawPlain},
};
static Element* arrestor_hook_lever_elements[] = {&arrestor_hook_lever_background.header, nullptr};
static MouseArea arrestor_hook_lever_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader arrestor_hook_lever_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Arrestor_Hook_Lever",
    .elements = arrestor_hook_lever_elements,
    .width_mm = 100,
    .mouse_areas = arrestor_hook_lever_mouse,
};

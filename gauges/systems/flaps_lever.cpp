// Flaps_Lever: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement flaps_lever_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4020, .image_flags = kDrawPlain},
};
static Element* flaps_lever_elements[] = {&flaps_lever_background.header, nullptr};
static MouseArea flaps_lever_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader flaps_lever_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Flaps_Lever",
    .elements = flaps_lever_elements,
    .width_mm = 40,
    .mouse_areas = flaps_lever_mouse,
};

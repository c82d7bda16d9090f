// EPR_Switch: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement epr_switch_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1410, .image_flags = kDrawPlain},
};
static Element* epr_switch_elements[] = {&epr_switch_background.header, nullptr};
static MouseArea epr_switch_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader epr_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "EPR_Switch",
    .elements = epr_switch_elements,
    .width_mm = 30,
    .mouse_areas = epr_switch_mouse,
};

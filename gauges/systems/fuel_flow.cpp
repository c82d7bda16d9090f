// Fuel_Flow: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement fuel_flow_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2470, .image_flags = kDrawLitPlain},
};
static Element* fuel_flow_elements[] = {&fuel_flow_background.header, nullptr};
static MouseArea fuel_flow_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader fuel_flow_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Fuel_Flow",
    .elements = fuel_flow_elements,
    .width_mm = 100,
    .mouse_areas = fuel_flow_mouse,
};

// Thrust_Levers: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement thrust_levers_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3000, .image_flags = kDrawPlain},
};
static Element* thrust_levers_elements[] = {&thrust_levers_background.header, nullptr};
static MouseArea thrust_levers_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader thrust_levers_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Thrust_Levers",
    .elements = thrust_levers_elements,
    .width_mm = 100,
    .mouse_areas = thrust_levers_mouse,
};

// Registration: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement registration_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 50, .image_flags = kDrawPlain},
};
static Element* registration_elements[] = {&registration_background.header, nullptr};
static MouseArea registration_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader registration_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Registration",
    .elements = registration_elements,
    .width_mm = 150,
    .mouse_areas = registration_mouse,
};

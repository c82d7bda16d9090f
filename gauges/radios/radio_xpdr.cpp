// Radio_XPDR: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement radio_xpdr_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3400, .image_flags = kDrawPlain},
};
static Element* radio_xpdr_elements[] = {&radio_xpdr_background.header, nullptr};
static MouseArea radio_xpdr_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader radio_xpdr_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_XPDR",
    .elements = radio_xpdr_elements,
    .width_mm = 100,
    .mouse_areas = radio_xpdr_mouse,
};

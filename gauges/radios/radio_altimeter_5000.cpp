// Radio_Altimeter_5000: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement radio_altimeter_5000_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2130, .image_flags = kDrawLitPlain},
};
static Element* radio_altimeter_5000_elements[] = {&radio_altimeter_5000_background.header, nullptr};
static MouseArea radio_altimeter_5000_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader radio_altimeter_5000_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_Altimeter_5000",
    .elements = radio_altimeter_5000_elements,
    .width_mm = 100,
    .mouse_areas = radio_altimeter_5000_mouse,
};

// Radio_Altimeter_Lights: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement radio_altimeter_lights_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3040, .image_flags = kDrawPlain},
};
static Element* radio_altimeter_lights_elements[] = {&radio_altimeter_lights_background.header, nullptr};
static MouseArea radio_altimeter_lights_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader radio_altimeter_lights_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_Altimeter_Lights",
    .elements = radio_altimeter_lights_elements,
    .width_mm = 34,
    .mouse_areas = radio_altimeter_lights_mouse,
};

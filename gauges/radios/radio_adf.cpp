// Radio_ADF: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement radio_adf_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3080, .image_flags = kDrawPlain},
};
static Element* radio_adf_elements[] = {&radio_adf_background.header, nullptr};
static MouseArea radio_adf_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader radio_adf_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_ADF",
    .elements = radio_adf_elements,
    .width_mm = 150,
    .mouse_areas = radio_adf_mouse,
};

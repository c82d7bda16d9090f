// Rudder_Trim_Indicator: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement rudder_trim_indicator_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2410, .image_flags = kDrawLitPlain},
};
static Element* rudder_trim_indicator_elements[] = {&rudder_trim_indicator_background.header, nullptr};
static MouseArea rudder_trim_indicator_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader rudder_trim_indicator_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Rudder_Trim_Indicator",
    .elements = rudder_trim_indicator_elements,
    .width_mm = 90,
    .mouse_areas = rudder_trim_indicator_mouse,
};

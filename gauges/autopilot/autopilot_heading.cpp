// Autopilot_Heading: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement autopilot_heading_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4420, .image_flags = kDrawPlain},
};
static Element* autopilot_heading_elements[] = {&autopilot_heading_background.header, nullptr};
static MouseArea autopilot_heading_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader autopilot_heading_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Autopilot_Heading",
    .elements = autopilot_heading_elements,
    .width_mm = 70,
    .mouse_areas = autopilot_heading_mouse,
};

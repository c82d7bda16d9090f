// Autopilot_Selector: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement autopilot_selector_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3470, .image_flags = kDrawPlain},
};
static Element* autopilot_selector_elements[] = {&autopilot_selector_background.header, nullptr};
static MouseArea autopilot_selector_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader autopilot_selector_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Autopilot_Selector",
    .elements = autopilot_selector_elements,
    .width_mm = 70,
    .mouse_areas = autopilot_selector_mouse,
};

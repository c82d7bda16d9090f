// Airbrake_Switch: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement airbrake_switch_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4000, .image_flags = kDrawPlain},
};
static Element* airbrake_switch_elements[] = {&airbrake_switch_background.header, nullptr};
static MouseArea airbrake_switch_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader airbrake_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Airbrake_Switch",
    .elements = airbrake_switch_elements,
    .width_mm = 40,
    .mouse_areas = airbrake_switch_mouse,
};

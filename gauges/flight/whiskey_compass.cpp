// Whiskey_Compass: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement whiskey_compass_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 330, .image_flags = 0x3},
};
static Element* whiskey_compass_elements[] = {&whiskey_compass_background.header, nullptr};
static MouseArea whiskey_compass_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader whiskey_compass_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Whiskey_Compass",
    .elements = whiskey_compass_elements,
    .width_mm = 100,
    .mouse_areas = whiskey_compass_mouse,
};

// Accelerometer: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement accelerometer_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 410, .image_flags = 0x4003},
};
static Element* accelerometer_elements[] = {&accelerometer_background.header, nullptr};
static MouseArea accelerometer_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader accelerometer_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Accelerometer",
    .elements = accelerometer_elements,
    .width_mm = 100,
    .mouse_areas = accelerometer_mouse,
};

// Standby_Direct_Gyro: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement standby_direct_gyro_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1150, .image_flags = 0x3},
};
static Element* standby_direct_gyro_elements[] = {&standby_direct_gyro_background.header, nullptr};
static MouseArea standby_direct_gyro_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader standby_direct_gyro_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Standby_Direct_Gyro",
    .elements = standby_direct_gyro_elements,
    .width_mm = 100,
    .mouse_areas = standby_direct_gyro_mouse,
};

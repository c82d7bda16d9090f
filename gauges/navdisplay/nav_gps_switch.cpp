// NAV_GPS_Switch: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement nav_gps_switch_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4370, .image_flags = 0x3},
};
static Element* nav_gps_switch_elements[] = {&nav_gps_switch_background.header, nullptr};
static MouseArea nav_gps_switch_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader nav_gps_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "NAV_GPS_Switch",
    .elements = nav_gps_switch_elements,
    .width_mm = 30,
    .mouse_areas = nav_gps_switch_mouse,
};

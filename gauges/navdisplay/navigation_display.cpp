// Navigation_Display: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement navigation_display_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4130, .image_flags = 0x4003},
};
static Element* navigation_display_elements[] = {&navigation_display_background.header, nullptr};
static MouseArea navigation_display_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader navigation_display_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Navigation_Display",
    .elements = navigation_display_elements,
    .width_mm = 120,
    .mouse_areas = navigation_display_mouse,
};

// Radio_COM1, Radio_COM2, Radio_NAV1, Radio_NAV2: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/gauge_table.h"

static StaticImageElement radio_com1_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3260, .image_flags = 0x3},
};
static Element* radio_com1_elements[] = {&radio_com1_background.header, nullptr};
static MouseArea radio_com1_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader radio_com1_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_COM1",
    .elements = radio_com1_elements,
    .width_mm = 100,
    .mouse_areas = radio_com1_mouse,
};

static StaticImageElement radio_com2_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3270, .image_flags = 0x3},
};
static Element* radio_com2_elements[] = {&radio_com2_background.header, nullptr};
static MouseArea radio_com2_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader radio_com2_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_COM2",
    .elements = radio_com2_elements,
    .width_mm = 100,
    .mouse_areas = radio_com2_mouse,
};

static StaticImageElement radio_nav1_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3350, .image_flags = 0x3},
};
static Element* radio_nav1_elements[] = {&radio_nav1_background.header, nullptr};
static MouseArea radio_nav1_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader radio_nav1_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_NAV1",
    .elements = radio_nav1_elements,
    .width_mm = 100,
    .mouse_areas = radio_nav1_mouse,
};

static StaticImageElement radio_nav2_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3360, .image_flags = 0x3},
};
static Element* radio_nav2_elements[] = {&radio_nav2_background.header, nullptr};
static MouseArea radio_nav2_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader radio_nav2_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_NAV2",
    .elements = radio_nav2_elements,
    .width_mm = 100,
    .mouse_areas = radio_nav2_mouse,
};

// ATC_Toggle, Kneeboard_Toggle, Map_Toggle, Compass_Toggle, Close_Subpanel, GPS_Toggle, IFR_Panel_Toggle, VFR_Panel_Toggle, Landing_View_Toggle, Radios_Toggle, Throttle_Toggle, Invisible_Toggle: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement atc_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 90, .image_flags = kDrawPlain},
};
static Element* atc_toggle_elements[] = {&atc_toggle_background.header, nullptr};
static MouseArea atc_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader atc_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "ATC_Toggle",
    .elements = atc_toggle_elements,
    .width_mm = 19,
    .mouse_areas = atc_toggle_mouse,
};

static StaticImageElement kneeboard_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 70, .image_flags = kDrawPlain},
};
static Element* kneeboard_toggle_elements[] = {&kneeboard_toggle_background.header, nullptr};
static MouseArea kneeboard_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader kneeboard_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Kneeboard_Toggle",
    .elements = kneeboard_toggle_elements,
    .width_mm = 19,
    .mouse_areas = kneeboard_toggle_mouse,
};

static StaticImageElement map_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 80, .image_flags = kDrawPlain},
};
static Element* map_toggle_elements[] = {&map_toggle_background.header, nullptr};
static MouseArea map_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader map_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Map_Toggle",
    .elements = map_toggle_elements,
    .width_mm = 19,
    .mouse_areas = map_toggle_mouse,
};

static StaticImageElement compass_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 100, .image_flags = kDrawPlain},
};
static Element* compass_toggle_elements[] = {&compass_toggle_background.header, nullptr};
static MouseArea compass_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader compass_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Compass_Toggle",
    .elements = compass_toggle_elements,
    .width_mm = 19,
    .mouse_areas = compass_toggle_mouse,
};

static StaticImageElement close_subpanel_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 110, .image_flags = kDrawPlain},
};
static Element* close_subpanel_elements[] = {&close_subpanel_background.header, nullptr};
static MouseArea close_subpanel_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader close_subpanel_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Close_Subpanel",
    .elements = close_subpanel_elements,
    .width_mm = 19,
    .mouse_areas = close_subpanel_mouse,
};

static StaticImageElement gps_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 120, .image_flags = kDrawPlain},
};
static Element* gps_toggle_elements[] = {&gps_toggle_background.header, nullptr};
static MouseArea gps_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader gps_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "GPS_Toggle",
    .elements = gps_toggle_elements,
    .width_mm = 19,
    .mouse_areas = gps_toggle_mouse,
};

static StaticImageElement ifr_panel_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 130, .image_flags = kDrawPlain},
};
static Element* ifr_panel_toggle_elements[] = {&ifr_panel_toggle_background.header, nullptr};
static MouseArea ifr_panel_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader ifr_panel_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "IFR_Panel_Toggle",
    .elements = ifr_panel_toggle_elements,
    .width_mm = 19,
    .mouse_areas = ifr_panel_toggle_mouse,
};

static StaticImageElement vfr_panel_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 140, .image_flags = kDrawPlain},
};
static Element* vfr_panel_toggle_elements[] = {&vfr_panel_toggle_background.header, nullptr};
static MouseArea vfr_panel_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader vfr_panel_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "VFR_Panel_Toggle",
    .elements = vfr_panel_toggle_elements,
    .width_mm = 19,
    .mouse_areas = vfr_panel_toggle_mouse,
};

static StaticImageElement landing_view_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 150, .image_flags = kDrawPlain},
};
static Element* landing_view_toggle_elements[] = {&landing_view_toggle_background.header, nullptr};
static MouseArea landing_view_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader landing_view_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Landing_View_Toggle",
    .elements = landing_view_toggle_elements,
    .width_mm = 19,
    .mouse_areas = landing_view_toggle_mouse,
};

static StaticImageElement radios_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 160, .image_flags = kDrawPlain},
};
static Element* radios_toggle_elements[] = {&radios_toggle_background.header, nullptr};
static MouseArea radios_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader radios_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radios_Toggle",
    .elements = radios_toggle_elements,
    .width_mm = 19,
    .mouse_areas = radios_toggle_mouse,
};

static StaticImageElement throttle_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 170, .image_flags = kDrawPlain},
};
static Element* throttle_toggle_elements[] = {&throttle_toggle_background.header, nullptr};
static MouseArea throttle_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader throttle_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Throttle_Toggle",
    .elements = throttle_toggle_elements,
    .width_mm = 19,
    .mouse_areas = throttle_toggle_mouse,
};

static StaticImageElement invisible_toggle_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 180, .image_flags = kDrawPlain},
};
static Element* invisible_toggle_elements[] = {&invisible_toggle_background.header, nullptr};
static MouseArea invisible_toggle_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader invisible_toggle_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Invisible_Toggle",
    .elements = invisible_toggle_elements,
    .width_mm = 19,
    .mouse_areas = invisible_toggle_mouse,
};

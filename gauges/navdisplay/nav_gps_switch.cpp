// NAV_GPS_Switch: the two-position NAV/GPS source toggle beside the
// navigation display. It keeps no state: a click makes the host send 66375
// itself, and the lever picture follows the simulator's switch position.
//
// Reads: 848 NAV/GPS switch position (0 NAV, lever up).
// Sends (by the host, from the mouse area): 66375 toggle NAV/GPS.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constinit IconElement lever = {
    .header = {.kind = ElementKind::Icon, .picture = 4380, .image_flags = kDrawPlain},
    .source = {.token = token::kNavGpsSwitch},
    .scale = 1,
    .picture_count = 2,
};

constinit StaticImageElement plate = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4370,
               .children = ChildList<lever>,
               .image_flags = kDrawPlain},
};

constinit Element* nav_gps_switch_elements[] = {&plate.header, nullptr};

constinit MouseArea nav_gps_switch_mouse[] = {
    AreaParent(0, 0, 0, 0, 43853),
    AreaChildEvent(0, 11, 36, 60, CURSOR_HAND, MOUSE_LEFT_CLICK, event::kNavGpsToggle),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader nav_gps_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "NAV_GPS_Switch",
    .elements = nav_gps_switch_elements,
    .width_mm = 30,
    .mouse_areas = nav_gps_switch_mouse,
};

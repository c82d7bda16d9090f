// Battery_Airbrake_Switch: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement battery_airbrake_switch_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 4040, .image_flags = kDrawPlain},
};
static Element* battery_airbrake_switch_elements[] = {&battery_airbrake_switch_background.header, nullptr};
static MouseArea battery_airbrake_switch_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader battery_airbrake_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Battery_Airbrake_Switch",
    .elements = battery_airbrake_switch_elements,
    .width_mm = 40,
    .mouse_areas = battery_airbrake_switch_mouse,
};

// Gear_Down_Button: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement gear_down_button_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3460, .image_flags = kDrawPlain},
};
static Element* gear_down_button_elements[] = {&gear_down_button_background.header, nullptr};
static MouseArea gear_down_button_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader gear_down_button_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Gear_Down_Button",
    .elements = gear_down_button_elements,
    .width_mm = 35,
    .mouse_areas = gear_down_button_mouse,
};

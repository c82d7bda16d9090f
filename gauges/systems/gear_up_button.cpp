// Gear_Up_Button: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement gear_up_button_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3450, .image_flags = kDrawPlain},
};
static Element* gear_up_button_elements[] = {&gear_up_button_background.header, nullptr};
static MouseArea gear_up_button_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader gear_up_button_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Gear_Up_Button",
    .elements = gear_up_button_elements,
    .width_mm = 35,
    .mouse_areas = gear_up_button_mouse,
};

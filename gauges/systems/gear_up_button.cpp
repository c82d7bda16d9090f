// Gear_Up_Button: the gear lever knob marked UP. A click makes the host send
// the gear-up event itself; no module code runs.
//
// Reads: nothing.
// Sends (by the host, from the mouse area): 66079 gear up.
// State: none.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constinit StaticImageElement knob = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3450, .image_flags = kDrawPlain},
};

constinit Element* gear_up_elements[] = {&knob.header, nullptr};

constinit MouseArea gear_up_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Gear Up button"),
    AreaChildEvent(0, 0, 85, 64, CURSOR_HAND, MOUSE_LEFT_CLICK, event::kGearUp),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader gear_up_button_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Gear_Up_Button",
    .elements = gear_up_elements,
    .width_mm = 35,
    .mouse_areas = gear_up_mouse,
};

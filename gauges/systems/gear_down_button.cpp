// Gear_Down_Button: the amber button marked DOWN. A click makes the host
// send the gear-down event itself; no module code runs.
//
// Reads: nothing.
// Sends (by the host, from the mouse area): 66080 gear down.
// State: none.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constinit StaticImageElement button = {
    .header = {.kind = ElementKind::StaticImage, .picture = 3460, .image_flags = kDrawPlain},
};

constinit Element* gear_down_elements[] = {&button.header, nullptr};

constinit MouseArea gear_down_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Gear Down button"),
    AreaChildEvent(0, 0, 52, 47, CURSOR_HAND, MOUSE_LEFT_CLICK, event::kGearDown),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader gear_down_button_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Gear_Down_Button",
    .elements = gear_down_elements,
    .width_mm = 35,
    .mouse_areas = gear_down_mouse,
};

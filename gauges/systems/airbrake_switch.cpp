// Airbrake_Switch: the SPEED BRAKE lever in its slot. The upper half
// retracts the airbrake, the lower half extends it to the half step and then
// to full, both repeating while held; the lever, seen edge-on, leans towards
// IN or OUT for a moment whenever the airbrake moves (airbrake_lever.h).
//
// Reads: 325 airbrake position (the lever picture); 326 airbrake position
//   (looked up by the OUT half).
// Sends: 66065 (0) airbrake in; 65786 (8192) to the half step; 66064 (0) full.
// State: this gauge's AirbrakeLeverState (previous position, close and open
//   counts), module-wide, zero at load.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/systems/airbrake_lever.h"

namespace {

AirbrakeLeverState lever_state;

// 0 edge-on, 1 leaning IN (BMP_CLOSE_SPOILERS_LEVER), 2 leaning OUT
// (BMP_OPEN_SPOILERS_LEVER).
double LeverTilt(Element* element) {
  return AirbrakeLeverTilt(lever_state, NumberValue(KindOf<IconElement>(element).source));
}

constinit IconElement lever = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4010,
               .position = {0, 35},
               .image_flags = kDrawPlain},
    .source = {.token = token::kAirbrakeLeverPosition},
    .scale = 1,
    .picture_count = 3,
    .callback = LeverTilt,
};

constinit StaticImageElement plate = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4000,
               .children = ChildList<lever>,
               .image_flags = kDrawPlain},
};

constinit Element* airbrake_switch_elements[] = {&plate.header, nullptr};

constinit MouseArea airbrake_switch_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltipHelp(12800),
    AreaChild(9, 14, 60, 50, CURSOR_DECREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, AirbrakeInClick),
    AreaChild(9, 64, 60, 50, CURSOR_INCREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, AirbrakeOutClick),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader airbrake_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Airbrake_Switch",
    .elements = airbrake_switch_elements,
    .width_mm = 40,
    .mouse_areas = airbrake_switch_mouse,
};

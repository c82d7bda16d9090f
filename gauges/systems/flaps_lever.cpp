// Flaps_Lever: the flap lever on its plate (FLAP 15, 30, 45, TAKE OFF, DOWN,
// AILERON DROOP). The lever picture stands in one of four notches after the
// lever position; the upper half of the lever moves the flaps a step up, the
// lower half a step down, repeating while held.
//
// Reads: 328 flap lever position (notches from 5400, 10800 and 16000).
// Sends (by the host, from the mouse areas): 65759 flaps up a step,
//   65758 flaps down a step.
// State: none.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

// The notch the lever stands in: 0 (up) to 3 (fully down).
double LeverNotch(Element* element) {
  const double lever = NumberValue(KindOf<IconElement>(element).source);
  if (lever >= 16000) return 3;
  if (lever >= 10800) return 2;
  if (lever >= 5400) return 1;
  return 0;
}

constinit IconElement lever = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4030,
               .position = {39, 15},
               .image_flags = kDrawPlain},
    .source = {.token = token::kFlapLeverPosition},
    .scale = 1,
    .picture_count = 4,
    .callback = LeverNotch,
};

constinit StaticImageElement plate = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4020,
               .children = ChildList<lever>,
               .image_flags = kDrawPlain},
};

constinit Element* flaps_lever_elements[] = {&plate.header, nullptr};

constinit MouseArea flaps_lever_mouse[] = {
    AreaParent(0, 0, 0, 0, 43901),
    AreaChildEvent(0, 0, 89, 54, CURSOR_DECREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT,
                   event::kFlapsUpAStep),
    AreaChildEvent(0, 54, 89, 54, CURSOR_INCREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT,
                   event::kFlapsDownAStep),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader flaps_lever_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Flaps_Lever",
    .elements = flaps_lever_elements,
    .width_mm = 40,
    .mouse_areas = flaps_lever_mouse,
};

#include "gauges/common/knob_stepping.h"

#include "frame/host_calls.h"
#include "frame/mouse_area.h"
#include "frame/saturate.h"

int32_t SteppedHeading(double current_deg, KnobTurn turn, int32_t step_deg) {
  // The steps below are written for settings 0 to 359. A host value outside
  // them (400, -5, a saturated 1e300) is taken as the same direction within
  // 0 to 359 first, so the knob only ever sends 0 to 359.
  int32_t n = ToInt32(current_deg) % 360;
  if (n < 0) n += 360;
  if (turn == KnobTurn::Down) {
    if (step_deg == 1) return n > 0 ? n - 1 : 359;
    return n >= 10 ? n - 10 : n + 350;
  }
  if (step_deg == 1) return n < 359 ? n + 1 : 0;
  return n <= 349 ? n + 10 : n - 350;
}

int32_t KnobStepForClick(uint32_t mouse_flags) {
  if (mouse_flags & MOUSE_LEFT_CLICK) return 1;
  if (mouse_flags & MOUSE_RIGHT_CLICK) return 10;
  return 0;
}

void StepHeadingKnob(token::Token token, event::Event set_event, KnobTurn turn,
                     uint32_t mouse_flags) {
  const int32_t step_deg = KnobStepForClick(mouse_flags);
  if (step_deg == 0) return;
  const int32_t heading_deg = SteppedHeading(LookupNumber(token), turn, step_deg);
  TriggerKeyEvent(set_event, static_cast<uint32_t>(heading_deg));
}

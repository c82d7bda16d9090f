// Knobs that set a heading or a course: a left click steps by 1, a right
// click by 10, wrapping within 0 to 359.
#pragma once

#include <cstdint>

#include "frame/named_lists.h"

enum class KnobTurn { Down, Up };

// The next whole-degree setting after `current_deg` (truncated toward zero):
// down by 1 below 1 gives 359, down by 10 below 10 adds 350, up by 1 from
// 359 gives 0, up by 10 above 349 takes 350.
int32_t SteppedHeading(double current_deg, KnobTurn turn, int32_t step_deg);

// The step a click takes: 1 for a left click, 10 for a right click, 0 (no
// step) for anything else.
int32_t KnobStepForClick(uint32_t mouse_flags);

// Reads `token` afresh, steps it for the click and sends `set_event` with the
// new value. A click that is neither left nor right sends nothing.
void StepHeadingKnob(token::Token token, event::Event set_event, KnobTurn turn,
                     uint32_t mouse_flags);

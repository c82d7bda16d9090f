// The airbrake lever design shared by Airbrake_Switch and the AIRBRAKE
// STANDBY switch of Battery_Airbrake_Switch: the upper (IN) half retracts
// the airbrake, the lower (OUT) half extends it in two steps (half, then
// full), and the lever picture leans for a moment in the direction the
// airbrake last moved.
//
// Each of the two gauges owns one AirbrakeLeverState (module-wide, shared
// by all its placements, zero at load); they do not share it.
#pragma once

#include <cstdint>

#include "frame/mouse_area.h"

struct AirbrakeLeverState {
  double previous_position = 0;  // the airbrake position the lever last saw
  int32_t close_count = 0;       // updates left with the lever leaning IN
  int32_t open_count = 0;        // updates left with the lever leaning OUT
};

// The lever picture for airbrake position `position` (token 325), once per
// update: 1 leaning IN, 2 leaning OUT, 0 centred. Any change of position
// leans the lever for nine updates, the one that sees it and eight more.
double AirbrakeLeverTilt(AirbrakeLeverState& state, double position);

// IN half: retracts the airbrake (66065, value 0), always.
Bool32 AirbrakeInClick(MouseContext* context, uint32_t mouse_flags);

// OUT half: from in (token 326 at 100 or less) to the half step (65786,
// value 8192); from the half step (above 8000, below 8600) to full (66064,
// value 0); anywhere else nothing.
Bool32 AirbrakeOutClick(MouseContext* context, uint32_t mouse_flags);

/*
 * Turns changes of airbrake position into a brief lean of the lever, and clicks into airbrake
 * events; the clicks never touch the lean counts.
 */
#include "gauges/systems/airbrake_lever.h"

#include "frame/host_calls.h"

double AirbrakeLeverTilt(AirbrakeLeverState& state, double position) {
  // Counting down before the comparison lets a fresh 9 last nine calls, 9 to 1.
  if (state.close_count >= 0) --state.close_count;
  if (state.open_count >= 0) --state.open_count;
  if (state.previous_position > position) {
    state.close_count = 9;
    state.open_count = 0;
  } else if (state.previous_position < position) {
    state.open_count = 9;
    // Otherwise a reversal would still return 1, as close_count is tested first.
    state.close_count = 0;
  }
  state.previous_position = position;
  if (state.close_count > 0) return 1;
  if (state.open_count > 0) return 2;
  return 0;
}

Bool32 AirbrakeInClick(MouseContext*, uint32_t) {
  TriggerKeyEvent(event::kAirbrakeIn, 0);
  return 0;
}

Bool32 AirbrakeOutClick(MouseContext*, uint32_t) {
  const double airbrake = LookupNumber(token::kAirbrakePosition);
  // 8192 falls inside this window; between 100 and 8000 a click sends nothing.
  if (airbrake > 8000 && airbrake < 8600) TriggerKeyEvent(event::kAirbrakeFull, 0);
  if (airbrake <= 100) TriggerKeyEvent(event::kAirbrakeSet, 8192);
  return 0;
}

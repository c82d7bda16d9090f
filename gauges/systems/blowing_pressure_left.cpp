// Blowing_Pressure_Left: flap blowing pressure of engine 1 (port), psi.
//
// Reads: 627 HP spool speed engine 1, 329 flap position (both looked up).
// Sends: nothing. Owns no state.
#include "gauges/gauge_table.h"
#include "gauges/systems/blowing_pressure_dial.h"

namespace {
constexpr BlowingSide kLeft = {.name = "Blowing_Pressure_Left",
                               .hp_spool_token = token::kEngine1HpRpm,
                               .tooltip = "Blowing pressure left engine"};
}  // namespace

constinit GaugeHeader blowing_pressure_left_gauge = BlowingPressureRecords<kLeft>::Gauge();

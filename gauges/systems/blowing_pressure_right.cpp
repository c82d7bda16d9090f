// Blowing_Pressure_Right: flap blowing pressure of engine 2 (starboard), psi.
//
// Reads: 646 HP spool speed engine 2, 329 flap position (both looked up).
// Sends: nothing. Owns no state.
#include "gauges/gauge_table.h"
#include "gauges/systems/blowing_pressure_dial.h"

namespace {
constexpr BlowingSide kRight = {.name = "Blowing_Pressure_Right",
                                .hp_spool_token = token::kEngine2HpRpm,
                                .tooltip = "Blowing pressure right engine"};
}  // namespace

constinit GaugeHeader blowing_pressure_right_gauge = BlowingPressureRecords<kRight>::Gauge();

// The cockpit the bench shows when no panel file is named: panels/cockpit.cfg
// as it was when the bench was built.
#pragma once

#include <span>
#include <string_view>

#include "host/flights/timeline.h"

namespace panels {

// The text of the built-in cockpit.cfg.
std::string_view DefaultCockpitPanel();
// The name errors in it are reported under.
inline constexpr const char* kDefaultCockpitName = "cockpit.cfg (built in)";

// The demo's flight, flights/carrier_approach.flight.json as it was when the
// bench was built: 3000 ft to the wire with gear, hook, flaps, the height
// calls and the autopilot's disconnect.
std::string_view CarrierApproachFlight();
inline constexpr const char* kCarrierApproachFlightName = "carrier_approach.flight.json (built in)";

// The approach's moment that the demo's pictures, `render --flight` and the
// still cockpit show: short final at about 610 ft, 140 kt, gear, hook and
// three notches of flap down, the autopilot still engaged (the pilot
// disconnects it at cycle 2160).
inline constexpr int kShortFinalCycle = 2150;

// The flights a timeline's "start" can name without a file: the approach,
// as "carrier_approach".
std::span<const host::flights::BuiltInFlight> BuiltInFlights();

}  // namespace panels

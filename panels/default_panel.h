// The cockpit the bench shows when no panel file is named: panels/cockpit.cfg
// as it was when the bench was built.
#pragma once

#include <string_view>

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

}  // namespace panels

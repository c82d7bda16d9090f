/*
 * Hands out two texts stored in external character arrays as views over those arrays, copying and
 * parsing nothing.
 */
#include "panels/default_panel.h"

#include <cstddef>

extern const char kCockpitPanelText[];
extern const size_t kCockpitPanelText_size;
extern const char kCarrierApproachFlightText[];
extern const size_t kCarrierApproachFlightText_size;

namespace panels {

std::string_view DefaultCockpitPanel() { return {kCockpitPanelText, kCockpitPanelText_size}; }

std::string_view CarrierApproachFlight() {
  return {kCarrierApproachFlightText, kCarrierApproachFlightText_size};
}

std::span<const host::flights::BuiltInFlight> BuiltInFlights() {
  // Static, so the returned span stays valid after the call; built once, on the first call.
  static const host::flights::BuiltInFlight kFlights[] = {
      {.name = "carrier_approach",
       .text = CarrierApproachFlight(),
       .path = kCarrierApproachFlightName},
  };
  return kFlights;
}

}  // namespace panels

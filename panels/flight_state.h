// The flight state the demo flies: simulator variables that make every
// instrument of the cockpit show something plausible for one moment of a
// carrier approach — 140 kt, 600 ft, 1.7 nm out on the ship's ILS and TACAN,
// gear, hook and 45 degrees of blown flap down, engines at approach power,
// radios tuned.
#pragma once

#include <cstdint>
#include <span>

namespace panels {

struct FlightVariable {
  int32_t token;
  double value;
  const char* meaning;  // with its unit
};

std::span<const FlightVariable> CarrierApproachState();

}  // namespace panels

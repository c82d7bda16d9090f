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

// A control the pilot has set for the approach, which the simulator's
// variables do not hold (the module keeps it): a click at a point of a
// gauge on the built-in cockpit's main panel, named by its gaugeNN number.
struct CockpitClick {
  int gauge_number;  // gaugeNN of [Window00] in panels/cockpit.cfg
  int32_t x;         // gauge pixels
  int32_t y;
  const char* meaning;
  bool right_button = false;  // else the left
};

// In the order the demo makes them.
std::span<const CockpitClick> CarrierApproachClicks();

}  // namespace panels

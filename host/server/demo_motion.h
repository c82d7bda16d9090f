// The demo flight of `serve`: the carrier approach kept alive, every needle
// swinging gently about its value (pitch, bank, heading, speeds, heights,
// engine dials, deviations), the clocks running. Applied before every
// update cycle; a variable the user sets from the page is left to the user.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>

#include "host/engine.h"

namespace host::server {

struct Swing {
  int32_t token;
  double amplitude;  // in the variable's unit
  double period_s;   // of one swing
};

// The variables the demo moves, with how far and how fast.
std::span<const Swing> DemoSwings();

class DemoMotion {
 public:
  // Takes the variables' values now as the centre of their swings.
  explicit DemoMotion(Engine& engine);
  // Sets the swinging variables for `cycle` (18 a second), except those in
  // `left_alone`.
  void Apply(Engine& engine, int64_t cycle, const std::set<int32_t>& left_alone) const;

 private:
  std::map<int32_t, double> centre_;
};

}  // namespace host::server

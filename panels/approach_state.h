// The demo's carrier approach at one moment, for what shows a cockpit in
// flight without flying it itself (the live cockpit's still picture, the
// benchmarks, the rendering tests): the variables the flight leaves after
// a cycle, those its keyframes set and those the bench's simulation moved
// when the flight's clicks lowered the gear, the hook and the flaps.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/engine.h"
#include "panels/default_panel.h"

namespace panels {

struct HeldValue {
  int32_t token;
  double value;
};

// Flies flights/carrier_approach.flight.json (as built in) on a private
// engine of the module at `module_path` with the built-in cockpit placed,
// through `cycle`, and returns every catalogue variable it holds then. The
// flight is flown on the sound recorder when the output chosen can be set
// aside for it (nothing is heard), and the play log is cleared after it.
// Throws EngineError.
std::vector<HeldValue> CarrierApproachVariables(const std::string& module_path,
                                                int cycle = kShortFinalCycle);

void SetVariables(host::Engine& engine, std::span<const HeldValue> values);

}  // namespace panels

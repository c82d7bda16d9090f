// One update cycle of a placement's elements, after its SERVICE_UPDATE:
// down the chain, each element's variables are refreshed from the variable
// table, its callbacks are called (value; or x, y; or x, y, turn), failed
// systems are applied (freeze keeps the last shown value, zero shows 0, hide
// hides), and the element's view is computed from what it shows.
#pragma once

#include <cstdint>
#include <set>

#include "host/calibration.h"
#include "host/picture_sizes.h"
#include "host/placement.h"
#include "host/variables/variable_table.h"

namespace host {

struct CycleInputs {
  const VariableTable& variables;
  const std::set<int32_t>& failed_systems;
  const PictureSizes& pictures;
  DialAngleTables& dial_angles;  // the module's tables, filled at load
};

// Calls module code: the caller makes its host sink current first.
void UpdateElements(Placement& placement, const CycleInputs& inputs);

// The view of a placement that has not been cycled yet: pictures and flags
// of the records, nothing computed.
void ResetView(Placement& placement);

// The value a variable shows when no callback replaces it: flag variables
// (by the kind the table stored the value with) read as their 32-bit
// integer, the rest as a double.
double ShownValue(const SimVariable& variable, const VariableTable& variables);

}  // namespace host

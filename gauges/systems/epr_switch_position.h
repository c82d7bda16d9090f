// Which engine the pressure-ratio gauge shows, module-wide: one copy for
// every placement of EPR_Switch and Engine_Pressure_Ratio. PORT (engine 1)
// when the module loads; changed only by a click on EPR_Switch, never by
// install or unload, never saved.
//
// Written by: EPR_Switch. Read by: EPR_Switch (its lever), Engine_Pressure_Ratio.
#pragma once

#include <cstdint>

enum class EprSwitchPosition : int32_t {
  Stbd = 0,  // engine 2, the starboard one
  Port = 1,  // engine 1, the port one
};

// The one module-wide instance (defined in epr_switch.cpp).
extern EprSwitchPosition epr_switch_position;

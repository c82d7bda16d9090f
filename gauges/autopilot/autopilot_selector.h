// The autopilot's mode selector position, module-wide, and the two pieces of
// autopilot behaviour the other autopilot controls share.
//
// AutopilotSelectorPosition: OFF when the module loads; stepped one mark at
// a time by Autopilot_Selector while the autopilot master is off, and put
// back to OFF by a disconnect in AutopilotMasterClick. The simulator's own
// autopilot commands never move it.
//
// Written by: Autopilot_Selector; AutopilotMasterClick (from
//   Autopilot_Light_Switch and Thrust_Levers).
// Read by: Autopilot_Selector, Autopilot_Heading, Autopilot_Light_Switch.
#pragma once

#include <cstdint>

#include "sound/click_sound.h"

enum class AutopilotSelectorPosition : uint32_t {
  Off = 0,
  Mach = 1,   // MACH hold
  Baro = 2,   // barometric height hold
  Radio = 3,  // height hold following ground elevation plus decision height
};

// The one module-wide instance.
extern AutopilotSelectorPosition autopilot_selector_position;

// While the selector is at RADIO: at most every half second of running time
// (token 604), re-bases the height-hold target to ground elevation plus the
// radio altimeter's decision height when the height above ground strays from
// the decision height by more than 2 % of it.
void RadioHeightFollow();

// The autopilot master button: engages the master when it is off and a mode
// is selected; when it is on, switches every hold and the master off and
// puts the selector back to OFF. Clicks `click` in both cases, else is silent.
void AutopilotMasterClick(ClickSound* click);

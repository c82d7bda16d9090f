// The head-up display's power and brightness step, module-wide: one HUD
// state for every placement of the display and its switches. Both start at
// 0 (off, brightest green) when the module loads and are never reset; no
// service touches them.
//
// Owned by: Head_Up_Display (the symbology reads them at every update).
// Written by: HUD_Mainswitch (HudPower), HUD_Dimming_Switch (HudBrightness).
#pragma once

#include <cstdint>

// 0 off, 1 on.
extern int32_t HudPower;
// The brightness step, 0 to 3: 0 bright green, 1 medium green, 2 dim green,
// 3 red. The dimming knob keeps it within those.
extern uint32_t HudBrightness;

inline constexpr uint32_t kHudBrightestStep = 0;
inline constexpr uint32_t kHudRedStep = 3;

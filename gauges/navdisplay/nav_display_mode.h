// The navigation display's source selection, module-wide: which receiver
// the display (and the head-up display's NAV symbols) follow. Compass when
// the module loads; changed only by the display's source selector, never by
// install or unload.
//
// Written by: Navigation_Display (selector). Read by: Navigation_Display,
// Head_Up_Display, HUD_OBS_Button.
#pragma once

#include <cstdint>

enum class NavDisplayMode : int32_t {
  Compass = 0,  // legend CMP: heading only
  Ils = 1,      // course and glide slope from NAV1
  Tac = 2,      // bearing and range rings from NAV2
};

// The one module-wide instance.
extern NavDisplayMode nav_display_mode;

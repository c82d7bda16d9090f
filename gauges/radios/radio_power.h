// The cockpit's radio power switches. The simulator has no notion of them,
// so the module keeps them itself: every radio starts powered when the
// module loads, and a flag changes only when its own power switch is
// clicked or when Shut_Down clears them all. Installing or unloading a
// gauge never touches them.
//
// Written by: Radio_COM1/COM2/NAV1/NAV2, Radio_ADF (mode and TONE switches),
// Radio_XPDR, Shut_Down.
// Read by: the radios themselves, Navigation_Display (NAV1, NAV2, ADF),
// Head_Up_Display (NAV1, NAV2).
#pragma once

struct RadioPowerState {
  bool nav1_on = true;
  bool nav2_on = true;
  bool com1_on = true;
  bool com2_on = true;
  bool adf_on = true;
  bool adf_tone_on = true;
  bool transponder_on = true;
};

// The one module-wide instance.
extern RadioPowerState radio_power;

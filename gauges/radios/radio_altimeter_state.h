// The radio altimeter's module-wide state, owned by Radio_Altimeter_5000
// (radio_altimeter_5000.cpp) and read by Radio_Altimeter_Lights.
//
// Heights are metres; every height constant is a whole number of feet
// divided by kFeetPerMetre.
//
// Written by: Radio_Altimeter_5000 (the DH knob's right click inverts `on`;
//   its service callback runs the callouts and keeps the rest).
// Read by: Radio_Altimeter_5000, Radio_Altimeter_Lights (`on`).
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/units.h"
#include "sound/sound.h"

// A height in feet, stored in metres.
constexpr double FeetToMetres(double feet) { return feet / kFeetPerMetre; }

// One height callout: played once as the aircraft descends through its
// threshold.
struct CalloutSlot {
  double threshold_m;
  SoundBuffer buffer;  // 0 until loaded
  uint16_t wave_id;
  int32_t volume;  // hundredths of a decibel
};

// The decision-height slot and the twelve fixed heights.
inline constexpr size_t kCalloutSlotCount = 13;
inline constexpr size_t kDecisionHeightSlot = 0;  // then 2500 ft down to 10 ft

// callout_slots[kDecisionHeightSlot] takes the decision height at every
// update; slots 1 to 12 hold 2500, 1000, 500, 400, 300, 200, 100, 50, 40,
// 30, 20 and 10 ft, tried in that order.
extern CalloutSlot callout_slots[kCalloutSlotCount];

struct RadioAltimeterState {
  int32_t on = 0;                // off at load; the DH knob's right click inverts it
  int32_t callouts_enabled = 0;  // "s1" in the 5000 gauge's parameters, set at its install
  double previous_altitude_m = 0;
  double filtered_vertical_speed_fpm = 0;
  int32_t slot_count = 12;  // fixed heights tried; set to 12 again at SERVICE_ATTACH
  uint32_t module_handle = 0;
  HostWindow window = 0;
  SoundDevice device = 0;
};

extern RadioAltimeterState radio_altimeter;

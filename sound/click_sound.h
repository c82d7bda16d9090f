// The click of a gauge type with sound: one device and one buffer kept in
// the gauge type's module-wide state, set up at SERVICE_INSTALL, played when
// a control is operated, released (buffer, then device) at SERVICE_UNLOAD.
//
//   namespace { ClickSound click; }
//   ...service:  ClickSoundService(&click, kSwitchClickWave, service, extra);
//   ...mouse:    PlayClick(&click);
#pragma once

#include <cstdint>

#include "sound/sound.h"

// The switch click (PCM) and the softer rotary click (MS-ADPCM).
inline constexpr uint16_t kSwitchClickWave = 10;
inline constexpr uint16_t kRotaryClickWave = 30;

struct ClickSound {
  uint32_t module_handle = 0;  // the resource handle given at install
  SoundDevice device = 0;
  SoundBuffer buffer = 0;
};

// Releases what an earlier placement of the gauge type left in `click`,
// keeps the handle, finds the host window, creates the device, loads the
// wave; the load is tried even when the device failed (it then does nothing).
void InstallClickSound(ClickSound* click, uint16_t wave_id, uint32_t module_handle);

// Plays the click once.
void PlayClick(ClickSound* click);

// Releases the buffer, then the device.
void UnloadClickSound(ClickSound* click);

// Install at SERVICE_INSTALL (extra: the resource handle), unload at
// SERVICE_UNLOAD; other services are left to the gauge.
void ClickSoundService(ClickSound* click, uint16_t wave_id, int32_t service, uint32_t extra);

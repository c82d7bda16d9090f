// The sound layer as a test module exports it: each test loads its own copy
// of the probe module, so SoundAvailable starts on as in a freshly loaded
// gauge module.
#pragma once

#include <cstdint>

#include "sound/click_sound.h"
#include "sound/sound.h"

struct SoundProbe {
  bool (*sound_available)();
  HostWindow (*find_host_window)();
  bool (*create_sound_device)(HostWindow owner, SoundDevice* device);
  uint32_t (*load_wave)(SoundDevice device, SoundBuffer* buffer, uint16_t wave_id,
                        uint32_t module_handle);
  bool (*play_sound)(SoundBuffer* buffer, bool loop);
  bool (*is_sound_playing)(SoundBuffer* buffer);
  bool (*set_sound_volume)(SoundBuffer* buffer, int32_t volume);
  bool (*release_sound_buffer)(SoundBuffer* buffer);
  bool (*release_sound_device)(SoundDevice* device);
  void (*click_sound_service)(ClickSound* click, uint16_t wave_id, int32_t service, uint32_t extra);
  void (*play_click)(ClickSound* click);
};

inline constexpr const char* SOUND_PROBE_SYMBOL = "KestrovanSoundProbe";
using SoundProbeEntry = const SoundProbe* (*)();

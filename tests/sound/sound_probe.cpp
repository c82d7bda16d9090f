// The probe module: the sound layer, linked as into the gauge module, with
// its operations exported for the tests.
#include "tests/sound/sound_probe.h"

extern "C" __attribute__((visibility("default"))) const SoundProbe* KestrovanSoundProbe() {
  static const SoundProbe probe = {
      .sound_available = SoundAvailable,
      .find_host_window = FindHostWindow,
      .create_sound_device = CreateSoundDevice,
      .load_wave = LoadWave,
      .play_sound = PlaySound,
      .is_sound_playing = IsSoundPlaying,
      .set_sound_volume = SetSoundVolume,
      .release_sound_buffer = ReleaseSoundBuffer,
      .release_sound_device = ReleaseSoundDevice,
      .click_sound_service = ClickSoundService,
      .play_click = PlayClick,
  };
  return &probe;
}

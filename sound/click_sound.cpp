#include "sound/click_sound.h"

#include "frame/gauge_header.h"

void InstallClickSound(ClickSound* click, uint16_t wave_id, uint32_t module_handle) {
  // Another placement of this gauge type installed before: its objects are
  // about to lose their last reference, so they go now.
  UnloadClickSound(click);
  click->module_handle = module_handle;
  const HostWindow window = FindHostWindow();
  CreateSoundDevice(window, &click->device);
  LoadWave(click->device, &click->buffer, wave_id, click->module_handle);
}

void PlayClick(ClickSound* click) { PlaySound(&click->buffer, false); }

void UnloadClickSound(ClickSound* click) {
  // The buffer was created on this device, so it goes while the device is still open.
  ReleaseSoundBuffer(&click->buffer);
  ReleaseSoundDevice(&click->device);
}

void ClickSoundService(ClickSound* click, uint16_t wave_id, int32_t service, uint32_t extra) {
  if (service == SERVICE_INSTALL) InstallClickSound(click, wave_id, extra);
  if (service == SERVICE_UNLOAD) UnloadClickSound(click);
}

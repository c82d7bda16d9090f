// The module-wide sound switch and the device and buffer operations.
#include "sound/sound.h"
#include "sound/sound_switch.h"

namespace {

bool sound_available = true;  // on at load, off for good at the first failure

}  // namespace

bool SoundAvailable() { return sound_available; }

void SwitchSoundOff() { sound_available = false; }

bool CreateSoundDevice(HostWindow owner, SoundDevice* device) {
  if (!sound_available) return false;
  if (!platform::OpenSoundDevice(owner, device)) {
    *device = 0;
    SwitchSoundOff();
    return false;
  }
  return true;
}

// Play, status and volume share one shape: nothing for a null reference; a
// refusal from the output switches sound off and clears the reference.
template <typename Operation>
static bool OnBuffer(SoundBuffer* buffer, Operation operation) {
  if (!sound_available || *buffer == 0) return false;
  if (!operation(*buffer)) {
    *buffer = 0;
    SwitchSoundOff();
    return false;
  }
  return true;
}

bool PlaySound(SoundBuffer* buffer, bool loop) {
  return OnBuffer(buffer, [&](SoundBuffer b) { return platform::PlaySoundBuffer(b, loop); });
}

bool IsSoundPlaying(SoundBuffer* buffer) {
  bool playing = false;
  OnBuffer(buffer, [&](SoundBuffer b) { return platform::IsSoundBufferPlaying(b, &playing); });
  return playing;
}

bool SetSoundVolume(SoundBuffer* buffer, int32_t volume) {
  return OnBuffer(buffer, [&](SoundBuffer b) { return platform::SetSoundBufferVolume(b, volume); });
}

bool ReleaseSoundBuffer(SoundBuffer* buffer) {
  if (!sound_available || *buffer == 0) return false;
  const bool released = platform::DestroySoundBuffer(*buffer);
  *buffer = 0;
  if (!released) SwitchSoundOff();
  return released;
}

bool ReleaseSoundDevice(SoundDevice* device) {
  if (!sound_available || *device == 0) return false;
  const bool released = platform::CloseSoundDevice(*device);
  *device = 0;
  if (!released) SwitchSoundOff();
  return released;
}

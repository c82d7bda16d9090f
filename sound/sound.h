// The module's cockpit sound: a sound device per gauge type, wave resources
// turned into buffers, and the module-wide switch that the first failure
// turns off for good.
//
// SoundAvailable is on when the module is loaded. The first failure of any
// operation below switches it off for the rest of the module's life; while
// it is off every operation does nothing and reports failure, releases
// included. Callers look only at LoadWave's and IsSoundPlaying's results.
#pragma once

#include <cstdint>

#include "platform/sound_output.h"
#include "platform/top_level_windows.h"

using SoundDevice = platform::SoundDeviceHandle;  // 0: none
using SoundBuffer = platform::SoundBufferHandle;  // 0: none
using HostWindow = platform::WindowHandle;        // 0: none

// True until the first sound failure of this module.
bool SoundAvailable();

// The host's main window: "MSCFSMAIN" when the host program's name (no
// folder, no extension) has "2" as its fourth character or starts with an
// upper-case "C", else "FS98MAIN"; 0 when there is no such window.
HostWindow FindHostWindow();

// Opens a device owned by `owner`. On failure *device is 0 and sound goes off.
bool CreateSoundDevice(HostWindow owner, SoundDevice* device);

// Loads WAVE resource `wave_id` of the module under `module_handle` (the
// extra value of SERVICE_INSTALL) into a new buffer on `device`, positioned
// at its start. Returns the number of sample-data bytes, or 0 on failure
// (sound off, *buffer 0).
uint32_t LoadWave(SoundDevice device, SoundBuffer* buffer, uint16_t wave_id,
                  uint32_t module_handle);

// Plays once (loop false) from the buffer's position to its end; a buffer
// that has played to its end starts again from its beginning; one that
// plays already is left alone.
bool PlaySound(SoundBuffer* buffer, bool loop);

bool IsSoundPlaying(SoundBuffer* buffer);

// Hundredths of a decibel: 0 full, negative quieter.
bool SetSoundVolume(SoundBuffer* buffer, int32_t volume);

// Release and set the reference to 0; a reference of 0 is left alone.
bool ReleaseSoundBuffer(SoundBuffer* buffer);
bool ReleaseSoundDevice(SoundDevice* device);

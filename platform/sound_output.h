// Sound output, in the manner of a DirectSound device and its secondary
// buffers: open a device for an owner window, create a buffer from a wave
// format and a size, lock it and copy the sample data in, set the play
// position, play it once (or looping), ask whether it plays, set its volume
// in hundredths of a decibel, release it.
//
// Every call returns false when the output refuses it; handles are never
// reused, so a released or unknown handle is refused rather than misused.
// Which output plays the buffers (OpenAL Soft, the deterministic recorder,
// or none at all) is the host's choice: see platform/sound_control.h.
//
// Implemented:
// - formats: PCM 8 or 16 bits, 1 or 2 channels, 100 to 200000 Hz; MS-ADPCM
//   (tag 2) 4 bits, 1 or 2 channels;
// - volume from -10000 (silent) to 0 (full), with the volume capability;
// - a buffer that plays to its end stops and goes back to its start, so the
//   next play starts from the beginning; playing a buffer that plays already
//   changes nothing;
// - the owner window must be a registered top-level window.
// Not implemented: pan and frequency changes (the capabilities are accepted),
// 3D, capture, notifications.
#pragma once

#include <cstdint>
#include <span>

#include "platform/top_level_windows.h"
#include "platform/wave_format.h"

namespace platform {

using SoundDeviceHandle = uint32_t;  // 0: none
using SoundBufferHandle = uint32_t;  // 0: none

// Buffer capabilities (the values DirectSound uses).
inline constexpr uint32_t SOUND_CONTROL_FREQUENCY = 0x20;
inline constexpr uint32_t SOUND_CONTROL_PAN = 0x40;
inline constexpr uint32_t SOUND_CONTROL_VOLUME = 0x80;
inline constexpr uint32_t SOUND_GLOBAL_FOCUS = 0x8000;  // audible while another window is in front

inline constexpr int32_t SOUND_VOLUME_SILENT = -10000;
inline constexpr int32_t SOUND_VOLUME_FULL = 0;

// Opens a device owned by `owner` at the normal (shared) cooperation level.
bool OpenSoundDevice(WindowHandle owner, SoundDeviceHandle* device);
bool CloseSoundDevice(SoundDeviceHandle device);

// A buffer of `size_bytes` bytes of sample data in `format`, silent until
// data is copied in.
bool CreateSoundBuffer(SoundDeviceHandle device, const WaveFormat& format, uint32_t size_bytes,
                       uint32_t capabilities, SoundBufferHandle* buffer);

// The whole buffer, writable until UnlockSoundBuffer.
bool LockSoundBuffer(SoundBufferHandle buffer, std::span<uint8_t>* bytes);
bool UnlockSoundBuffer(SoundBufferHandle buffer);

// Where the next play starts, in bytes from the start (must lie in the buffer).
bool SetSoundBufferPosition(SoundBufferHandle buffer, uint32_t byte_offset);

bool PlaySoundBuffer(SoundBufferHandle buffer, bool loop);
bool StopSoundBuffer(SoundBufferHandle buffer);
bool IsSoundBufferPlaying(SoundBufferHandle buffer, bool* playing);

// Hundredths of a decibel, SOUND_VOLUME_SILENT to SOUND_VOLUME_FULL.
bool SetSoundBufferVolume(SoundBufferHandle buffer, int32_t volume);

bool DestroySoundBuffer(SoundBufferHandle buffer);

}  // namespace platform

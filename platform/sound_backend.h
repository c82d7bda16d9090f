// Inside the platform library: what an output does with the buffers that
// sound_output.cpp keeps. Calls come with the sound state locked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound_control.h"
#include "platform/wave_format.h"

namespace platform::internal {

struct BufferState {
  SoundDeviceHandle device = 0;
  WaveFormat format;
  uint32_t capabilities = 0;
  std::vector<uint8_t> bytes;
  uint32_t frames = 0;  // sample frames the bytes hold
  bool locked = false;
  int32_t volume = 0;             // hundredths of a decibel
  uint32_t position = 0;          // byte where the next play starts
  std::string source;             // resource the data came from, or ""
  size_t play_record = SIZE_MAX;  // index in the log of its current play
  bool started = false;           // played and not yet seen to stop
  bool looping = false;
  uint64_t end_us = 0;          // when the current play reaches the end
  uint32_t backend_id[2] = {};  // the output's own objects (OpenAL source and buffer)
};

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // The first device opens the output; later ones share it.
  virtual bool Open(std::string* error) = 0;
  // Takes the bytes after an unlock.
  virtual bool Upload(BufferState* buffer) = 0;
  virtual bool Start(BufferState* buffer, uint32_t start_frame, bool loop, uint64_t now_us,
                     uint64_t* end_us) = 0;
  virtual bool Stop(BufferState* buffer) = 0;
  // Null when the output cannot tell.
  virtual std::optional<bool> Playing(BufferState* buffer, uint64_t now_us) = 0;
  virtual bool SetGain(BufferState* buffer, double gain) = 0;
  virtual void Release(BufferState* buffer) = 0;
  // Closes the output (at shutdown, or before another output is selected).
  virtual void Close() = 0;
  virtual uint64_t NowUs() = 0;
  virtual void Advance(uint64_t) {}
};

std::unique_ptr<SoundBackend> MakeRecorderBackend();
std::unique_ptr<SoundBackend> MakeUnavailableBackend();
// kOpenAlDevice, kOpenAlNull or kOpenAlWaveFile. Fails when OpenAL was set up
// for another choice in this process.
std::unique_ptr<SoundBackend> MakeOpenAlBackend(const SoundOutputChoice& choice,
                                                std::string* error);

// Microseconds that `frames` sample frames last at `rate`, rounded up.
uint64_t FramesToMicroseconds(uint64_t frames, uint32_t rate);

}  // namespace platform::internal

// The host's side of the sound output: which output plays the buffers, the
// log of what played, and the recorder's clock.
//
// Outputs:
// - kRecorder (the default): plays nothing; a buffer "plays" for its length
//   on a clock that only AdvanceSoundClock moves. Deterministic, for tests
//   and scripts.
// - kOpenAlDevice: OpenAL Soft on the machine's audio device. Without one,
//   opening a device fails (and the module goes silent).
// - kOpenAlNull: OpenAL Soft's null driver: mixes in real time, plays
//   silently.
// - kOpenAlWaveFile: OpenAL Soft's wave driver: the mix (44100 Hz, 16-bit
//   stereo) is written to a file while the device is open; the file is
//   complete after ShutdownSoundOutput.
// - kUnavailable: no output at all; every device open fails.
// OpenAL reads its driver setting once per process: after one OpenAL output
// has opened a device, selecting a different OpenAL output fails.
//
// Every output keeps the same log of plays; the recorder's times come from
// its clock, OpenAL's from the real time since the output was selected.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_output.h"

namespace platform {

enum class SoundOutputKind { kRecorder, kOpenAlDevice, kOpenAlNull, kOpenAlWaveFile, kUnavailable };

struct SoundOutputChoice {
  SoundOutputKind kind = SoundOutputKind::kRecorder;
  std::string wave_file;  // for kOpenAlWaveFile
};

// The bench's option text: "device", "none" (null driver), "wav:FILE",
// "record", "off". Null with *error for anything else.
std::optional<SoundOutputChoice> ParseSoundOutputOption(std::string_view text, std::string* error);
std::string DescribeSoundOutput(const SoundOutputChoice& choice);

// Fails (with *error) while devices are open, or when OpenAL already runs
// with another driver in this process, or for an unusable wave file name.
bool SelectSoundOutput(const SoundOutputChoice& choice, std::string* error);
SoundOutputChoice SelectedSoundOutput();

// Releases every buffer and device still open and closes OpenAL's device,
// which completes a wave file. Handles held elsewhere are refused from then on.
void ShutdownSoundOutput();

// On the real-time outputs, waits until no buffer plays any more (loops
// aside), at most `longest_us`, so that sounds started just before the bench
// stops are heard, or written to the wave file, whole. The recorder's clock
// moves only when told, so there it returns at once. False on time-out.
bool WaitForSoundsToFinish(uint64_t longest_us);

// One play of a buffer.
struct SoundPlayRecord {
  SoundBufferHandle buffer = 0;
  std::string source;  // "WAVE 10": the loaded module resource whose data the buffer holds, or ""
  uint16_t format_tag = 0;
  uint32_t start_frame = 0;  // where in the buffer it started
  uint32_t frames = 0;       // sample frames from there to the end
  uint64_t start_us = 0;     // on the output's clock
  uint64_t end_us = 0;       // when it reaches the end; UINT64_MAX while looping
  int32_t volume = 0;        // hundredths of a decibel, when it started
  bool loop = false;
  bool still_playing = false;  // at the time of the query
};

std::vector<SoundPlayRecord> SoundPlayLog();
void ClearSoundPlayLog();

// The output's clock in microseconds.
uint64_t SoundClockMicroseconds();
// Moves the recorder's clock on; buffers whose end it passes stop. No effect
// on the OpenAL outputs, whose clock is real time.
void AdvanceSoundClock(uint64_t microseconds);

// Counts for tests: objects open now, and calls made to the output so far.
struct SoundOutputCounts {
  uint32_t devices_open = 0;
  uint32_t buffers_open = 0;
  uint64_t calls = 0;
};
SoundOutputCounts SoundOutputCountsNow();

// Fault injection: makes every later call of that kind fail until cleared,
// on any output (a device that refuses a format, a lock that fails).
enum class SoundOperation {
  kOpenDevice,
  kCreateBuffer,
  kLock,
  kUnlock,
  kSetPosition,
  kPlay,
  kStatus,
  kSetVolume,
  kRelease,
};
void SetSoundOperationFails(SoundOperation operation, bool fails);
void ClearSoundOperationFaults();

}  // namespace platform

// The buffers and devices behind platform/sound_output.h, the output choice
// and the play log; what actually sounds is the selected backend's part.
#include "platform/sound_output.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/module_registry.h"
#include "platform/ms_adpcm.h"
#include "platform/riff_reader.h"
#include "platform/sound_backend.h"
#include "platform/sound_control.h"

namespace platform {
namespace internal {

// One frame at 44100 Hz lasts about 22.7 us and gives 23, so the result does not fall short of the
// real length. A rate of zero gives 0 instead of dividing by it.
uint64_t FramesToMicroseconds(uint64_t frames, uint32_t rate) {
  if (rate == 0) return 0;
  return (frames * 1000000 + rate - 1) / rate;
}

}  // namespace internal

namespace {

using internal::BufferState;

// What the functions below share, guarded by `lock`. The public functions take it; the helpers
// that receive a SoundState& expect it held and must not call a public function, since the mutex
// is not recursive.
struct SoundState {
  std::mutex lock;
  SoundOutputChoice choice;
  std::unique_ptr<internal::SoundBackend> backend = internal::MakeRecorderBackend();
  std::set<SoundDeviceHandle> devices;
  std::map<SoundBufferHandle, BufferState> buffers;
  // Goes on counting even across ShutdownSoundOutput, so a closed handle does not soon come to
  // mean a newer object.
  uint32_t next_handle = 0x30000;  // devices and buffers share the numbering
  std::vector<SoundPlayRecord> log;
  std::set<SoundOperation> failing;
  uint64_t calls = 0;
};

SoundState& State() {
  static SoundState state;
  return state;
}

// Counts the call and tells whether fault injection refuses it.
bool Refused(SoundState& s, SoundOperation operation) {
  // Counted first, and callers test this before their other conditions, so refused calls and calls
  // with bad handles are in the total too.
  ++s.calls;
  return s.failing.count(operation) != 0;
}

BufferState* FindBuffer(SoundState& s, SoundBufferHandle handle) {
  auto it = s.buffers.find(handle);
  return it == s.buffers.end() ? nullptr : &it->second;
}

bool FormatAccepted(const WaveFormat& f) {
  if (f.channels != 1 && f.channels != 2) return false;
  if (f.samples_per_second < 100 || f.samples_per_second > 200000) return false;
  if (f.format_tag == WAVE_FORMAT_PCM) {
    return (f.bits_per_sample == 8 || f.bits_per_sample == 16) &&
           f.block_align == f.channels * f.bits_per_sample / 8;
  }
  if (f.format_tag == WAVE_FORMAT_MS_ADPCM) {
    // The header of an MS ADPCM block already carries two samples per channel, so more than 2
    // means that coded data follows it.
    return f.bits_per_sample == 4 && AdpcmSamplesPerBlock(f.block_align, f.channels) > 2;
  }
  return false;
}

uint32_t FramesIn(const WaveFormat& f, uint32_t bytes) {
  if (f.format_tag == WAVE_FORMAT_MS_ADPCM)
    return AdpcmFrameCount(f.block_align, f.channels, bytes);
  return f.block_align ? bytes / f.block_align : 0;
}

// "WAVE 10" when a loaded module holds a WAVE resource whose data chunk is
// exactly these bytes: lets the log say which wave played.
std::string IdentifySource(std::span<const uint8_t> bytes) {
  std::string found;
  internal::ForEachModule([&](ModuleHandle, const internal::LoadedModule& module) {
    if (!found.empty()) return;
    for (const ModuleResource& r : module.resources) {
      if (!SameResourceKey(r.type, RESOURCE_TYPE_WAVE)) continue;
      RiffReader reader(r.data);
      RiffChunk riff, data;
      // Sizes are compared first, so memcmp reads no further than the data chunk. DescendChunk has
      // made sure that the chunk is held whole.
      if (!reader.DescendRiff(&riff, FourCC("WAVE")) ||
          !reader.DescendChunk(&data, riff, FourCC("data")) || data.size != bytes.size())
        continue;
      if (std::memcmp(r.data.data() + data.data_offset, bytes.data(), bytes.size()) == 0) {
        found = "WAVE " + r.name.ToString();
        return;
      }
    }
  });
  return found;
}

// The buffer's play has reached its end: it stops and rewinds.
void SettleFinished(SoundState& s, BufferState* b) {
  // Nothing reports the end of a play by itself: `started` stays set until some call comes through
  // here. That is why functions that depend on it settle first.
  if (!b->started) return;
  const std::optional<bool> playing = s.backend->Playing(b, s.backend->NowUs());
  if (playing && !*playing) {
    b->started = false;
    b->position = 0;
  }
}

// Buffers are released before Close, while the output they belong to is still open. The log and
// next_handle are left alone.
void ReleaseAll(SoundState& s) {
  for (auto& [handle, buffer] : s.buffers) s.backend->Release(&buffer);
  s.buffers.clear();
  s.devices.clear();
  s.backend->Close();
}

}  // namespace

bool OpenSoundDevice(WindowHandle owner, SoundDeviceHandle* device) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  *device = 0;
  if (Refused(s, SoundOperation::kOpenDevice) || !IsTopLevelWindow(owner)) return false;
  std::string error;
  if (!s.backend->Open(&error)) return false;
  *device = s.next_handle++;
  s.devices.insert(*device);
  return true;
}

bool CloseSoundDevice(SoundDeviceHandle device) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  // erase both tests the handle and removes it. The output is not closed when the last device
  // goes; ReleaseAll does that.
  if (Refused(s, SoundOperation::kRelease) || s.devices.erase(device) == 0) return false;
  // Its buffers go with it, as a released DirectSound object takes its buffers.
  for (auto it = s.buffers.begin(); it != s.buffers.end();) {
    if (it->second.device == device) {
      s.backend->Release(&it->second);
      it = s.buffers.erase(it);
    } else {
      ++it;
    }
  }
  return true;
}

bool CreateSoundBuffer(SoundDeviceHandle device, const WaveFormat& format, uint32_t size_bytes,
                       uint32_t capabilities, SoundBufferHandle* buffer) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  *buffer = 0;
  if (Refused(s, SoundOperation::kCreateBuffer) || s.devices.count(device) == 0) return false;
  if (!FormatAccepted(format) || size_bytes < 4 || size_bytes > 0x0FFFFFFF) return false;
  BufferState b;
  b.device = device;
  b.format = format;
  b.capabilities = capabilities;
  // Starts as silence: unsigned 8-bit samples rest at 0x80, the other formats are filled with
  // zero.
  b.bytes.assign(size_bytes, format.bits_per_sample == 8 ? 0x80 : 0);
  b.frames = FramesIn(format, size_bytes);
  // Upload sees `b` before it moves into the map, so a backend cannot keep this address. Release
  // also runs when frames is 0 and Upload was never called, so it must accept a buffer without
  // output objects.
  if (b.frames == 0 || !s.backend->Upload(&b)) {
    s.backend->Release(&b);
    return false;
  }
  *buffer = s.next_handle++;
  s.buffers.emplace(*buffer, std::move(b));
  return true;
}

bool LockSoundBuffer(SoundBufferHandle buffer, std::span<uint8_t>* bytes) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  BufferState* b = FindBuffer(s, buffer);
  if (Refused(s, SoundOperation::kLock) || b == nullptr || b->locked) return false;
  // The span stays usable after the mutex is let go, because the size of `bytes` does not change
  // after creation; it ends when the buffer is destroyed. Until the unlock, PlaySoundBuffer and a
  // second lock are refused.
  b->locked = true;
  *bytes = b->bytes;
  return true;
}

bool UnlockSoundBuffer(SoundBufferHandle buffer) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  BufferState* b = FindBuffer(s, buffer);
  if (Refused(s, SoundOperation::kUnlock) || b == nullptr || !b->locked) return false;
  b->locked = false;
  // The new bytes are in place now, so this is where the log's source name is worked out. The
  // buffer counts as unlocked even when Upload then fails.
  b->source = IdentifySource(b->bytes);
  return s.backend->Upload(b);
}

namespace {

// Starts a buffer and logs the play, for PlaySoundBuffer and for a move during a play. `started`
// and the log record are set after Start succeeds, so a failed start leaves no record.
bool PlayLocked(SoundState& s, SoundBufferHandle handle, BufferState* b, bool loop) {
  SettleFinished(s, b);
  if (b->started) return true;  // already playing: nothing changes
  // For 400 bytes of 16-bit stereo (100 frames), position 200 starts at frame 50 with 50 left to
  // play; position 400 is the end and starts at 0.
  uint32_t start_frame = FramesIn(b->format, b->position);
  if (start_frame >= b->frames) start_frame = 0;
  const uint64_t now = s.backend->NowUs();
  uint64_t end = 0;
  if (!s.backend->Start(b, start_frame, loop, now, &end)) return false;
  b->started = true;
  b->looping = loop;
  b->end_us = end;
  s.log.push_back(SoundPlayRecord{.buffer = handle,
                                  .source = b->source,
                                  .format_tag = b->format.format_tag,
                                  .start_frame = start_frame,
                                  .frames = b->frames - start_frame,
                                  .start_us = now,
                                  .end_us = end,
                                  .volume = b->volume,
                                  .loop = loop});
  b->play_record = s.log.size() - 1;
  return true;
}

}  // namespace

bool SetSoundBufferPosition(SoundBufferHandle buffer, uint32_t byte_offset) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  BufferState* b = FindBuffer(s, buffer);
  if (Refused(s, SoundOperation::kSetPosition) || b == nullptr || byte_offset > b->bytes.size())
    return false;
  // Must come before the new position is set: a play that ended unnoticed would otherwise be
  // settled later and reset the position to 0.
  SettleFinished(s, b);
  b->position = byte_offset;
  if (!b->started) return true;
  // Moving a playing buffer: it plays on from the new place.
  b->started = false;
  // With `started` already cleared, PlayLocked does not take the buffer as playing and goes on to
  // start it, which adds another record to the log.
  if (!s.backend->Stop(b)) return false;
  return PlayLocked(s, buffer, b, b->looping);
}

bool PlaySoundBuffer(SoundBufferHandle buffer, bool loop) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  BufferState* b = FindBuffer(s, buffer);
  if (Refused(s, SoundOperation::kPlay) || b == nullptr || b->locked) return false;
  return PlayLocked(s, buffer, b, loop);
}

bool StopSoundBuffer(SoundBufferHandle buffer) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  BufferState* b = FindBuffer(s, buffer);
  if (Refused(s, SoundOperation::kPlay) || b == nullptr) return false;
  SettleFinished(s, b);
  if (!b->started) return true;
  // DirectSound keeps the cursor where it stopped; the recorder and OpenAL
  // cannot tell it exactly, so a stopped buffer plays again from its start.
  b->started = false;
  b->position = 0;
  // Replaces the planned end with the moment of the stop. The index test fails after
  // ClearSoundPlayLog, which sets it to SIZE_MAX.
  if (b->play_record < s.log.size()) s.log[b->play_record].end_us = s.backend->NowUs();
  return s.backend->Stop(b);
}

bool IsSoundBufferPlaying(SoundBufferHandle buffer, bool* playing) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  *playing = false;
  BufferState* b = FindBuffer(s, buffer);
  if (Refused(s, SoundOperation::kStatus) || b == nullptr) return false;
  if (!b->started) return true;
  const std::optional<bool> now_playing = s.backend->Playing(b, s.backend->NowUs());
  // An output that cannot tell makes the call fail, with *playing left false.
  if (!now_playing) return false;
  SettleFinished(s, b);
  *playing = *now_playing;
  return true;
}

bool SetSoundBufferVolume(SoundBufferHandle buffer, int32_t volume) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  BufferState* b = FindBuffer(s, buffer);
  if (Refused(s, SoundOperation::kSetVolume) || b == nullptr ||
      (b->capabilities & SOUND_CONTROL_VOLUME) == 0 || volume < SOUND_VOLUME_SILENT ||
      volume > SOUND_VOLUME_FULL)
    return false;
  // Hundredths of a decibel become an amplitude factor: -2000 is -20 dB and gives 0.1. The silent
  // end of the range is set to exactly 0, which the power would not reach.
  const double gain = volume <= SOUND_VOLUME_SILENT ? 0.0 : std::pow(10.0, volume / 2000.0);
  if (!s.backend->SetGain(b, gain)) return false;
  b->volume = volume;
  return true;
}

bool DestroySoundBuffer(SoundBufferHandle buffer) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  BufferState* b = FindBuffer(s, buffer);
  if (Refused(s, SoundOperation::kRelease) || b == nullptr) return false;
  SettleFinished(s, b);
  if (b->started && b->play_record < s.log.size())
    s.log[b->play_record].end_us = s.backend->NowUs();
  s.backend->Release(b);
  s.buffers.erase(buffer);
  return true;
}

// --- the host's side ---

bool SelectSoundOutput(const SoundOutputChoice& choice, std::string* error) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!s.devices.empty()) {
    if (error) *error = "sound devices are open; the output cannot change now";
    return false;
  }
  std::unique_ptr<internal::SoundBackend> backend;
  switch (choice.kind) {
    case SoundOutputKind::kRecorder:
      backend = internal::MakeRecorderBackend();
      break;
    case SoundOutputKind::kUnavailable:
      backend = internal::MakeUnavailableBackend();
      break;
    default:
      backend = internal::MakeOpenAlBackend(choice, error);
      break;
  }
  if (!backend) return false;
  ReleaseAll(s);
  s.backend = std::move(backend);
  s.choice = choice;
  s.log.clear();
  return true;
}

SoundOutputChoice SelectedSoundOutput() {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.choice;
}

bool WaitForSoundsToFinish(uint64_t longest_us) {
  if (SelectedSoundOutput().kind == SoundOutputKind::kRecorder) return true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(longest_us);
  while (true) {
    bool any_playing = false;
    {
      // The mutex is held for one scan at a time, so other threads can use the sounds during the
      // sleep.
      SoundState& s = State();
      std::lock_guard<std::mutex> hold(s.lock);
      for (auto& [handle, buffer] : s.buffers) {
        SettleFinished(s, &buffer);
        // A buffer whose output cannot tell stays `started`, so the wait for it runs to the
        // deadline.
        any_playing = any_playing || (buffer.started && !buffer.looping);
      }
    }
    if (!any_playing) break;
    // Tested after a scan, so a longest_us of 0 still succeeds when nothing plays.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // OpenAL's mixer writes in periods of about 20 ms: give the last one time
  // to reach the device or the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  return true;
}

void ShutdownSoundOutput() {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  ReleaseAll(s);
}

std::vector<SoundPlayRecord> SoundPlayLog() {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  for (auto& [handle, buffer] : s.buffers) SettleFinished(s, &buffer);
  std::vector<SoundPlayRecord> log = s.log;
  for (const auto& [handle, buffer] : s.buffers) {
    if (buffer.started && buffer.play_record < log.size())
      log[buffer.play_record].still_playing = true;
  }
  return log;
}

void ClearSoundPlayLog() {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  s.log.clear();
  // Old indexes would otherwise point at unrelated records logged later.
  for (auto& [handle, buffer] : s.buffers) buffer.play_record = SIZE_MAX;
}

uint64_t SoundClockMicroseconds() {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.backend->NowUs();
}

void AdvanceSoundClock(uint64_t microseconds) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  s.backend->Advance(microseconds);
  for (auto& [handle, buffer] : s.buffers) SettleFinished(s, &buffer);
}

SoundOutputCounts SoundOutputCountsNow() {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  return SoundOutputCounts{.devices_open = static_cast<uint32_t>(s.devices.size()),
                           .buffers_open = static_cast<uint32_t>(s.buffers.size()),
                           .calls = s.calls};
}

// Faults stay in force when another output is selected, as SelectSoundOutput does not touch the
// set.
void SetSoundOperationFails(SoundOperation operation, bool fails) {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (fails) {
    s.failing.insert(operation);
  } else {
    s.failing.erase(operation);
  }
}

void ClearSoundOperationFaults() {
  SoundState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  s.failing.clear();
}

}  // namespace platform

// The bench's side of the sound output on Windows. The module plays through
// DirectSound itself; the bench watches: when it loads a module it puts
// itself between the module and DirectSoundCreate (the module's import of
// it), so every DirectSound object and buffer the module makes is the
// system's own, wrapped in an object of the bench that passes each call on
// and keeps the play log, the fault injection and the clock.
//
// Outputs:
// - record (the default): every call reaches DirectSound and the buffers
//   play on the machine's audio device; the log and the buffers' status
//   follow the bench's clock, which only AdvanceSoundClock moves, so that
//   what the module sees and what the log says is the same on every run and
//   on every platform;
// - device: the same calls, with status from DirectSound and times from the
//   real clock;
// - off: DirectSoundCreate fails, as on a machine without sound.
// Not on Windows: none (OpenAL's null driver) and wav:FILE.
//
// The bench also answers the module's GetModuleFileNameA for the program
// (null module) with the name set by SetProgramFilePath, so that the bench
// can present itself under another program name, as on Linux.

#include <cstring>
#include <map>
#include <set>

#include "platform/ms_adpcm.h"
#include "platform/program_file.h"
#include "platform/resources.h"
#include "platform/riff_reader.h"
#include "platform/sound_control.h"
#include "platform/win32/win32_internal.h"

// Windows headers last: their macros (WAVE_FORMAT_PCM) would rename ours.
// clang-format off: windows.h first, as the others need its types.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on

namespace platform {
namespace {

using CreateFunction = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);
using FileNameFunction = DWORD(WINAPI*)(HMODULE, LPSTR, DWORD);

class WatchedBuffer;
class WatchedDevice;

// State shared by the wrappers, the patched imports and the host's functions. The two pointer sets
// own nothing: a wrapper enters itself when constructed and leaves on its last Release, just
// before it deletes itself.
struct WatchState {
  SoundOutputChoice choice;
  std::set<HMODULE> modules;
  CreateFunction create = nullptr;       // the system's DirectSoundCreate
  FileNameFunction file_name = nullptr;  // the system's GetModuleFileNameA
  std::set<WatchedDevice*> devices;
  std::set<WatchedBuffer*> buffers;
  uint32_t next_buffer = 1;
  // Wrappers refer to their entries here by index, so emptying the log while buffers live must go
  // with ForgetPlayRecord, as in ClearSoundPlayLog.
  std::vector<SoundPlayRecord> log;
  std::set<SoundOperation> failing;
  uint64_t calls = 0;
  uint64_t bench_clock_us = 0;
  LARGE_INTEGER real_start = {};
};

WatchState& State() {
  static WatchState state;
  return state;
}

// Counts the call before looking for an injected fault. Callers test this ahead of their own null
// checks, so a call on an orphaned wrapper or a refused one still adds to the count.
bool Refused(SoundOperation operation) {
  WatchState& s = State();
  ++s.calls;
  return s.failing.count(operation) != 0;
}

// The device kind selects DirectSound's status and the performance counter; with every other kind
// the times come from bench_clock_us.
bool RealTime() { return State().choice.kind == SoundOutputKind::kOpenAlDevice; }

// Real time is counted from real_start, which SelectSoundOutput sets. The product comes before the
// division to keep fractions of a second: 25,000,000 ticks at 10,000,000 a second give 2,500,000.
uint64_t NowUs() {
  WatchState& s = State();
  if (!RealTime()) return s.bench_clock_us;
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<uint64_t>(now.QuadPart - s.real_start.QuadPart) * 1000000 /
         static_cast<uint64_t>(frequency.QuadPart);
}

// Rounds up, so that a play does not end before its last frame is through: one frame at 22050 Hz
// gives 1022049 / 22050 = 46, not 45. A whole second, 22050 frames, still gives exactly 1000000.
uint64_t FramesToMicroseconds(uint64_t frames, uint32_t rate) {
  if (rate == 0) return 0;
  return (frames * 1000000 + rate - 1) / rate;
}

// "WAVE 10" when a watched module holds a WAVE resource whose sample data,
// as DirectSound plays it (MS-ADPCM decoded), is exactly these bytes.
std::string IdentifySource(const uint8_t* bytes, uint32_t size) {
  for (HMODULE module : State().modules) {
    for (const ModuleResource& r : ListModuleResources(internal::FromModule(module))) {
      if (!SameResourceKey(r.type, RESOURCE_TYPE_WAVE)) continue;
      RiffReader reader(r.data);
      RiffChunk riff, fmt, data;
      if (!reader.DescendRiff(&riff, FourCC("WAVE")) ||
          !reader.DescendChunk(&fmt, riff, FourCC("fmt ")))
        continue;
      const WaveFormat format = ReadWaveFormat(std::span<const uint8_t>(r.data).subspan(
          fmt.data_offset, fmt.end_offset - fmt.data_offset));
      reader.Ascend(fmt);
      if (!reader.DescendChunk(&data, riff, FourCC("data"))) continue;
      std::span<const uint8_t> samples(r.data.data() + data.data_offset, data.size);
      if (format.format_tag == WAVE_FORMAT_MS_ADPCM) {
        const auto decoded = DecodeMsAdpcm(format, samples);
        if (decoded && decoded->size() * 2 == size &&
            std::memcmp(decoded->data(), bytes, size) == 0)
          return "WAVE " + r.name.ToString();
      } else if (samples.size() == size && std::memcmp(samples.data(), bytes, size) == 0) {
        return "WAVE " + r.name.ToString();
      }
    }
  }
  return "";
}

// A DirectSound buffer of the module, watched.
class WatchedBuffer final : public IDirectSoundBuffer {
 public:
  WatchedBuffer(IDirectSoundBuffer* real, WatchedDevice* device, const WAVEFORMATEX& format,
                uint32_t size)
      : real_(real),
        device_(device),
        format_(format),
        size_(size),
        frames_(format.nBlockAlign ? size / format.nBlockAlign : 0),
        handle_(State().next_buffer++) {
    State().buffers.insert(this);
  }

  WatchedDevice* Device() const { return device_; }

  // The device went: DirectSound took the buffer with it.
  void Orphan() {
    // Settle comes first, while real_ can still be asked for its status: a play that already ended
    // keeps its computed end, and EndPlay then cuts only one still running. real_ is dropped
    // without a Release because it goes with the device. The wrapper lives on until the module
    // releases it.
    Settle();
    EndPlay();
    real_ = nullptr;
  }

  bool Started() {
    Settle();
    return started_;
  }
  bool Looping() const { return looping_; }
  size_t PlayRecord() const { return play_record_; }
  void ForgetPlayRecord() { play_record_ = SIZE_MAX; }

  // The play has reached its end: it stops and rewinds.
  void Settle() {
    // Runs lazily, whenever someone needs to know whether the play is still on. On the bench clock
    // a looping play does not end by itself, and a play is over as soon as the clock equals
    // end_us_. The log entry is left alone, since it already holds the computed end.
    if (!started_) return;
    bool playing = false;
    if (RealTime()) {
      DWORD status = 0;
      playing = real_ && real_->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING);
    } else {
      playing = looping_ || NowUs() < end_us_;
    }
    if (!playing) {
      started_ = false;
      position_ = 0;
    }
  }

  // IUnknown
  STDMETHOD(QueryInterface)(REFIID riid, void** object) override {
    // The wrapper hands out itself, never the system's object, so later calls through the returned
    // pointer stay watched.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDirectSoundBuffer)) {
      AddRef();
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
  STDMETHOD_(ULONG, Release)() override {
    const ULONG left = --references_;
    if (left == 0) {
      // Same order as in Orphan: settle, then cut the play that is still running. The wrapper must
      // leave the set before it is deleted, because the host's functions walk that set. `left` is
      // a local since no member can be read after the delete.
      Settle();
      EndPlay();
      if (real_) real_->Release();
      State().buffers.erase(this);
      delete this;
    }
    return left;
  }

  // IDirectSoundBuffer: passed on.
  STDMETHOD(GetCaps)(LPDSBCAPS caps) override { return Real() ? real_->GetCaps(caps) : Gone(); }
  STDMETHOD(GetCurrentPosition)(LPDWORD play, LPDWORD write) override {
    return Real() ? real_->GetCurrentPosition(play, write) : Gone();
  }
  STDMETHOD(GetFormat)(LPWAVEFORMATEX format, DWORD size, LPDWORD written) override {
    return Real() ? real_->GetFormat(format, size, written) : Gone();
  }
  STDMETHOD(GetVolume)(LPLONG volume) override {
    return Real() ? real_->GetVolume(volume) : Gone();
  }
  STDMETHOD(GetPan)(LPLONG pan) override { return Real() ? real_->GetPan(pan) : Gone(); }
  STDMETHOD(GetFrequency)(LPDWORD frequency) override {
    return Real() ? real_->GetFrequency(frequency) : Gone();
  }
  STDMETHOD(Initialize)(LPDIRECTSOUND, LPCDSBUFFERDESC) override {
    return DSERR_ALREADYINITIALIZED;
  }
  STDMETHOD(SetFormat)(LPCWAVEFORMATEX format) override {
    return Real() ? real_->SetFormat(format) : Gone();
  }
  STDMETHOD(SetPan)(LONG pan) override { return Real() ? real_->SetPan(pan) : Gone(); }
  STDMETHOD(SetFrequency)(DWORD frequency) override {
    return Real() ? real_->SetFrequency(frequency) : Gone();
  }
  STDMETHOD(Restore)() override { return Real() ? real_->Restore() : Gone(); }

  // IDirectSoundBuffer: passed on and recorded.
  STDMETHOD(GetStatus)(LPDWORD status) override {
    if (Refused(SoundOperation::kStatus) || !Real()) return DSERR_GENERIC;
    if (RealTime()) return real_->GetStatus(status);
    Settle();
    *status = started_ ? DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0) : 0;
    return DS_OK;
  }
  STDMETHOD(Lock)(DWORD offset, DWORD bytes, LPVOID* first, LPDWORD first_size, LPVOID* second,
                  LPDWORD second_size, DWORD flags) override {
    if (Refused(SoundOperation::kLock) || !Real()) return DSERR_INVALIDCALL;
    const HRESULT result =
        real_->Lock(offset, bytes, first, first_size, second, second_size, flags);
    if (result == DS_OK && first && first_size) {
      locked_ = static_cast<const uint8_t*>(*first);
      locked_size_ = *first_size;
    }
    return result;
  }
  STDMETHOD(Unlock)(LPVOID first, DWORD first_size, LPVOID second, DWORD second_size) override {
    if (Refused(SoundOperation::kUnlock) || !Real()) return DSERR_INVALIDCALL;
    if (locked_ != nullptr && locked_size_ == size_) source_ = IdentifySource(locked_, size_);
    locked_ = nullptr;
    return real_->Unlock(first, first_size, second, second_size);
  }
  STDMETHOD(SetCurrentPosition)(DWORD position) override {
    if (Refused(SoundOperation::kSetPosition) || !Real()) return DSERR_INVALIDPARAM;
    const HRESULT result = real_->SetCurrentPosition(position);
    if (result != DS_OK) return result;
    Settle();
    position_ = position;
    if (started_) {
      // Moving a playing buffer: it plays on from the new place.
      started_ = false;
      Start(looping_);
    }
    return DS_OK;
  }
  STDMETHOD(Play)(DWORD reserved1, DWORD reserved2, DWORD flags) override {
    if (Refused(SoundOperation::kPlay) || !Real()) return DSERR_INVALIDCALL;
    const HRESULT result = real_->Play(reserved1, reserved2, flags);
    if (result != DS_OK) return result;
    Settle();
    if (!started_) Start((flags & DSBPLAY_LOOPING) != 0);
    return DS_OK;
  }
  STDMETHOD(Stop)() override {
    if (Refused(SoundOperation::kPlay) || !Real()) return DSERR_INVALIDCALL;
    const HRESULT result = real_->Stop();
    if (result != DS_OK) return result;
    Settle();
    EndPlay();
    started_ = false;
    position_ = 0;
    return DS_OK;
  }
  STDMETHOD(SetVolume)(LONG volume) override {
    if (Refused(SoundOperation::kSetVolume) || !Real()) return DSERR_INVALIDPARAM;
    const HRESULT result = real_->SetVolume(volume);
    if (result == DS_OK) volume_ = volume;
    return result;
  }

 private:
  bool Real() const { return real_ != nullptr; }
  static HRESULT Gone() { return DSERR_INVALIDCALL; }

  // Called after DirectSound has accepted the play and with started_ false. Byte position 8820
  // with 4-byte blocks is frame 2205; of 44100 frames at 44100 Hz, 41895 remain, so the play ends
  // 950000 microseconds from now.
  void Start(bool loop) {
    WatchState& s = State();
    uint32_t start_frame = format_.nBlockAlign ? position_ / format_.nBlockAlign : 0;
    // A position at or past the end plays from the start, which also keeps frames_ - start_frame
    // from wrapping below zero.
    if (start_frame >= frames_) start_frame = 0;
    const uint64_t now = NowUs();
    started_ = true;
    looping_ = loop;
    // A looping play has no end of its own; the maximum stands in the log until EndPlay writes the
    // real time.
    end_us_ = loop ? UINT64_MAX
                   : now + FramesToMicroseconds(frames_ - start_frame, format_.nSamplesPerSec);
    s.log.push_back(SoundPlayRecord{.buffer = handle_,
                                    .source = source_,
                                    .format_tag = format_.wFormatTag,
                                    .start_frame = start_frame,
                                    .frames = frames_ - start_frame,
                                    .start_us = now,
                                    .end_us = end_us_,
                                    .volume = volume_,
                                    .loop = loop});
    // An index, not a pointer, because the vector may move its entries as it grows.
    play_record_ = s.log.size() - 1;
  }

  // A play cut short ends now.
  void EndPlay() {
    WatchState& s = State();
    // The range check also covers SIZE_MAX, the mark for "no entry". Callers settle first, so that
    // a play that ended by itself is not given a later end.
    if (started_ && play_record_ < s.log.size()) s.log[play_record_].end_us = NowUs();
  }

  IDirectSoundBuffer* real_;
  // Only compared, to find a device's buffers; the wrapper holds no reference on it.
  WatchedDevice* device_;
  WAVEFORMATEX format_;
  uint32_t size_;
  uint32_t frames_;
  uint32_t handle_;
  ULONG references_ = 1;
  const uint8_t* locked_ = nullptr;
  DWORD locked_size_ = 0;
  // Outlives the unlock, so every later play of the same contents is logged with this name.
  std::string source_;
  // The byte where the next play starts, not a moving play cursor.
  uint32_t position_ = 0;
  bool started_ = false;
  bool looping_ = false;
  uint64_t end_us_ = 0;
  int32_t volume_ = 0;
  size_t play_record_ = SIZE_MAX;
};

// A DirectSound object of the module, watched.
class WatchedDevice final : public IDirectSound {
 public:
  explicit WatchedDevice(IDirectSound* real) : real_(real) { State().devices.insert(this); }

  // Releases the system's object now (at shutdown); later calls are refused.
  void Drop() {
    // Buffers are orphaned before the release, since settling them may still query the system's
    // buffers, which the release takes away. The last Release calls Drop again after a shutdown;
    // the null check then prevents a second release of the system's object.
    OrphanBuffers();
    if (real_) real_->Release();
    real_ = nullptr;
  }

  STDMETHOD(QueryInterface)(REFIID riid, void** object) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDirectSound)) {
      AddRef();
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
  STDMETHOD_(ULONG, Release)() override {
    const ULONG left = --references_;
    if (left == 0) {
      Drop();
      State().devices.erase(this);
      delete this;
    }
    return left;
  }
  STDMETHOD(CreateSoundBuffer)(LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER buffer,
                               IUnknown* outer) override {
    if (buffer) *buffer = nullptr;
    if (Refused(SoundOperation::kCreateBuffer) || !real_) return DSERR_OUTOFMEMORY;
    IDirectSoundBuffer* made = nullptr;
    const HRESULT result = real_->CreateSoundBuffer(description, &made, outer);
    if (result != DS_OK || made == nullptr) return result == DS_OK ? DSERR_GENERIC : result;
    WAVEFORMATEX format = {};
    if (description->lpwfxFormat) format = *description->lpwfxFormat;
    *buffer = new WatchedBuffer(made, this, format, description->dwBufferBytes);
    return DS_OK;
  }
  STDMETHOD(GetCaps)(LPDSCAPS caps) override {
    return real_ ? real_->GetCaps(caps) : DSERR_INVALIDCALL;
  }
  STDMETHOD(DuplicateSoundBuffer)(LPDIRECTSOUNDBUFFER, LPLPDIRECTSOUNDBUFFER duplicate) override {
    if (duplicate) *duplicate = nullptr;
    return DSERR_UNSUPPORTED;  // the module never asks; a watched copy would need its own log
  }
  STDMETHOD(SetCooperativeLevel)(HWND window, DWORD level) override {
    if (Refused(SoundOperation::kOpenDevice) || !real_) return DSERR_INVALIDPARAM;
    return real_->SetCooperativeLevel(window, level);
  }
  STDMETHOD(Compact)() override { return real_ ? real_->Compact() : DSERR_INVALIDCALL; }
  STDMETHOD(GetSpeakerConfig)(LPDWORD config) override {
    return real_ ? real_->GetSpeakerConfig(config) : DSERR_INVALIDCALL;
  }
  STDMETHOD(SetSpeakerConfig)(DWORD config) override {
    return real_ ? real_->SetSpeakerConfig(config) : DSERR_INVALIDCALL;
  }
  STDMETHOD(Initialize)(LPCGUID) override { return DSERR_ALREADYINITIALIZED; }

 private:
  void OrphanBuffers() {
    for (WatchedBuffer* b : std::set<WatchedBuffer*>(State().buffers)) {
      if (b->Device() == this) b->Orphan();
    }
  }

  IDirectSound* real_;
  ULONG references_ = 1;
};

// Stands in the module's import table in place of the system's function, with the same signature
// and calling convention. The attempt is counted even when the output is off, and the system is
// not called in that case.
HRESULT WINAPI WatchedDirectSoundCreate(LPCGUID guid, LPDIRECTSOUND* sound, LPUNKNOWN outer) {
  WatchState& s = State();
  if (sound) *sound = nullptr;
  if (Refused(SoundOperation::kOpenDevice) || s.choice.kind == SoundOutputKind::kUnavailable ||
      s.create == nullptr)
    return DSERR_NODRIVER;
  IDirectSound* real = nullptr;
  const HRESULT result = s.create(guid, &real, outer);
  if (result != DS_OK || real == nullptr) return result == DS_OK ? DSERR_NODRIVER : result;
  *sound = new WatchedDevice(real);
  return DS_OK;
}

DWORD WINAPI WatchedGetModuleFileNameA(HMODULE module, LPSTR name, DWORD size) {
  WatchState& s = State();
  const std::string path = ProgramFilePath();
  // Only the null module, meaning the program itself, gets the substitute name; questions about
  // other modules go to the system.
  if (module != nullptr || s.file_name == nullptr) {
    return s.file_name ? s.file_name(module, name, size) : 0;
  }
  // As the system does: cut to fit, always terminated.
  if (size == 0) return 0;
  // At most size - 1 characters are copied, leaving room for the terminator. A path of 20
  // characters needs a size of 21; with a size of 10, 9 are copied and the function returns 10
  // with the error set.
  const DWORD copied = path.size() < size ? static_cast<DWORD>(path.size()) : size - 1;
  std::memcpy(name, path.data(), copied);
  name[copied] = '\0';
  if (copied < path.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  return copied;
}

}  // namespace

namespace internal {

// The system's addresses are kept from the first successful patch only. A later one must not
// replace them: if it reported our own function as the previous one, that function would end up
// calling itself.
void WatchModule(HMODULE module) {
  WatchState& s = State();
  void* previous = nullptr;
  if (PatchImport(module, "dsound.dll", "DirectSoundCreate",
                  reinterpret_cast<void*>(&WatchedDirectSoundCreate), &previous) &&
      s.create == nullptr)
    s.create = reinterpret_cast<CreateFunction>(previous);
  previous = nullptr;
  if (PatchImport(module, "kernel32.dll", "GetModuleFileNameA",
                  reinterpret_cast<void*>(&WatchedGetModuleFileNameA), &previous) &&
      s.file_name == nullptr)
    s.file_name = reinterpret_cast<FileNameFunction>(previous);
  // Entered even if neither import was patched, so the module's WAVE resources are searched in any
  // case.
  s.modules.insert(module);
}

// Ends the search of the module's resources, which must not go on once its handle is invalid. The
// patched imports stay as they are.
void UnwatchModule(HMODULE module) { State().modules.erase(module); }

}  // namespace internal

// --- the host's side ---

bool SelectSoundOutput(const SoundOutputChoice& choice, std::string* error) {
  WatchState& s = State();
  if (choice.kind == SoundOutputKind::kOpenAlNull ||
      choice.kind == SoundOutputKind::kOpenAlWaveFile) {
    if (error)
      *error = DescribeSoundOutput(choice) + " is not available on Windows (device, record or off)";
    return false;
  }
  if (!s.devices.empty()) {
    if (error) *error = "sound devices are open; the output cannot change now";
    return false;
  }
  s.choice = choice;
  s.log.clear();
  QueryPerformanceCounter(&s.real_start);
  return true;
}

SoundOutputChoice SelectedSoundOutput() { return State().choice; }

bool WaitForSoundsToFinish(uint64_t longest_us) {
  if (!RealTime()) return true;
  const uint64_t deadline = NowUs() + longest_us;
  while (true) {
    bool any_playing = false;
    for (WatchedBuffer* b : State().buffers)
      any_playing = any_playing || (b->Started() && !b->Looping());
    if (!any_playing) return true;
    if (NowUs() >= deadline) return false;
    Sleep(5);
  }
}

void ShutdownSoundOutput() {
  // The wrappers stay registered until the module releases them, and its later calls to them get
  // error codes instead of reaching freed objects.
  for (WatchedDevice* d : std::set<WatchedDevice*>(State().devices)) d->Drop();
}

std::vector<SoundPlayRecord> SoundPlayLog() {
  WatchState& s = State();
  // The still-playing marks go into this copy only; the kept log is not changed by asking for it.
  std::vector<SoundPlayRecord> log = s.log;
  for (WatchedBuffer* b : s.buffers) {
    if (b->Started() && b->PlayRecord() < log.size()) log[b->PlayRecord()].still_playing = true;
  }
  return log;
}

void ClearSoundPlayLog() {
  WatchState& s = State();
  s.log.clear();
  // Otherwise a buffer still playing from old entry 0 would, when stopped, write its end time into
  // whichever play is logged as entry 0 next.
  for (WatchedBuffer* b : s.buffers) b->ForgetPlayRecord();
}

uint64_t SoundClockMicroseconds() { return NowUs(); }

void AdvanceSoundClock(uint64_t microseconds) {
  // In real time the argument is ignored and the call only settles the buffers.
  if (!RealTime()) State().bench_clock_us += microseconds;
  for (WatchedBuffer* b : State().buffers) b->Settle();
}

SoundOutputCounts SoundOutputCountsNow() {
  WatchState& s = State();
  return SoundOutputCounts{.devices_open = static_cast<uint32_t>(s.devices.size()),
                           .buffers_open = static_cast<uint32_t>(s.buffers.size()),
                           .calls = s.calls};
}

// A fault stays in force for each later call of that operation until it is taken back here or by
// ClearSoundOperationFaults.
void SetSoundOperationFails(SoundOperation operation, bool fails) {
  if (fails)
    State().failing.insert(operation);
  else
    State().failing.erase(operation);
}

void ClearSoundOperationFaults() { State().failing.clear(); }

}  // namespace platform

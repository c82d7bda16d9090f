// Sound output on Windows: DirectSound. A device is a DirectSound object at
// the normal cooperative level on its owner window; a buffer is a secondary
// DirectSound buffer.
//
// Implemented:
// - devices (DirectSoundCreate, SetCooperativeLevel DSSCL_NORMAL), released
//   with their buffers;
// - buffers of PCM as they come; MS-ADPCM (tag 2) is decoded to 16-bit PCM
//   before the buffer is made, because DirectSound buffers take PCM only: the
//   buffer is made in PCM of the decoded length, the sound layer locks a
//   working block of the compressed size (movable global memory), and the
//   unlock decodes that block into the DirectSound buffer;
// - lock/unlock of the whole buffer, play position, play once or looping,
//   status, volume, stop, release;
// - a buffer that has played to its end plays again from its start.
// Handles are numbers of this layer's own, never reused.
// Not implemented: pan, frequency, notifications.

#include <cstring>
#include <map>

#include "platform/ms_adpcm.h"
#include "platform/sound_output.h"

// Windows headers last: their macros (WAVE_FORMAT_PCM) would rename ours.
// clang-format off: windows.h first, as the others need its types.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on

namespace platform {
namespace {

struct Device {
  IDirectSound* sound = nullptr;
};

struct Buffer {
  SoundDeviceHandle device = 0;
  IDirectSoundBuffer* sound = nullptr;
  WaveFormat format;      // as asked for
  uint32_t size = 0;      // bytes as asked for
  bool decoded = false;   // MS-ADPCM asked for, PCM held
  uint32_t pcm_size = 0;  // bytes in the DirectSound buffer
  bool locked = false;
  HGLOBAL working = nullptr;  // the compressed bytes while locked (decoded buffers)
  void* lock_first = nullptr;
  DWORD lock_first_size = 0;
  void* lock_second = nullptr;
  DWORD lock_second_size = 0;
  bool started = false;  // played since the last rewind
};

struct Output {
  std::map<SoundDeviceHandle, Device> devices;
  std::map<SoundBufferHandle, Buffer> buffers;
  uint32_t next_handle = 0x30000;  // devices and buffers share the numbering
};

Output& TheOutput() {
  static Output output;
  return output;
}

Buffer* FindBuffer(SoundBufferHandle handle) {
  auto it = TheOutput().buffers.find(handle);
  return it == TheOutput().buffers.end() ? nullptr : &it->second;
}

void ReleaseBuffer(Buffer* b) {
  if (b->working) GlobalFree(b->working);
  b->working = nullptr;
  if (b->sound) b->sound->Release();
  b->sound = nullptr;
}

WAVEFORMATEX ToSystemFormat(const WaveFormat& f) {
  WAVEFORMATEX format = {};
  format.wFormatTag = f.format_tag;
  format.nChannels = f.channels;
  format.nSamplesPerSec = f.samples_per_second;
  format.nAvgBytesPerSec = f.average_bytes_per_second;
  format.nBlockAlign = f.block_align;
  format.wBitsPerSample = f.bits_per_sample;
  format.cbSize = 0;
  return format;
}

bool AdpcmAccepted(const WaveFormat& f) {
  return (f.channels == 1 || f.channels == 2) && f.bits_per_sample == 4 &&
         f.samples_per_second >= 100 && f.samples_per_second <= 200000 &&
         AdpcmSamplesPerBlock(f.block_align, f.channels) > 2;
}

// The PCM byte where a play from compressed byte `offset` starts.
uint32_t PcmOffset(const Buffer& b, uint32_t offset) {
  if (!b.decoded) return offset;
  const uint64_t frame = AdpcmFrameCount(b.format.block_align, b.format.channels, offset);
  const uint64_t bytes = frame * b.format.channels * 2;
  return static_cast<uint32_t>(bytes < b.pcm_size ? bytes : 0);
}

// Copies the decoded working block into the DirectSound buffer.
bool WriteDecoded(Buffer* b) {
  const uint8_t* compressed = static_cast<const uint8_t*>(GlobalLock(b->working));
  if (compressed == nullptr) return false;
  const auto samples = DecodeMsAdpcm(b->format, {compressed, b->size});
  GlobalUnlock(b->working);
  if (!samples) return false;
  void* first = nullptr;
  void* second = nullptr;
  DWORD first_size = 0, second_size = 0;
  if (b->sound->Lock(0, b->pcm_size, &first, &first_size, &second, &second_size,
                     DSBLOCK_ENTIREBUFFER) != DS_OK)
    return false;
  const uint32_t bytes = static_cast<uint32_t>(samples->size() * sizeof(int16_t));
  const uint32_t copied = bytes < first_size ? bytes : first_size;
  std::memcpy(first, samples->data(), copied);
  if (copied < first_size)
    std::memset(static_cast<uint8_t*>(first) + copied, 0, first_size - copied);
  return b->sound->Unlock(first, first_size, second, second_size) == DS_OK;
}

bool Playing(Buffer* b, bool* playing) {
  DWORD status = 0;
  if (b->sound->GetStatus(&status) != DS_OK) return false;
  *playing = (status & DSBSTATUS_PLAYING) != 0;
  return true;
}

}  // namespace

bool OpenSoundDevice(WindowHandle owner, SoundDeviceHandle* device) {
  *device = 0;
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(owner));
  if (owner == 0 || !IsWindow(window)) return false;
  IDirectSound* sound = nullptr;
  if (DirectSoundCreate(nullptr, &sound, nullptr) != DS_OK || sound == nullptr) return false;
  if (sound->SetCooperativeLevel(window, DSSCL_NORMAL) != DS_OK) {
    sound->Release();
    return false;
  }
  Output& out = TheOutput();
  *device = out.next_handle++;
  out.devices.emplace(*device, Device{.sound = sound});
  return true;
}

bool CloseSoundDevice(SoundDeviceHandle device) {
  Output& out = TheOutput();
  auto it = out.devices.find(device);
  if (it == out.devices.end()) return false;
  // Its buffers go with it, as they do with a released DirectSound object.
  for (auto b = out.buffers.begin(); b != out.buffers.end();) {
    if (b->second.device == device) {
      ReleaseBuffer(&b->second);
      b = out.buffers.erase(b);
    } else {
      ++b;
    }
  }
  it->second.sound->Release();
  out.devices.erase(it);
  return true;
}

bool CreateSoundBuffer(SoundDeviceHandle device, const WaveFormat& format, uint32_t size_bytes,
                       uint32_t capabilities, SoundBufferHandle* buffer) {
  *buffer = 0;
  Output& out = TheOutput();
  auto d = out.devices.find(device);
  if (d == out.devices.end() || size_bytes < 4 || size_bytes > 0x0FFFFFFF) return false;
  Buffer b;
  b.device = device;
  b.format = format;
  b.size = size_bytes;
  WAVEFORMATEX system_format = ToSystemFormat(format);
  uint32_t bytes = size_bytes;
  if (format.format_tag == WAVE_FORMAT_MS_ADPCM) {
    if (!AdpcmAccepted(format)) return false;
    const uint32_t frames = AdpcmFrameCount(format.block_align, format.channels, size_bytes);
    if (frames == 0) return false;
    b.decoded = true;
    system_format.wFormatTag = WAVE_FORMAT_PCM;
    system_format.wBitsPerSample = 16;
    system_format.nBlockAlign = static_cast<WORD>(format.channels * 2);
    system_format.nAvgBytesPerSec = format.samples_per_second * system_format.nBlockAlign;
    bytes = frames * system_format.nBlockAlign;
    b.working = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_bytes);
    if (b.working == nullptr) return false;
  }
  b.pcm_size = bytes;
  DSBUFFERDESC description = {};
  description.dwSize = sizeof description;
  // The capability bits are DirectSound's own values.
  description.dwFlags = capabilities & (DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN |
                                        DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS);
  description.dwBufferBytes = bytes;
  description.lpwfxFormat = &system_format;
  if (d->second.sound->CreateSoundBuffer(&description, &b.sound, nullptr) != DS_OK ||
      b.sound == nullptr) {
    b.sound = nullptr;
    ReleaseBuffer(&b);
    return false;
  }
  *buffer = out.next_handle++;
  out.buffers.emplace(*buffer, b);
  return true;
}

bool LockSoundBuffer(SoundBufferHandle buffer, std::span<uint8_t>* bytes) {
  Buffer* b = FindBuffer(buffer);
  if (b == nullptr || b->locked) return false;
  if (b->decoded) {
    void* block = GlobalLock(b->working);
    if (block == nullptr) return false;
    *bytes = {static_cast<uint8_t*>(block), b->size};
  } else {
    if (b->sound->Lock(0, b->size, &b->lock_first, &b->lock_first_size, &b->lock_second,
                       &b->lock_second_size, DSBLOCK_ENTIREBUFFER) != DS_OK)
      return false;
    *bytes = {static_cast<uint8_t*>(b->lock_first), b->lock_first_size};
  }
  b->locked = true;
  return true;
}

bool UnlockSoundBuffer(SoundBufferHandle buffer) {
  Buffer* b = FindBuffer(buffer);
  if (b == nullptr || !b->locked) return false;
  b->locked = false;
  if (b->decoded) {
    GlobalUnlock(b->working);
    return WriteDecoded(b);
  }
  return b->sound->Unlock(b->lock_first, b->lock_first_size, b->lock_second, b->lock_second_size) ==
         DS_OK;
}

bool SetSoundBufferPosition(SoundBufferHandle buffer, uint32_t byte_offset) {
  Buffer* b = FindBuffer(buffer);
  if (b == nullptr || byte_offset > b->size) return false;
  bool playing = false;
  if (!Playing(b, &playing)) return false;
  if (b->sound->SetCurrentPosition(PcmOffset(*b, byte_offset)) != DS_OK) return false;
  // A playing buffer plays on from there; a stopped one starts there next.
  if (!playing) b->started = false;
  return true;
}

bool PlaySoundBuffer(SoundBufferHandle buffer, bool loop) {
  Buffer* b = FindBuffer(buffer);
  if (b == nullptr || b->locked) return false;
  bool playing = false;
  if (!Playing(b, &playing)) return false;
  if (playing) return true;  // already playing: nothing changes
  // Played to its end: start again from the beginning.
  if (b->started && b->sound->SetCurrentPosition(0) != DS_OK) return false;
  if (b->sound->Play(0, 0, loop ? DSBPLAY_LOOPING : 0) != DS_OK) return false;
  b->started = true;
  return true;
}

bool StopSoundBuffer(SoundBufferHandle buffer) {
  Buffer* b = FindBuffer(buffer);
  if (b == nullptr) return false;
  if (b->sound->Stop() != DS_OK) return false;
  // As on the other outputs, a stopped buffer plays again from its start.
  b->started = false;
  return b->sound->SetCurrentPosition(0) == DS_OK;
}

bool IsSoundBufferPlaying(SoundBufferHandle buffer, bool* playing) {
  *playing = false;
  Buffer* b = FindBuffer(buffer);
  return b != nullptr && Playing(b, playing);
}

bool SetSoundBufferVolume(SoundBufferHandle buffer, int32_t volume) {
  Buffer* b = FindBuffer(buffer);
  if (b == nullptr || volume < SOUND_VOLUME_SILENT || volume > SOUND_VOLUME_FULL) return false;
  return b->sound->SetVolume(volume) == DS_OK;
}

bool DestroySoundBuffer(SoundBufferHandle buffer) {
  Buffer* b = FindBuffer(buffer);
  if (b == nullptr) return false;
  ReleaseBuffer(b);
  TheOutput().buffers.erase(buffer);
  return true;
}

}  // namespace platform

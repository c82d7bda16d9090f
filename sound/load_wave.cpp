// LoadWave: a WAVE resource of the module into a new sound buffer.
#include <cstring>
#include <memory>
#include <new>
#include <span>

#include "platform/resources.h"
#include "platform/riff_reader.h"
#include "platform/wave_format.h"
#include "platform/working_block.h"
#include "sound/sound.h"
#include "sound/sound_switch.h"

namespace {

// A plain PCM format chunk holds 16 bytes; the extra-size field is then 0.
constexpr uint32_t kShortestFormatChunk = 16;

// Capabilities of every wave buffer: volume, pan and frequency control,
// audible while the host's window is not in front.
constexpr uint32_t kWaveBufferCapabilities =
    platform::SOUND_CONTROL_VOLUME | platform::SOUND_CONTROL_PAN |
    platform::SOUND_CONTROL_FREQUENCY | platform::SOUND_GLOBAL_FOCUS;

struct WaveData {
  platform::WaveFormat format;
  std::unique_ptr<platform::WorkingBlock> samples;  // movable global memory on Windows
  uint32_t size = 0;
};

// Steps 2 to 4: resource, RIFF structure, format, data into a working block.
bool ReadWaveResource(uint16_t wave_id, uint32_t module_handle, WaveData* wave) {
  const platform::ModuleResource* resource =
      platform::FindModuleResource(module_handle, platform::RESOURCE_TYPE_WAVE, wave_id);
  if (resource == nullptr) return false;
  platform::RiffReader reader(platform::ResourceBytes(resource));

  platform::RiffChunk riff, fmt, data;
  if (!reader.DescendRiff(&riff, platform::FourCC("WAVE"))) return false;
  if (!reader.DescendChunk(&fmt, riff, platform::FourCC("fmt "))) return false;
  if (fmt.size < kShortestFormatChunk) return false;
  uint8_t format_bytes[platform::WAVE_FORMAT_BYTES] = {};
  const uint32_t format_size = fmt.size < sizeof format_bytes ? fmt.size : sizeof format_bytes;
  if (!reader.Read(fmt, format_bytes, format_size)) return false;
  wave->format = platform::ReadWaveFormat(format_bytes);
  reader.Ascend(fmt);

  if (!reader.DescendChunk(&data, riff, platform::FourCC("data")) || data.size == 0) return false;
  wave->samples.reset(new (std::nothrow) platform::WorkingBlock(data.size));
  if (!wave->samples || wave->samples->data() == nullptr ||
      !reader.Read(data, wave->samples->data(), data.size))
    return false;
  wave->size = data.size;
  return true;
}

// Steps 5 and 6: a buffer on the device holding the data, at position 0.
bool CopyIntoBuffer(const WaveData& wave, SoundBuffer buffer) {
  std::span<uint8_t> bytes;
  if (!platform::LockSoundBuffer(buffer, &bytes)) return false;
  if (bytes.size() != wave.size) return false;
  std::memcpy(bytes.data(), wave.samples->data(), wave.size);
  return platform::UnlockSoundBuffer(buffer) && platform::SetSoundBufferPosition(buffer, 0);
}

bool FillBuffer(SoundDevice device, const WaveData& wave, SoundBuffer* buffer) {
  if (!platform::CreateSoundBuffer(device, wave.format, wave.size, kWaveBufferCapabilities, buffer))
    return false;
  if (CopyIntoBuffer(wave, *buffer)) return true;
  // The half-made buffer is not kept.
  platform::DestroySoundBuffer(*buffer);
  *buffer = 0;
  return false;
}

}  // namespace

uint32_t LoadWave(SoundDevice device, SoundBuffer* buffer, uint16_t wave_id,
                  uint32_t module_handle) {
  if (!SoundAvailable()) return 0;
  *buffer = 0;
  WaveData wave;
  if (!ReadWaveResource(wave_id, module_handle, &wave) || !FillBuffer(device, wave, buffer)) {
    *buffer = 0;
    SwitchSoundOff();
    return 0;
  }
  return wave.size;
}

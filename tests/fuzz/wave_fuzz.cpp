// RIFF/wave reading over memory and the MS-ADPCM decoder: the chunks of a
// wave file as the sound layer walks them, then its data decoded.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ms_adpcm.h"
#include "platform/riff_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::RiffReader reader(std::span<const uint8_t>(data, size));
  platform::RiffChunk riff, chunk;
  if (!reader.DescendRiff(&riff, platform::FourCC("WAVE"))) return 0;
  if (!reader.DescendChunk(&chunk, riff, platform::FourCC("fmt "))) return 0;
  uint8_t bytes[18] = {};
  if (!reader.Read(chunk, bytes, chunk.size < 18 ? chunk.size : 18)) return 0;
  platform::WaveFormat format = platform::ReadWaveFormat(bytes);
  reader.Ascend(chunk);
  uint32_t frames = UINT32_MAX;
  if (reader.DescendChunk(&chunk, riff, platform::FourCC("fact"))) {
    uint8_t n[4] = {};
    if (reader.Read(chunk, n, 4)) frames = n[0] | n[1] << 8 | n[2] << 16 | uint32_t(n[3]) << 24;
    reader.Ascend(chunk);
  }
  if (!reader.DescendChunk(&chunk, riff, platform::FourCC("data"))) return 0;
  if (chunk.size > (1u << 20)) return 0;
  std::vector<uint8_t> samples(chunk.size);
  if (!reader.Read(chunk, samples.data(), chunk.size)) return 0;
  // Any format is tried as MS-ADPCM too, so the decoder sees every block shape.
  format.format_tag = platform::WAVE_FORMAT_MS_ADPCM;
  format.bits_per_sample = 4;
  if (const auto decoded =
          platform::DecodeMsAdpcm(format, samples, platform::kStandardAdpcmCoefficients, frames)) {
    if (decoded->size() > size_t{frames} * format.channels) __builtin_trap();
  }
  return 0;
}

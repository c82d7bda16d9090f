/*
 * Turns a wave resource of the module into a 16-bit PCM wave file held in memory. ModuleWaveFile
 * reads the format and data chunks, brings the samples to one 16-bit vector whatever their coding,
 * and writes a new 44-byte header before them. WaveNumberOf gets the resource number out of a
 * source label. Both report failure as an empty optional.
 */
#include "host/server/wave_files.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/ms_adpcm.h"
#include "platform/resources.h"
#include "platform/riff_reader.h"
#include "platform/wave_format.h"

namespace host::server {
namespace {

void PutU16(std::string& out, uint32_t value) {
  out.push_back(char(value & 0xff));
  out.push_back(char((value >> 8) & 0xff));
}
void PutU32(std::string& out, uint32_t value) {
  PutU16(out, value & 0xffff);
  PutU16(out, value >> 16);
}

}  // namespace

std::optional<uint16_t> WaveNumberOf(const std::string& source) {
  constexpr std::string_view kPrefix = "WAVE ";
  if (source.rfind(kPrefix, 0) != 0 || source.size() == kPrefix.size()) return std::nullopt;
  uint16_t number = 0;
  const char* begin = source.data() + kPrefix.size();
  const char* end = source.data() + source.size();
  const auto [stop, error] = std::from_chars(begin, end, number);
  // The number must fill the rest of the label and fit 16 bits, so "WAVE 30x" and "WAVE 70000"
  // give none.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::optional<std::string> ModuleWaveFile(platform::ModuleHandle module, uint16_t number) {
  const platform::ModuleResource* resource =
      platform::FindModuleResource(module, platform::RESOURCE_TYPE_WAVE, number);
  if (resource == nullptr) return std::nullopt;
  platform::RiffReader riff(platform::ResourceBytes(resource));
  platform::RiffChunk form, format_chunk, data_chunk;
  if (!riff.DescendRiff(&form, platform::FourCC("WAVE")) ||
      !riff.DescendChunk(&format_chunk, form, platform::FourCC("fmt ")))
    return std::nullopt;
  std::vector<uint8_t> format_bytes(riff.Remaining(format_chunk));
  riff.Read(format_chunk, format_bytes.data(), uint32_t(format_bytes.size()));
  const platform::WaveFormat format = platform::ReadWaveFormat(format_bytes);
  riff.Ascend(format_chunk);
  if (!riff.DescendChunk(&data_chunk, form, platform::FourCC("data"))) return std::nullopt;
  std::vector<uint8_t> data(riff.Remaining(data_chunk));
  riff.Read(data_chunk, data.data(), uint32_t(data.size()));

  std::vector<int16_t> samples;
  if (format.format_tag == platform::WAVE_FORMAT_PCM && format.bits_per_sample == 16) {
    // An odd last byte is dropped: 5 bytes make 2 samples, and the copy below takes just 4.
    samples.resize(data.size() / 2);
    std::memcpy(samples.data(), data.data(), samples.size() * 2);
  } else if (format.format_tag == platform::WAVE_FORMAT_PCM && format.bits_per_sample == 8) {
    // 8-bit samples are unsigned with silence at 128, so 128 becomes 0, 0 becomes -32768 and 255
    // becomes 32512.
    for (uint8_t byte : data) samples.push_back(int16_t((int(byte) - 128) * 256));
  } else if (format.format_tag == platform::WAVE_FORMAT_MS_ADPCM) {
    // A failed decode leaves samples empty, as an unknown format does; the test below turns both
    // into none.
    if (auto pcm = platform::DecodeMsAdpcm(format, data)) samples = std::move(*pcm);
  }
  const uint32_t channels = format.channels;
  const uint32_t rate = format.samples_per_second;
  // Zero channels must be ruled out before the modulo below. The limits also keep the byte rate
  // within 32 bits: at most 384000 * 8 * 2 = 6144000.
  if (samples.empty() || channels == 0 || channels > 8 || rate < 1000 || rate > 384000)
    return std::nullopt;
  // Drops an incomplete last frame: 7 samples in stereo become 6.
  samples.resize(samples.size() - samples.size() % channels);

  const uint32_t data_bytes = uint32_t(samples.size() * 2);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte chunk header, so it is the 44 header bytes less 8,
  // plus the data.
  PutU32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);
  PutU16(out, channels * 2);
  PutU16(out, 16);
  out += "data";
  PutU32(out, data_bytes);
  for (int16_t sample : samples) PutU16(out, uint16_t(sample));
  return out;
}

}  // namespace host::server

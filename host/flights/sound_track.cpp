/*
 * Renders recorded sound plays into one mono 16-bit track and writes it as a WAV file. Mix gets
 * each play's wave from Decoded, which reads it out of the module's resources and caches the
 * result, then resamples it to the track's rate and adds it to a floating-point sum that is
 * limited to 16 bits at the end. WriteWav saves the samples Mix leaves behind, so Mix has to run
 * first.
 */
#include "host/flights/sound_track.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/ms_adpcm.h"
#include "platform/resources.h"
#include "platform/riff_reader.h"
#include "platform/wave_format.h"

namespace host::flights {
namespace {

// The wave resource number of "WAVE 2200".
std::optional<uint16_t> WaveNumber(const std::string& source) {
  // Nothing may follow the number, and it must fit 16 bits: "WAVE 2200x" and "WAVE 70000" both
  // give none.
  constexpr std::string_view kPrefix = "WAVE ";
  if (source.rfind(kPrefix, 0) != 0) return std::nullopt;
  uint16_t number = 0;
  const char* begin = source.data() + kPrefix.size();
  const char* end = source.data() + source.size();
  const auto [stop, error] = std::from_chars(begin, end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// Writes the low byte first whatever the machine's own order, as RIFF files require; PutU32 builds
// on it, low half first.
void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  PutU16(out, uint16_t(value));
  PutU16(out, uint16_t(value >> 16));
}

}  // namespace

// Failures are cached too, as an empty entry, so a wave that cannot be found or decoded is tried
// only once and gives null from then on.
const SoundTrack::Wave* SoundTrack::Decoded(const std::string& source) {
  auto found = waves_.find(source);
  if (found != waves_.end()) return found->second ? &*found->second : nullptr;
  std::optional<Wave> wave;
  const std::optional<uint16_t> number = WaveNumber(source);
  const platform::ModuleResource* resource =
      number ? platform::FindModuleResource(module_, platform::RESOURCE_TYPE_WAVE, *number)
             : nullptr;
  if (resource != nullptr) {
    platform::RiffReader riff(platform::ResourceBytes(resource));
    platform::RiffChunk form, format_chunk, data_chunk;
    if (riff.DescendRiff(&form, platform::FourCC("WAVE")) &&
        riff.DescendChunk(&format_chunk, form, platform::FourCC("fmt "))) {
      std::vector<uint8_t> format_bytes(riff.Remaining(format_chunk));
      riff.Read(format_chunk, format_bytes.data(), uint32_t(format_bytes.size()));
      const platform::WaveFormat format = platform::ReadWaveFormat(format_bytes);
      riff.Ascend(format_chunk);
      if (riff.DescendChunk(&data_chunk, form, platform::FourCC("data"))) {
        std::vector<uint8_t> data(riff.Remaining(data_chunk));
        riff.Read(data_chunk, data.data(), uint32_t(data.size()));
        Wave decoded{.rate = format.samples_per_second, .channels = format.channels};
        if (format.format_tag == platform::WAVE_FORMAT_PCM && format.bits_per_sample == 16) {
          // An odd last byte is dropped, and the copy length comes from the resized samples, so it
          // stays within both buffers.
          decoded.samples.resize(data.size() / 2);
          std::memcpy(decoded.samples.data(), data.data(), decoded.samples.size() * 2);
        } else if (format.format_tag == platform::WAVE_FORMAT_PCM && format.bits_per_sample == 8) {
          // 8-bit PCM is unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
          // becomes 32512.
          for (uint8_t byte : data) decoded.samples.push_back(int16_t((int(byte) - 128) * 256));
        } else if (format.format_tag == platform::WAVE_FORMAT_MS_ADPCM) {
          if (auto pcm = platform::DecodeMsAdpcm(format, data)) decoded.samples = std::move(*pcm);
        }
        // A format handled by none of the branches leaves samples empty and ends up here as
        // undecodable. Mix divides by the channel count, so a zero must not get through.
        if (decoded.rate > 0 && decoded.channels > 0 && !decoded.samples.empty())
          wave = std::move(decoded);
      }
    }
  }
  auto [it, inserted] = waves_.emplace(source, std::move(wave));
  return it->second ? &*it->second : nullptr;
}

void SoundTrack::Mix(const std::vector<platform::SoundPlayRecord>& plays, uint64_t length_us) {
  // Multiplying before dividing keeps parts of a second; the other order would cut the length to
  // whole seconds.
  const size_t length = size_t(length_us * kTrackRate / 1'000'000);
  // Overlapping plays may add up beyond the 16-bit range, so the sum is kept in floats until the
  // end.
  std::vector<float> mix(length, 0.0f);
  for (const platform::SoundPlayRecord& play : plays) {
    const Wave* wave = Decoded(play.source);
    if (wave == nullptr) {
      ++skipped_;
      continue;
    }
    const size_t frames = wave->samples.size() / wave->channels;
    // Volume is in hundredths of a decibel, with 0 as full level: -600 is -6 dB, a gain of about
    // 0.5. Values above 0 are clamped, so a play is never amplified.
    const double gain = std::pow(10.0, std::clamp(play.volume, -10000, 0) / 2000.0);
    const double step = double(wave->rate) / kTrackRate;  // source frames per track sample
    const size_t start = size_t(play.start_us * kTrackRate / 1'000'000);
    // A loop fills the rest of the track. Otherwise the shorter of the recorded frames and the
    // wave's own is divided by step to give track samples: 1000 frames at step 0.5 last 2000
    // samples. A play that starts past the track's end adds nothing.
    const size_t end =
        play.loop
            ? length
            : std::min(length, start + size_t(std::min<uint64_t>(play.frames, frames) / step));
    for (size_t i = start; i < end; ++i) {
      // The position is worked out afresh from i - start, so rounding errors do not pile up as
      // they would by adding step each time. The fraction is cut, with no interpolation. A play
      // that begins at a later start_frame can run out of wave before end, hence the break below.
      size_t frame = play.start_frame + size_t(double(i - start) * step);
      if (play.loop) frame %= frames;
      if (frame >= frames) break;
      float sample = 0;
      // Frames are interleaved, and averaging their channels gives mono: 100 and 300 become 200.
      for (uint16_t c = 0; c < wave->channels; ++c)
        sample += wave->samples[frame * wave->channels + c];
      mix[i] += float(gain * sample / wave->channels);
    }
  }
  samples_.resize(length);
  // The clamp must come before the cast, since converting a float outside int16_t's range is
  // undefined; overly loud passages flatten at the limits.
  for (size_t i = 0; i < length; ++i)
    samples_[i] = int16_t(std::clamp(mix[i], -32768.0f, 32767.0f));
}

bool SoundTrack::WriteWav(const std::string& path, std::string* error) const {
  std::vector<uint8_t> file;
  const uint32_t data_bytes = uint32_t(samples_.size() * 2);
  file.insert(file.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
  // the data chunk's header, then the samples.
  PutU32(file, 36 + data_bytes);
  file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(file, 16);
  PutU16(file, 1);  // PCM
  PutU16(file, 1);  // mono
  PutU32(file, kTrackRate);
  // A mono 16-bit frame is two bytes, so the byte rate is twice the sample rate and the block size
  // below is 2.
  PutU32(file, kTrackRate * 2);
  PutU16(file, 2);
  PutU16(file, 16);
  file.insert(file.end(), {'d', 'a', 't', 'a'});
  PutU32(file, data_bytes);
  for (int16_t sample : samples_) PutU16(file, uint16_t(sample));
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // The file is closed even after a short write. fclose flushes what is still buffered, so a full
  // disk may show only here, and success needs both results.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) *error = path + ": " + std::strerror(errno);
  return written && closed;
}

}  // namespace host::flights

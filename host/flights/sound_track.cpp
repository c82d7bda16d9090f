/*
 * Turns recorded plays into mono 16-bit samples: Add decodes a play's wave on its first use and
 * queues it in track samples, and MixUntil sums the queued plays over the stretch since its last
 * call. Queued plays point into the wave cache, so its entries must stay in place as long as the
 * track does.
 */
#include "host/flights/sound_track.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/ms_adpcm.h"
#include "platform/resources.h"
#include "platform/riff_reader.h"
#include "platform/wave_format.h"

namespace host::flights {
namespace {

// The wave resource number of "WAVE 2200".
std::optional<uint16_t> WaveNumber(const std::string& source) {
  // The rest of the name must be one number that fits 16 bits: "WAVE 2200" gives 2200, while "WAVE
  // 22a" and "WAVE 70000" give none.
  constexpr std::string_view kPrefix = "WAVE ";
  if (source.rfind(kPrefix, 0) != 0) return std::nullopt;
  uint16_t number = 0;
  const char* begin = source.data() + kPrefix.size();
  const char* end = source.data() + source.size();
  const auto [stop, error] = std::from_chars(begin, end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace

// A failure is cached too, as an empty optional, so a bad source is looked up and decoded just
// once. The pointer stays good as more waves come in, since std::map does not move its elements.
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
          decoded.samples.resize(data.size() / 2);
          std::memcpy(decoded.samples.data(), data.data(), decoded.samples.size() * 2);
        } else if (format.format_tag == platform::WAVE_FORMAT_PCM && format.bits_per_sample == 8) {
          // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
          // 32512.
          for (uint8_t byte : data) decoded.samples.push_back(int16_t((int(byte) - 128) * 256));
        } else if (format.format_tag == platform::WAVE_FORMAT_MS_ADPCM) {
          if (auto pcm = platform::DecodeMsAdpcm(format, data)) decoded.samples = std::move(*pcm);
        }
        if (decoded.rate > 0 && decoded.channels > 0 && !decoded.samples.empty())
          wave = std::move(decoded);
      }
    }
  }
  auto [it, inserted] = waves_.emplace(source, std::move(wave));
  return it->second ? &*it->second : nullptr;
}

void SoundTrack::Add(const platform::SoundPlayRecord& play) {
  const Wave* wave = Decoded(play.source);
  if (wave == nullptr) {
    ++skipped_;
    return;
  }
  const size_t frames = wave->samples.size() / wave->channels;
  const double step = double(wave->rate) / kTrackRate;
  const size_t start = size_t(play.start_us * kTrackRate / 1'000'000);
  // With 11025 frames at 11025 Hz the step is 0.5, so the play lasts 22050 track samples. Volume
  // is in hundredths of a decibel: -2000 gives a gain of 0.1, and 0 or above gives 1.
  sounding_.push_back({
      .wave = wave,
      .start = start,
      .end = play.loop ? SIZE_MAX : start + size_t(std::min<uint64_t>(play.frames, frames) / step),
      .start_frame = play.start_frame,
      .gain = std::pow(10.0, std::clamp(play.volume, -10000, 0) / 2000.0),
      .step = step,
      .loop = play.loop,
  });
}

std::vector<int16_t> SoundTrack::MixUntil(uint64_t until_us) {
  // Counted from the clock's zero rather than per call, so rounding does not add up: 33333 us ends
  // at sample 734 and 66666 us at 1469.
  const size_t until = size_t(until_us * kTrackRate / 1'000'000);
  if (until <= mixed_) return {};
  std::vector<float> mix(until - mixed_, 0.0f);
  for (const Sounding& play : sounding_) {
    const Wave& wave = *play.wave;
    const size_t frames = wave.samples.size() / wave.channels;
    // The source frame is worked out from the play's own start, so a play cut by the end of one
    // call goes on at the right frame in the next.
    for (size_t i = std::max(play.start, mixed_); i < std::min(play.end, until); ++i) {
      size_t frame = play.start_frame + size_t(double(i - play.start) * play.step);
      if (play.loop) frame %= frames;
      // A play with a later start_frame can run out of wave before its computed end.
      if (frame >= frames) break;
      float sample = 0;
      for (uint16_t c = 0; c < wave.channels; ++c)
        sample += wave.samples[frame * wave.channels + c];
      mix[i - mixed_] += float(play.gain * sample / wave.channels);
    }
  }
  std::erase_if(sounding_, [until](const Sounding& play) { return play.end <= until; });
  mixed_ = until;
  std::vector<int16_t> samples(mix.size());
  // Clipped only after summing, so loud plays that overlap flatten at the limits instead of
  // wrapping round.
  for (size_t i = 0; i < mix.size(); ++i)
    samples[i] = int16_t(std::clamp(mix[i], -32768.0f, 32767.0f));
  return samples;
}

}  // namespace host::flights

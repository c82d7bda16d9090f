/*
 * Turns MS-ADPCM blocks into interleaved 16-bit samples. Each block restarts the per-channel state
 * from its own header, emits the two samples stored there, then runs every nibble through a
 * predictor whose output feeds the next prediction. The frame counts come from the same block
 * arithmetic and cap what the decoder emits.
 */
#include "platform/ms_adpcm.h"

#include <algorithm>
#include <climits>

namespace platform {
namespace {

struct ChannelState {
  AdpcmCoefficients coefficients;
  int32_t step;
  int32_t newer;  // the last sample
  int32_t older;  // the one before
};

int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

int16_t Signed16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

// Predicts from the last two samples, adds the signed nibble times the step, then adapts the step
// for the next call. With coefficients 512 and -256, newer 100, older 80, step 16 and nibble 15
// (-1), it predicts 120 and returns 104; the step would fall to 14 and is held at 16.
int16_t DecodeNibble(ChannelState* s, uint8_t nibble) {
  const int32_t signed_nibble = nibble >= 8 ? nibble - 16 : nibble;
  const int32_t predicted =
      (s->newer * s->coefficients.first + s->older * s->coefficients.second) >> 8;
  const int16_t sample = Clamp16(predicted + signed_nibble * s->step);
  s->older = s->newer;
  s->newer = sample;
  // The step grows by up to 3x a nibble: kept where the next adaptation
  // (768 x step) and the next delta (8 x step) still fit an int, as the
  // format's common decoders keep it.
  s->step = std::clamp<int32_t>((kAdpcmAdaptation[nibble] * s->step) >> 8, 16, INT_MAX / 768);
  return sample;
}

}  // namespace

uint32_t AdpcmSamplesPerBlock(uint16_t block_align, uint16_t channels) {
  // Seven header bytes per channel: one predictor index, two of step, four of samples. A mono
  // block of 256 bytes gives 2 + 249 * 2 = 500 frames.
  if (channels == 0 || block_align < 7u * channels) return 0;
  return 2 + (block_align - 7u * channels) * 2 / channels;
}

uint32_t AdpcmFrameCount(uint16_t block_align, uint16_t channels, uint32_t data_bytes) {
  const uint32_t per_block = AdpcmSamplesPerBlock(block_align, channels);
  // Also keeps a zero block_align from reaching the division.
  if (per_block == 0) return 0;
  const uint32_t full = data_bytes / block_align;
  const uint32_t rest = data_bytes % block_align;
  // A remainder too short for a header adds nothing. Mono, 256-byte blocks, 600 bytes: 2 * 500 +
  // 164 = 1164 frames.
  return full * per_block + AdpcmSamplesPerBlock(static_cast<uint16_t>(rest), channels);
}

std::optional<std::vector<int16_t>> DecodeMsAdpcm(const WaveFormat& format,
                                                  std::span<const uint8_t> data,
                                                  std::span<const AdpcmCoefficients> coefficients,
                                                  uint32_t max_frames) {
  const uint16_t channels = format.channels;
  // The channel limit also keeps indexes within state[2] below.
  if (format.format_tag != WAVE_FORMAT_MS_ADPCM || format.bits_per_sample != 4 ||
      (channels != 1 && channels != 2) || AdpcmSamplesPerBlock(format.block_align, channels) == 0)
    return std::nullopt;

  const uint32_t frames = std::min(max_frames, AdpcmFrameCount(format.block_align, channels,
                                                               static_cast<uint32_t>(data.size())));
  std::vector<int16_t> out;
  out.reserve(size_t{frames} * channels);
  for (size_t block_at = 0; block_at < data.size() && out.size() < size_t{frames} * channels;
       block_at += format.block_align) {
    const size_t block_bytes = std::min<size_t>(format.block_align, data.size() - block_at);
    if (block_bytes < 7u * channels) break;
    const uint8_t* block = data.data() + block_at;
    // Header, channel-interleaved field by field: predictor indexes, steps,
    // newer samples, older samples.
    ChannelState state[2];
    for (uint16_t c = 0; c < channels; ++c) {
      const uint8_t predictor = block[c];
      // The index comes from the data; a bad one fails the whole decode, dropping blocks already
      // done.
      if (predictor >= coefficients.size()) return std::nullopt;
      // In stereo the steps sit at bytes 2 and 4, the newer samples at 6 and 8, the older at 10
      // and 12, and nibbles start at 14.
      state[c] = ChannelState{.coefficients = coefficients[predictor],
                              .step = Signed16(block + channels + 2 * c),
                              .newer = Signed16(block + 3 * channels + 2 * c),
                              .older = Signed16(block + 5 * channels + 2 * c)};
    }
    auto emit = [&](int16_t sample) {
      // The cap can fall inside a block; samples past it are decoded but dropped.
      if (out.size() < size_t{frames} * channels) out.push_back(sample);
    };
    // The older sample comes first in time, though the header stores it last.
    for (uint16_t c = 0; c < channels; ++c) emit(static_cast<int16_t>(state[c].older));
    for (uint16_t c = 0; c < channels; ++c) emit(static_cast<int16_t>(state[c].newer));
    // Nibbles, high one first, alternating channels in stereo.
    size_t nibble_index = 0;
    for (size_t i = 7u * channels; i < block_bytes; ++i) {
      for (const uint8_t nibble :
           {static_cast<uint8_t>(block[i] >> 4), static_cast<uint8_t>(block[i] & 0xF)}) {
        // In stereo the high nibble goes to channel 0 and the low to channel 1; in mono both go to
        // channel 0.
        emit(DecodeNibble(&state[nibble_index % channels], nibble));
        ++nibble_index;
      }
    }
  }
  return out;
}

}  // namespace platform

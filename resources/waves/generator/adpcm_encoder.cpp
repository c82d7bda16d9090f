/*
 * Encodes 16-bit samples block by block. For each channel of a block it tries a grid of predictors
 * and starting steps, keeps the pair with the least squared error, writes those starting values as
 * the header, and then encodes the samples again for output. Trial and output share one sample
 * encoder, so the error measured is that of the data written.
 */
#include "resources/waves/generator/adpcm_encoder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ms_adpcm.h"

namespace waves {
namespace {

struct Channel {
  int predictor = 0;
  int32_t step = 16;
  int32_t newer = 0;
  int32_t older = 0;
};

// Encodes one sample as the decoder will rebuild it; returns the nibble.
uint8_t EncodeSample(Channel* c, int32_t sample) {
  const auto& k = platform::kStandardAdpcmCoefficients[static_cast<size_t>(c->predictor)];
  // The coefficients are fixed point with 256 as 1.0, hence the shift by 8.
  const int32_t predicted = (c->newer * k.first + c->older * k.second) >> 8;
  const int32_t error = sample - predicted;
  // Rounds to nearest, halves away from zero: with step 16, an error of 40 gives 48 / 16 = 3 and
  // -40 gives -3, stored as nibble 13. The step never falls below 16, so the division is always
  // defined.
  const int32_t rounded = (error >= 0 ? error + c->step / 2 : error - c->step / 2) / c->step;
  const int32_t code = std::clamp(rounded, -8, 7);
  const int32_t rebuilt = std::clamp(predicted + code * c->step, -32768, 32767);
  const uint8_t nibble = static_cast<uint8_t>(code & 0xF);
  c->older = c->newer;
  // Keeps the rebuilt value, not the input, so the next prediction starts from what a decoder has
  // and errors do not drift apart.
  c->newer = rebuilt;
  c->step = std::max<int32_t>(16, (platform::kAdpcmAdaptation[nibble] * c->step) >> 8);
  return nibble;
}

// Squared error of one channel's block encoded from `start`.
int64_t TrialError(Channel start, const std::vector<int32_t>& samples) {
  // Starts at sample 2 because the first two are stored exactly in the header. `start` is a copy,
  // so the caller's trial keeps its starting values.
  int64_t total = 0;
  for (size_t i = 2; i < samples.size(); ++i) {
    EncodeSample(&start, samples[i]);
    const int64_t d = start.newer - samples[i];
    total += d * d;
  }
  return total;
}

}  // namespace

std::vector<uint8_t> EncodeMsAdpcm(const std::vector<int16_t>& samples, uint16_t channels,
                                   uint16_t block_align) {
  const uint32_t per_block = platform::AdpcmSamplesPerBlock(block_align, channels);
  const size_t frames = samples.size() / channels;
  // Rounds up: with 1012 frames per block, 1013 frames need two blocks, and empty input gives
  // none.
  const size_t blocks = (frames + per_block - 1) / per_block;
  std::vector<uint8_t> out;
  for (size_t b = 0; b < blocks; ++b) {
    // This block's samples per channel, silence past the end.
    std::vector<int32_t> lane[2];
    for (uint16_t c = 0; c < channels; ++c) {
      for (uint32_t i = 0; i < per_block; ++i) {
        const size_t frame = b * per_block + i;
        lane[c].push_back(frame < frames ? samples[frame * channels + c] : 0);
      }
    }
    // Two slots, as for lane, so channels must be 1 or 2.
    Channel state[2];
    for (uint16_t c = 0; c < channels; ++c) {
      int64_t best = INT64_MAX;
      for (int predictor = 0; predictor < 7; ++predictor) {
        for (int32_t step = 16; step <= 4096; step *= 2) {
          const Channel trial{
              .predictor = predictor, .step = step, .newer = lane[c][1], .older = lane[c][0]};
          const int64_t error = TrialError(trial, lane[c]);
          // Strictly less, so a tie keeps the earlier, lower predictor and step; pure silence gets
          // predictor 0 and step 16.
          if (error < best) {
            best = error;
            state[c] = trial;
          }
        }
      }
    }
    // Header: predictors, steps, newer samples, older samples, channel by channel.
    auto put16 = [&](int32_t v) {
      out.push_back(static_cast<uint8_t>(v & 0xFF));
      out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    // The header must go out before the nibble loop, which advances state.
    for (uint16_t c = 0; c < channels; ++c) out.push_back(static_cast<uint8_t>(state[c].predictor));
    for (uint16_t c = 0; c < channels; ++c) put16(state[c].step);
    for (uint16_t c = 0; c < channels; ++c) put16(state[c].newer);
    for (uint16_t c = 0; c < channels; ++c) put16(state[c].older);
    // Nibbles, high first, channels alternating.
    bool high = true;
    for (uint32_t i = 2; i < per_block; ++i) {
      for (uint16_t c = 0; c < channels; ++c) {
        const uint8_t nibble = EncodeSample(&state[c], lane[c][i]);
        if (high) {
          out.push_back(static_cast<uint8_t>(nibble << 4));
        } else {
          // Codes 3 and -3 in turn become 0x30, then 0x3D. Stereo puts left high and right low;
          // mono pairs successive samples.
          out.back() |= nibble;
        }
        high = !high;
      }
    }
  }
  return out;
}

}  // namespace waves

// Microsoft ADPCM (format tag 2): 4-bit samples in blocks, each block
// starting with, per channel, a predictor index, a step and two whole
// samples. Decoding to 16-bit PCM, interleaved.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/wave_format.h"

namespace platform {

struct AdpcmCoefficients {
  int16_t first;
  int16_t second;
};

// The seven predictor pairs every MS-ADPCM file carries.
inline constexpr std::array<AdpcmCoefficients, 7> kStandardAdpcmCoefficients = {
    {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};

// How the step adapts after each nibble (indexed by the nibble).
inline constexpr std::array<int16_t, 16> kAdpcmAdaptation = {
    230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

// Sample frames in a full block: two whole samples in the header, then two
// nibbles per byte shared out among the channels.
uint32_t AdpcmSamplesPerBlock(uint16_t block_align, uint16_t channels);

// Sample frames that `data_bytes` of blocks hold (a last, shorter block
// holds what its bytes give).
uint32_t AdpcmFrameCount(uint16_t block_align, uint16_t channels, uint32_t data_bytes);

// Decodes the blocks to interleaved 16-bit samples, at most `max_frames`
// frames (a "fact" chunk's sample count); null for a format that is not
// mono or stereo 4-bit MS-ADPCM with room for the block headers, or a block
// naming a predictor outside `coefficients`.
std::optional<std::vector<int16_t>> DecodeMsAdpcm(
    const WaveFormat& format, std::span<const uint8_t> data,
    std::span<const AdpcmCoefficients> coefficients = kStandardAdpcmCoefficients,
    uint32_t max_frames = UINT32_MAX);

}  // namespace platform

// Microsoft ADPCM encoding, for the rotary click: each block picks, per
// channel, the predictor and starting step that follow the samples best.
#pragma once

#include <cstdint>
#include <vector>

namespace waves {

// Encodes interleaved 16-bit samples into blocks of `block_align` bytes;
// frames past the end of the input are silence, and the last block is
// always whole.
std::vector<uint8_t> EncodeMsAdpcm(const std::vector<int16_t>& samples, uint16_t channels,
                                   uint16_t block_align);

}  // namespace waves

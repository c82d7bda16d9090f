// The two click wave files, byte for byte.
#pragma once

#include <cstdint>
#include <vector>

namespace waves {

// Wave 10: RIFF WAVE, 16-byte PCM format (mono, 22050 Hz, 16-bit), data of
// exactly 3828 bytes.
std::vector<uint8_t> SwitchClickFile();

// Wave 30: RIFF WAVE, 50-byte MS-ADPCM format (stereo, 22050 Hz, 4-bit,
// blocks of 1024 bytes holding 1012 frames, the seven standard predictor
// pairs), a fact chunk of 679 frames, one block of data (1024 bytes).
std::vector<uint8_t> RotaryClickFile();

}  // namespace waves

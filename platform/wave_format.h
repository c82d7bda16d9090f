// The 18-byte wave format (WAVEFORMATEX) that a wave's "fmt " chunk starts
// with, and what follows from it.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace platform {

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;
inline constexpr uint16_t WAVE_FORMAT_MS_ADPCM = 2;

struct WaveFormat {
  uint16_t format_tag = 0;
  uint16_t channels = 0;
  uint32_t samples_per_second = 0;
  uint32_t average_bytes_per_second = 0;
  uint16_t block_align = 0;
  uint16_t bits_per_sample = 0;
  uint16_t extra_size = 0;  // bytes of format-specific data after these 18
};

inline constexpr uint32_t WAVE_FORMAT_BYTES = 18;

// The format from the first 18 bytes of a "fmt " chunk (missing bytes read
// as zero: a plain PCM format chunk has 16).
inline WaveFormat ReadWaveFormat(std::span<const uint8_t> bytes) {
  uint8_t raw[WAVE_FORMAT_BYTES] = {};
  std::memcpy(raw, bytes.data(),
              bytes.size() < WAVE_FORMAT_BYTES ? bytes.size() : WAVE_FORMAT_BYTES);
  auto u16 = [&](int at) { return static_cast<uint16_t>(raw[at] | raw[at + 1] << 8); };
  auto u32 = [&](int at) { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; };
  return WaveFormat{.format_tag = u16(0),
                    .channels = u16(2),
                    .samples_per_second = u32(4),
                    .average_bytes_per_second = u32(8),
                    .block_align = u16(12),
                    .bits_per_sample = u16(14),
                    .extra_size = u16(16)};
}

}  // namespace platform

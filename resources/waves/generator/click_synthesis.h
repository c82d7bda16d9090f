// The two cockpit clicks, synthesised: a crisp toggle-switch click and a
// softer rotary-knob detent. Deterministic: the same samples on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace waves {

inline constexpr uint32_t kClickRate_hz = 22050;

// Wave 10: 1914 mono samples (3828 bytes of 16-bit PCM, 0.087 s).
inline constexpr uint32_t kSwitchClickSamples = 1914;
std::vector<int16_t> SwitchClick();

// Wave 30: 679 stereo frames (0.031 s), interleaved left, right.
inline constexpr uint32_t kRotaryClickFrames = 679;
std::vector<int16_t> RotaryClick();

}  // namespace waves

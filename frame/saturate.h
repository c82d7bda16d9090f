// Conversions of host values to integers. Host doubles can be NaN, infinite
// or far out of range; a plain cast of those is undefined behaviour, so every
// conversion of a host value goes through SaturatingCast.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

// Truncates toward zero and clamps to T's range; NaN gives 0.
template <std::integral T>
constexpr T SaturatingCast(double value) {
  constexpr T kLowest = std::numeric_limits<T>::min();
  constexpr T kHighest = std::numeric_limits<T>::max();
  if (value != value) return 0;
  if (value <= static_cast<double>(kLowest)) return kLowest;
  // static_cast<double>(kHighest) may round up to the next power of two, so
  // anything at or above it saturates and the cast below is always in range.
  if (value >= static_cast<double>(kHighest)) return kHighest;
  return static_cast<T>(value);
}

constexpr int32_t ToInt32(double value) { return SaturatingCast<int32_t>(value); }
constexpr uint32_t ToUint32(double value) { return SaturatingCast<uint32_t>(value); }

// What the radio panels share: BCD digits of the host's words, drum values,
// the lighting of the digit windows, and the pictures of the power switch and
// lamp. The COM/NAV panels, the ADF and the transponder are one family in
// these respects; their own files hold what differs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"

// The low 32 bits of a host variable as an unsigned word (frequency and code
// words, flag words).
inline uint32_t LookupWord(token::Token token) {
  return static_cast<uint32_t>(LookupInteger(token));
}

// The 4-bit digit of a BCD word at `position` (0 the lowest nibble).
constexpr uint32_t BcdDigit(uint32_t word, int position) { return (word >> (4 * position)) & 0xF; }

// x - 10 floor(x / 10): the last digit, 0 to 9.
inline double LastDigit(double x) { return x - 10 * std::floor(x / 10); }

// The digit of x at `place` (1, 10, 100, ...): floor((x - 10 place floor(x / (10 place))) / place).
inline double DigitAt(double x, double place) {
  return std::floor((x - 10 * place * std::floor(x / (10 * place))) / place);
}

// Drum values stay within their strip's range even for a word outside the
// band (the host's word can be anything).
inline double OnStrip(double value, double last) { return std::clamp(value, 0.0, last); }

// The digits glow with the panel lighting while the radio is on and stay
// readable but unlit while it is off; bit 31 is never left set.
inline void LightRadioDigits(Element* element, bool on) {
  LightWithPower(element, on);
  element->image_flags &= ~DRAW_RESERVED_31;
}

// Power switch picture: 1 at ON, 0 at OFF.
inline double PowerSwitchPicture(bool on) { return on ? 1 : 0; }

// Power lamp: drawn (picture 0) while on, nothing while off.
inline double PowerLampPicture(bool on) { return on ? 0 : -1; }

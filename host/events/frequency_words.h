// The radios' frequency words as the simulator retunes them. A word holds
// the BCD digits d3 d2 d1 d0 in its low 16 bits, standing for 1d3d2.d1d0 MHz;
// a COM channel keeps only its first two decimals (118.025 is 18 02).
#pragma once

#include <cstdint>

namespace host {

enum class RadioBand { Com, Nav };  // COM 118..136 MHz in 25 kHz, NAV 108..117 in 50 kHz

// One whole megahertz up (+1) or down (-1), wrapping at the band's ends. A
// word outside the band goes where the wrap would take it: up to the band's
// lowest megahertz, down to its highest.
uint32_t StepWholeMegahertz(uint32_t word, RadioBand band, int direction);

// One channel up (+1) or down (-1) within the megahertz, wrapping without
// carrying into it; from a fraction that is not a channel, the next channel
// above or below.
uint32_t StepChannel(uint32_t word, RadioBand band, int direction);

// One BCD digit of a word (position 0 the lowest nibble) up (+1) or down
// (-1), wrapping within 0 .. radix - 1 without carrying into the next: the
// ADF's digits (radix 10) and the transponder's (radix 8). A nibble outside
// the range goes to 0 up and to radix - 1 down.
uint32_t StepDigit(uint32_t word, int position, int direction, uint32_t radix);

// The ADF's frequency words: 0x0HTU (hundreds, tens, units of kHz) and the
// extension, 256 for a thousands digit of 1 plus the tenths digit.
struct AdfFrequency {
  uint32_t word;
  uint32_t extension;
};

// The ADF's first two digits together (thousands and hundreds, 1 to 17 for
// 100 to 1799 kHz) up or down, wrapping at the band's ends; tens, units and
// tenths are kept.
AdfFrequency StepAdfHundreds(AdfFrequency frequency, int direction);

// The tenths digit of the extension word, wrapping within 0..9; the
// thousands flag is kept.
uint32_t StepAdfTenths(uint32_t extension, int direction);

}  // namespace host

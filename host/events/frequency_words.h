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

}  // namespace host

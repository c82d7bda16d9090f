// Key events of the COM and NAV radio panels that the bench applies to its
// variables, as the simulator does: the whole-megahertz events step within
// the band and wrap at its ends (COM 118..136, NAV 108..117); the fraction
// events step by one channel (COM 25 kHz, NAV 50 kHz) and wrap within the
// megahertz without carrying into it. The frequency is kept as the BCD word
// d3 d2 d1 d0 = 1d3d2.d1d0 MHz; a COM channel keeps only its first two
// decimals (118.025 is stored as 18 02).
//
// 65832, which the radios send when switched off, changes no variable: it is
// only recorded.
#include <algorithm>
#include <cstdint>

#include "host/events/event_model.h"

namespace host {
namespace {

enum class Band { Com, Nav };

struct RadioTuning {
  int32_t token;
  Band band;
  uint32_t whole_up;
  uint32_t whole_down;
  uint32_t fraction_up;
  uint32_t fraction_down;
};

constexpr RadioTuning kTunings[] = {
    {23, Band::Com, 65637, 65636, 65639, 65638},   // COM1
    {870, Band::Com, 66437, 66436, 66440, 66438},  // COM2
    {24, Band::Nav, 65641, 65640, 65643, 65642},   // NAV1
    {27, Band::Nav, 65645, 65644, 65647, 65646},   // NAV2
};

struct BandLimits {
  int32_t lowest_mhz;
  int32_t highest_mhz;
};

BandLimits LimitsOf(Band band) {
  return band == Band::Com ? BandLimits{118, 136} : BandLimits{108, 117};
}

// Whole megahertz 100 + 10 d3 + d2 of a word; nibbles above 9 give values
// outside every band.
int32_t WholeOf(uint32_t word) {
  return 100 + 10 * static_cast<int32_t>((word >> 12) & 0xF) +
         static_cast<int32_t>((word >> 8) & 0xF);
}

// Hundredths 10 d1 + d0 of a word, at most 99.
int32_t FractionOf(uint32_t word) {
  return std::min(10 * static_cast<int32_t>((word >> 4) & 0xF) + static_cast<int32_t>(word & 0xF),
                  99);
}

// The word with its whole megahertz replaced (within 100..199).
uint32_t WithWhole(uint32_t word, int32_t whole_mhz) {
  const auto tens_units = static_cast<uint32_t>(whole_mhz - 100);
  return (word & 0xFFu) | (tens_units / 10) << 12 | (tens_units % 10) << 8;
}

// The word with its hundredths replaced (0..99); the megahertz stay as they were.
uint32_t WithFraction(uint32_t word, int32_t fraction) {
  const auto hundredths = static_cast<uint32_t>(fraction);
  return (word & 0xFF00u) | (hundredths / 10) << 4 | hundredths % 10;
}

// A word outside the band goes where the wrap would take it: up to the
// band's lowest megahertz, down to its highest.
int32_t WholeUp(int32_t whole_mhz, BandLimits band) {
  if (whole_mhz < band.lowest_mhz || whole_mhz >= band.highest_mhz) return band.lowest_mhz;
  return whole_mhz + 1;
}

int32_t WholeDown(int32_t whole_mhz, BandLimits band) {
  if (whole_mhz <= band.lowest_mhz || whole_mhz > band.highest_mhz) return band.highest_mhz;
  return whole_mhz - 1;
}

// The hundredths a channel keeps: COM channels every 25 kHz (00, 02, 05,
// 07, 10, ...), NAV channels every 50 kHz (00, 05, 10, ...).
int32_t ChannelCount(Band band) { return band == Band::Com ? 40 : 20; }
int32_t ChannelFraction(Band band, int32_t channel) {
  return band == Band::Com ? channel * 25 / 10 : channel * 5;
}

int32_t FractionUp(int32_t fraction, Band band) {
  for (int32_t channel = 0; channel < ChannelCount(band); ++channel)
    if (ChannelFraction(band, channel) > fraction) return ChannelFraction(band, channel);
  return 0;
}

int32_t FractionDown(int32_t fraction, Band band) {
  for (int32_t channel = ChannelCount(band) - 1; channel >= 0; --channel)
    if (ChannelFraction(band, channel) < fraction) return ChannelFraction(band, channel);
  return ChannelFraction(band, ChannelCount(band) - 1);
}

}  // namespace

bool ApplyRadioEvent(VariableTable& variables, uint32_t event, uint32_t) {
  for (const RadioTuning& radio : kTunings) {
    const auto word = static_cast<uint32_t>(variables.Integer(radio.token));
    const BandLimits band = LimitsOf(radio.band);
    uint32_t retuned;
    if (event == radio.whole_up)
      retuned = WithWhole(word, WholeUp(WholeOf(word), band));
    else if (event == radio.whole_down)
      retuned = WithWhole(word, WholeDown(WholeOf(word), band));
    else if (event == radio.fraction_up)
      retuned = WithFraction(word, FractionUp(FractionOf(word), radio.band));
    else if (event == radio.fraction_down)
      retuned = WithFraction(word, FractionDown(FractionOf(word), radio.band));
    else
      continue;
    variables.SetInteger(radio.token, static_cast<int32_t>(retuned));
    return true;
  }
  return false;
}

}  // namespace host

// The BCD arithmetic of the radios' tuning events: the whole-megahertz
// events step within the band and wrap at its ends (COM 118..136, NAV
// 108..117); the channel events step by one channel (COM 25 kHz, NAV 50 kHz)
// and wrap within the megahertz without carrying into it. The ADF's and the
// transponder's digit events step one digit and wrap it without carrying;
// the ADF's hundreds wrap within 100..1799 kHz.
#include "host/events/frequency_words.h"

#include <algorithm>
#include <cstdint>

namespace host {
namespace {

struct BandLimits {
  int32_t lowest_mhz;
  int32_t highest_mhz;
};

BandLimits LimitsOf(RadioBand band) {
  return band == RadioBand::Com ? BandLimits{118, 136} : BandLimits{108, 117};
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
int32_t ChannelCount(RadioBand band) { return band == RadioBand::Com ? 40 : 20; }
int32_t ChannelFraction(RadioBand band, int32_t channel) {
  return band == RadioBand::Com ? channel * 25 / 10 : channel * 5;
}

int32_t FractionUp(int32_t fraction, RadioBand band) {
  for (int32_t channel = 0; channel < ChannelCount(band); ++channel)
    if (ChannelFraction(band, channel) > fraction) return ChannelFraction(band, channel);
  return 0;
}

int32_t FractionDown(int32_t fraction, RadioBand band) {
  for (int32_t channel = ChannelCount(band) - 1; channel >= 0; --channel)
    if (ChannelFraction(band, channel) < fraction) return ChannelFraction(band, channel);
  return ChannelFraction(band, ChannelCount(band) - 1);
}

}  // namespace

uint32_t StepWholeMegahertz(uint32_t word, RadioBand band, int direction) {
  const BandLimits limits = LimitsOf(band);
  const int32_t whole_mhz = WholeOf(word);
  return WithWhole(word, direction > 0 ? WholeUp(whole_mhz, limits) : WholeDown(whole_mhz, limits));
}

uint32_t StepChannel(uint32_t word, RadioBand band, int direction) {
  const int32_t fraction = FractionOf(word);
  return WithFraction(word,
                      direction > 0 ? FractionUp(fraction, band) : FractionDown(fraction, band));
}

uint32_t StepDigit(uint32_t word, int position, int direction, uint32_t radix) {
  const int shift = 4 * position;
  const uint32_t digit = (word >> shift) & 0xFu;
  uint32_t stepped;
  if (direction > 0)
    stepped = digit + 1 >= radix ? 0 : digit + 1;
  else
    stepped = digit == 0 || digit >= radix ? radix - 1 : digit - 1;
  return (word & ~(0xFu << shift)) | stepped << shift;
}

AdfFrequency StepAdfHundreds(AdfFrequency frequency, int direction) {
  constexpr int32_t kLowest = 1, kHighest = 17;  // 1xx .. 17xx kHz
  const int32_t thousands = frequency.extension >= 256 ? 1 : 0;
  const auto hundreds = static_cast<int32_t>((frequency.word >> 8) & 0xFu);
  int32_t first_two = 10 * thousands + hundreds;
  if (direction > 0)
    first_two = first_two < kLowest || first_two >= kHighest ? kLowest : first_two + 1;
  else
    first_two = first_two <= kLowest || first_two > kHighest ? kHighest : first_two - 1;
  const uint32_t tenths =
      frequency.extension >= 256 ? frequency.extension - 256 : frequency.extension;
  return {.word = (frequency.word & 0xFFu) | static_cast<uint32_t>(first_two % 10) << 8,
          .extension = (first_two >= 10 ? 256u : 0u) + (tenths & 0xFFu)};
}

uint32_t StepAdfTenths(uint32_t extension, int direction) {
  const uint32_t thousands = extension >= 256 ? 256 : 0;
  const uint32_t tenths = (extension - thousands) & 0xFu;
  return thousands + StepDigit(tenths, 0, direction, 10);
}

}  // namespace host

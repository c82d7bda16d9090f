#include "resources/waves/generator/click_synthesis.h"

#include <algorithm>
#include <cmath>

namespace waves {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A struck resonance: a sine that dies away exponentially.
struct Mode {
  double frequency_hz;
  double decay_s;
  double amplitude;
};

// Repeatable noise (a fixed linear congruential sequence), -1..1.
class Noise {
 public:
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  uint32_t state_ = 0x6b657374;
};

double Ring(const Mode* modes, size_t count, double t_s) {
  if (t_s < 0) return 0;
  double v = 0;
  for (size_t i = 0; i < count; ++i)
    v += modes[i].amplitude * std::exp(-t_s / modes[i].decay_s) *
         std::sin(2 * kPi * modes[i].frequency_hz * t_s);
  return v;
}

// A cosine fade over the last `fade_s` seconds, so the click ends on silence.
double Tail(double t_s, double length_s, double fade_s) {
  const double left_s = length_s - t_s;
  if (left_s >= fade_s) return 1;
  return 0.5 - 0.5 * std::cos(kPi * std::max(0.0, left_s) / fade_s);
}

std::vector<int16_t> Normalise(const std::vector<double>& v, double peak) {
  double most = 0;
  for (double x : v) most = std::max(most, std::abs(x));
  std::vector<int16_t> out(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(v[i] / most * peak * 32767.0));
  return out;
}

}  // namespace

std::vector<int16_t> SwitchClick() {
  // The lever snapping over (bright metal modes and a short noise burst),
  // then the smaller knock of it seating 9 ms later, over a low body thump.
  static constexpr Mode kSnap[] = {
      {2930, 0.0060, 0.50}, {4710, 0.0030, 0.35}, {6350, 0.0015, 0.20}, {1260, 0.0110, 0.25}};
  static constexpr Mode kBody[] = {{215, 0.0180, 0.30}};
  const double length_s = static_cast<double>(kSwitchClickSamples) / kClickRate_hz;
  Noise noise;
  std::vector<double> v(kSwitchClickSamples);
  double previous_noise = 0;
  for (uint32_t n = 0; n < kSwitchClickSamples; ++n) {
    const double t_s = static_cast<double>(n) / kClickRate_hz;
    const double white = noise.Next();
    const double bright_noise = white - previous_noise;  // high-passed
    previous_noise = white;
    double x = Ring(kSnap, 4, t_s) + 0.45 * Ring(kSnap, 4, t_s - 0.009) + Ring(kBody, 1, t_s);
    x += 0.6 * bright_noise * std::exp(-t_s / 0.0006);
    x += 0.15 * bright_noise * std::exp(-(t_s - 0.009) / 0.0004) * (t_s >= 0.009);
    v[n] = x * Tail(t_s, length_s, 0.012);
  }
  return Normalise(v, 0.70);
}

std::vector<int16_t> RotaryClick() {
  // A detent dropping in: duller, shorter, quieter than the switch, with a
  // touch of width between the channels.
  static constexpr Mode kLeft[] = {{1620, 0.0040, 0.45}, {3080, 0.0020, 0.25}, {720, 0.0060, 0.30}};
  static constexpr Mode kRight[] = {
      {1580, 0.0042, 0.45}, {3170, 0.0019, 0.25}, {700, 0.0062, 0.30}};
  const double length_s = static_cast<double>(kRotaryClickFrames) / kClickRate_hz;
  Noise noise;
  std::vector<double> v(2 * kRotaryClickFrames);
  for (uint32_t n = 0; n < kRotaryClickFrames; ++n) {
    const double t_s = static_cast<double>(n) / kClickRate_hz;
    const double attack = std::min(1.0, t_s / 0.0005);
    const double grit = 0.08 * noise.Next() * std::exp(-t_s / 0.002);
    const double tail = Tail(t_s, length_s, 0.008);
    v[2 * n] = (Ring(kLeft, 3, t_s) + grit) * attack * tail;
    v[2 * n + 1] = (Ring(kRight, 3, t_s - 0.00014) + grit) * attack * tail;
  }
  return Normalise(v, 0.40);
}

}  // namespace waves

/*
 * Turns settings and simulator variables into light levels, and those levels into per-channel
 * factors that tint pictures and text. ApplyInstrumentDimmer writes the variables that
 * ResolveLighting reads, so it has to run first for its setting to count in the same pass. ToneFor
 * and TextTone then build a Tone from the resolved levels, and ApplyTone multiplies a colour by
 * it.
 */
#include "host/render/lighting.h"

#include <algorithm>
#include <cmath>

#include "frame/element.h"
#include "host/variables/variable_table.h"

namespace host::render {
namespace {

// Per-channel factors in 1/256: the unlit cockpit at night is a faint,
// slightly blue grey; the instrument lighting is the warm white of filament
// lamps, a little less than daylight at full; the flood light a dimmer, yellower
// white over the whole panel.
struct ChannelFactors {
  double red, green, blue;
};
constexpr ChannelFactors kBenchDark = {36, 38, 52};
constexpr ChannelFactors kBenchWarm = {200, 150, 95};
constexpr ChannelFactors kFlood = {150, 138, 112};
constexpr ChannelFactors kWhite = {256, 256, 256};
// Shared by all tones computed in the program; a Tone made before SetNightColours changes them
// keeps its old factors.
ChannelFactors dark = kBenchDark;
ChannelFactors warm = kBenchWarm;

ChannelFactors FactorsOf(uint32_t rgb) {  // 255 keeps the channel as it is
  return {double((rgb >> 16) & 0xFF) + 1, double((rgb >> 8) & 0xFF) + 1, double(rgb & 0xFF) + 1};
}

// The sum of several lights can pass 256; clamping keeps a tone from brightening a channel beyond
// its own value.
uint16_t Factor(double value) { return uint16_t(std::clamp(std::lround(value), 0L, 256L)); }

// The unlit factors, plus `glow` of `light`.
Tone Mix(const Lighting& lighting, const ChannelFactors& light, double glow) {
  const double day = lighting.daylight;
  // Daylight moves the night factor towards 256, and the lamps add to that. With night 36,
  // daylight 0.5, no flood and a lamp of 200 at 0.5: 36 + 110 + 100 = 246.
  auto channel = [&](double night, double flood, double lamp) {
    return Factor(night + (256 - night) * day + flood * lighting.flood + lamp * glow);
  };
  return {channel(dark.red, kFlood.red, light.red), channel(dark.green, kFlood.green, light.green),
          channel(dark.blue, kFlood.blue, light.blue)};
}

bool Glows(uint32_t image_flags, bool lit) { return lit || (image_flags & DRAW_LIT) != 0; }

// Factor 256 returns the channel unchanged; 255 at factor 36 gives 35.
uint32_t Scale(uint32_t channel, uint32_t factor) { return (channel * factor) >> 8; }

}  // namespace

double DaylightAt(double seconds_after_midnight) {
  if (!std::isfinite(seconds_after_midnight)) return 0;
  // The second fmod brings negative times into the day: -3600 becomes 82800, which is 23:00.
  const double hour =
      std::fmod(std::fmod(seconds_after_midnight, 86400.0) + 86400.0, 86400.0) / 3600.0;
  // Light rises from 5:30 to 6:30 and falls from 17:30 to 18:30; 6:00 gives 0.5.
  const double dawn = std::clamp(hour - 5.5, 0.0, 1.0);
  const double dusk = std::clamp(18.5 - hour, 0.0, 1.0);
  return std::min(dawn, dusk);
}

double LightingLevel(double level) {
  if (!(level > 0)) return 0;  // NaN too
  // Steps of 1/64: 0.3 becomes 19/64, and anything below 1/128 becomes 0.
  return std::round(std::min(level, 1.0) * 64) / 64;
}

void ApplyInstrumentDimmer(const LightingSettings& settings, VariableTable& variables) {
  if (!settings.instruments) return;
  const double level = LightingLevel(*settings.instruments);
  variables.Set(kPanelLightsToken, level > 0 ? 1 : 0);
  // At level 0 only the lights are switched off; the dimmer variable keeps its value.
  if (level > 0) variables.Set(kInstrumentDimmerToken, level);
}

Lighting ResolveLighting(const LightingSettings& settings, const VariableTable& variables) {
  const double daylight =
      settings.daylight ? *settings.daylight : DaylightAt(variables.Number(kTimeOfDayToken));
  const bool panel_lights = variables.Number(kPanelLightsToken) > 0;
  // A dimmer that was never set counts as full, not as off.
  const double dimmer =
      variables.Holds(kInstrumentDimmerToken) ? variables.Number(kInstrumentDimmerToken) : 1.0;
  return {.daylight = LightingLevel(daylight),
          .instruments = panel_lights ? LightingLevel(dimmer) : 0,
          .flood = LightingLevel(settings.flood)};
}

Tone ToneFor(uint32_t image_flags, bool lit, const Lighting& lighting) {
  if (!lighting.IsDark() || (image_flags & DRAW_BRIGHT) != 0) return Tone::Natural;
  return Mix(lighting, warm, Glows(image_flags, lit) ? lighting.instruments : 0);
}

Tone TextTone(uint32_t image_flags, bool lit, const Lighting& lighting) {
  if (!lighting.IsDark() || (image_flags & DRAW_BRIGHT) != 0) return Tone::Natural;
  // White instead of the warm lamp colour: at full instrument level every channel reaches 256, so
  // lit text keeps its own colours.
  return Mix(lighting, kWhite, Glows(image_flags, lit) ? lighting.instruments : 0);
}

Tone UnlitTone(const Lighting& lighting) { return ToneFor(0, false, lighting); }

uint32_t ApplyTone(uint32_t argb, Tone tone) {
  if (tone == Tone::Natural) return argb;
  const uint32_t red = Scale((argb >> 16) & 0xFF, tone.red);
  const uint32_t green = Scale((argb >> 8) & 0xFF, tone.green);
  const uint32_t blue = Scale(argb & 0xFF, tone.blue);
  return (argb & 0xFF000000u) | red << 16 | green << 8 | blue;
}

void SetNightColours(std::optional<uint32_t> night_rgb, std::optional<uint32_t> luminous_rgb) {
  // Both are replaced on each call; an omitted colour goes back to its built-in factors.
  dark = night_rgb ? FactorsOf(*night_rgb) : kBenchDark;
  warm = luminous_rgb ? FactorsOf(*luminous_rgb) : kBenchWarm;
}

}  // namespace host::render

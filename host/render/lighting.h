// Cockpit lighting as the renderer applies it, from the cockpit's own
// controls. Daylight lights everything as drawn; as it fades the unlit
// cockpit takes the night tint. At night three sources remain: the
// instrument lighting (on while the panel lights are, at the level of its
// dimmer) makes DRAW_LIT elements glow, the flood light washes the whole
// panel faintly, and DRAW_BRIGHT elements (texts, lamps, head-up display
// symbols) shine at full brightness whatever the lighting. A DRAW_LIT
// element with the instrument lighting off is as dark as the rest.
#pragma once

#include <cstdint>
#include <optional>

namespace host {
class VariableTable;
}

namespace host::render {

// The variables the lighting reads: the panel lights switch (the
// simulator's own) and the bench's dimmer of the instrument lighting.
inline constexpr int32_t kPanelLightsToken = 10;
inline constexpr int32_t kInstrumentDimmerToken = 50010;
// Seconds after midnight: where daylight comes from on the clock.
inline constexpr int32_t kTimeOfDayToken = 557;

// The light over the panel for one frame, each level 0 to 1, in steps of
// 1/64 so that frames in the same light compare equal.
struct Lighting {
  double daylight = 1;     // 1 full day, 0 dark night
  double instruments = 0;  // the instrument lighting as lit: 0 when off
  double flood = 0;        // the flood light over the panel

  static const Lighting Day;
  static const Lighting Night;  // dark, the instrument lighting on at full
  // Daylight below full: the night tint and the lights are seen.
  bool IsDark() const { return daylight < 1; }
  bool operator==(const Lighting&) const = default;
};
inline constexpr Lighting Lighting::Day{};
inline constexpr Lighting Lighting::Night{.daylight = 0, .instruments = 1, .flood = 0};

// What the user sets for the lighting (command-line options, the page).
struct LightingSettings {
  // Daylight 0 to 1; none: from the flight's time of day.
  std::optional<double> daylight = 1;
  // Turning the instrument lighting's dimmer: 0 switches the panel lights
  // off, above 0 on at that level. None: as the variables stand.
  std::optional<double> instruments;
  double flood = 0;
};

// Daylight through the day: full from 06:30 to 17:30, dark from 18:30 to
// 05:30, in between the dusk and the dawn. Any value (NaN: dark).
double DaylightAt(double seconds_after_midnight);

// A level as the lighting takes it: within 0 to 1 (NaN: 0), in 1/64 steps.
double LightingLevel(double level);

// Keys the dimmer as `settings.instruments` says (both variables), if it
// says anything.
void ApplyInstrumentDimmer(const LightingSettings& settings, VariableTable& variables);

// The lighting of a frame: the settings with the panel lights switch, the
// dimmer (full when never set) and the clock as the variables stand.
Lighting ResolveLighting(const LightingSettings& settings, const VariableTable& variables);

// How one element's pixels are toned: per-channel factors in 1/256 (256
// keeps the channel).
struct Tone {
  uint16_t red = 256, green = 256, blue = 256;

  static const Tone Natural;
  bool operator==(const Tone&) const = default;
};
inline constexpr Tone Tone::Natural{};

Tone ToneFor(uint32_t image_flags, bool lit, const Lighting& lighting);
// A string's: a lit text shines in its own colour rather than the lamps'.
Tone TextTone(uint32_t image_flags, bool lit, const Lighting& lighting);
// What has no light of its own: the panel's bitmap and colour, unlit
// elements.
Tone UnlitTone(const Lighting& lighting);

// Tones one 0x..RRGGBB colour; the top byte is kept.
uint32_t ApplyTone(uint32_t argb, Tone tone);

// The colours a panel file's [Color] section gives (0xRRGGBB): `night`
// tints everything unlit at night, `luminous` is the light of lit elements.
// None: the bench's own. Set before drawing; pictures already toned keep
// their tone.
void SetNightColours(std::optional<uint32_t> night_rgb, std::optional<uint32_t> luminous_rgb);

}  // namespace host::render

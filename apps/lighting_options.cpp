/*
 * Turns the lighting options into the settings the drawing verbs render with. AddTo ties the
 * options to this object's fields, so the object must outlive parsing, and Settings reads them
 * afterwards. The parser checks the dimmer's and the flood's ranges; daylight, a number or a word,
 * is checked in Settings.
 */
#include "apps/lighting_options.h"

#include "host/base/number_text.h"

void LightingOptions::AddTo(CLI::App& app) {
  app.add_flag("--night", night_, "the cockpit at night, the panel lights on");
  app.add_option("--daylight", daylight_,
                 "daylight over the panel: 1 full day .. 0 night, or clock: from the time of "
                 "day (default 1, or 0 with --night)")
      ->type_name("LEVEL|clock");
  app.add_option("--instrument-lights", instruments_,
                 "the instrument lighting's dimmer: 0 switches the panel lights off, up to 1 "
                 "full (default 1 with --night, else as the flight keys them)")
      ->type_name("LEVEL")
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--flood", flood_, "the flood light over the panel: 0 off .. 1 full (default 0)")
      ->type_name("LEVEL")
      ->check(CLI::Range(0.0, 1.0));
}

std::optional<host::render::LightingSettings> LightingOptions::Settings(std::string* error) const {
  host::render::LightingSettings settings{
      .daylight = night_ ? 0.0 : 1.0, .instruments = instruments_, .flood = flood_};
  // Tests whether a level was given, not its value: --night --instrument-lights 0 stays at 0.
  if (night_ && !instruments_) settings.instruments = 1.0;
  if (daylight_) {
    if (night_) {
      *error = "--night and --daylight exclude each other";
      return std::nullopt;
    }
    if (*daylight_ == "clock") {
      settings.daylight = std::nullopt;
    } else {
      std::string why;
      const auto level = host::ParseNumberText(*daylight_, &why);
      // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
      if (!level || !(*level >= 0 && *level <= 1)) {
        *error = "--daylight needs a level from 0 to 1 or clock, not '" + *daylight_ + "'";
        return std::nullopt;
      }
      settings.daylight = *level;
    }
  }
  return settings;
}

// The lighting options every verb that draws the cockpit takes:
//
//   --night                   dark night (daylight 0) with the panel lights on
//   --daylight LEVEL|clock    daylight 1 full day .. 0 night, or the flight's time of day
//   --instrument-lights LEVEL the instrument lighting's dimmer: 0 off, up to 1 full
//   --flood LEVEL             the flood light over the panel, 0 off .. 1 full
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "host/render/lighting.h"

class LightingOptions {
 public:
  void AddTo(CLI::App& app);
  // After parsing: the settings, or a usage error's message in *error.
  std::optional<host::render::LightingSettings> Settings(std::string* error) const;

 private:
  bool night_ = false;
  std::optional<std::string> daylight_;
  std::optional<double> instruments_;
  double flood_ = 0;
};

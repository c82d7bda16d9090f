// The "render" command of the JSON-lines protocol:
//
//   {"cmd":"render","id":"asi","png":"asi.png"}
//       draws placement "asi" as its last cycle left it, at its own size
//       (or "width" and optionally "height" in pixels);
//   {"cmd":"render","window":0,"png":"main.png"}
//       draws window 0 of the built-in cockpit (or of the panel file named
//       by "panel"). Its gauges are placed under "Window00.gaugeNN" the
//       first time, cycled once, and from then on are ordinary placements
//       that "set", "cycle", "mouse" and "show" reach by those ids.
//   Both take "night": true for the cockpit at night.
//
// Reply: {"ok":true,"png":PATH,"width":W,"height":H,"placed":[ids made
// now],"missing":[pictures that could not be drawn]}.
#pragma once

#include <nlohmann/json.hpp>

#include "host/engine.h"

namespace host::render {

// Throws EngineError with the reason for a command it cannot carry out.
nlohmann::ordered_json RenderScriptCommand(Engine& engine, const nlohmann::ordered_json& command);

}  // namespace host::render

// What a gauge holds, as a user writing a panel or a flight needs it: its
// size and background, its elements in chain order (the index expectations
// and `show` use, the kind, the pictures, the variable of each axis by
// catalogue name and token, what the value does, the failure systems), its
// mouse areas (rectangle, cursor, tooltip, what a click does and which key
// events it was seen to send), its parameter-string keys, every token it
// reads and every event it sends, and the module-wide state it shares.
//
// Made from the loaded module's records, the catalogue, the event table and
// the gauge notes, so it cannot drift from the gauge: the gauge is placed on
// the engine given, cycled once with the variables traced, and each mouse
// child is clicked once, in list order, on a placement of its own. Give it
// an engine of its own: the clicks' events reach that engine's variables.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/describe/gauge_notes.h"
#include "host/engine.h"

namespace host::describe {

struct VariableUse {
  int32_t token = 0;
  const char* name = nullptr;  // the catalogue's, or null when it has none
  const char* unit = nullptr;
};

struct EventUse {
  uint32_t event = 0;
  uint32_t value = 0;
  const char* name = nullptr;  // the event table's, or null
  bool operator==(const EventUse& other) const {
    return event == other.event && value == other.value;
  }
};

struct AxisDescription {
  const char* axis;                     // "value", "x", "y", "turn"
  std::optional<VariableUse> variable;  // none: token 0
  bool callback = false;                // a callback computes what is shown
  std::string meaning;                  // what the shown number does
};

struct FailureUse {
  int32_t system;
  const char* action;  // "no effect", "freeze", "zero", "hide"
};

struct ElementDescription {
  size_t index = 0;
  ElementKind kind = ElementKind::StaticImage;
  std::vector<int32_t> pictures;
  std::vector<AxisDescription> axes;
  std::vector<FailureUse> failures;
  std::vector<const char*> drawing;  // "transparent", "lit", ... of its image flags
};

struct MouseAreaDescription {
  size_t entry = 0;  // index in the gauge's mouse list
  bool child = false;
  int depth = 0;                                // parents around it
  int64_t x = 0, y = 0, width = 0, height = 0;  // gauge pixels; 0 x 0: the whole gauge
  // Parents: the tooltip text shown over it, or the help number's text.
  std::string tooltip;
  int32_t help = 0;
  // Children.
  const char* cursor = nullptr;
  std::vector<const char*> takes;      // "left click", "right click", "left drag", "repeat"
  std::optional<EventUse> host_event;  // the event the host sends itself
  bool callback = false;
  std::optional<PixelPoint> clicked;  // where it was clicked; none: nowhere inside is it on top
  std::vector<EventUse> sent;         // seen when clicked once
  std::vector<uint32_t> windows;      // panel windows toggled when clicked once
};

struct GaugeDescription {
  std::string name;
  const char* subsystem = nullptr;
  std::optional<std::string> parameters;  // the string it was placed with
  int32_t width_mm = 0;
  int32_t background_picture = 0;
  std::optional<PictureSize> background;
  std::vector<ElementDescription> elements;
  std::vector<MouseAreaDescription> mouse_areas;
  std::span<const ParameterKey> parameter_keys;
  std::vector<VariableUse> reads;  // element variables and tokens looked up, by token
  std::vector<EventUse> sends;     // at install and from the clicks, by event then value
  const char* shares = nullptr;
};

// Throws EngineError for a gauge the module does not have (with a
// suggestion of the nearest name).
GaugeDescription DescribeGauge(Engine& engine, std::string_view gauge,
                               const char* parameters = nullptr);

std::string DescriptionText(const GaugeDescription& description);
nlohmann::ordered_json DescriptionJson(const GaugeDescription& description);

// The module's gauges by subsystem, for `describe` without a name.
std::string GaugeListText(const Engine& engine);
nlohmann::ordered_json GaugeListJson(const Engine& engine);

// docs/parameters.md: every gauge that reads its parameter string, with
// its keys.
std::string ParametersMarkdown();

// "see `kestrovan-panel describe Airspeed`", for other commands' messages.
std::string SeeDescription(std::string_view gauge);

}  // namespace host::describe

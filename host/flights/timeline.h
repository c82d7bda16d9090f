// A flight written down: a timeline file (*.flight.json, see docs/flights.md)
// of variable keyframes, mouse actions, failures and expectations, timed in
// update cycles at 18 a second so that a replay is the same on every machine.
//
//   {"flight": "carrier approach", "cycles": 540,
//    "place": [{"id": "asi", "gauge": "Airspeed"}],
//    "variables": [{"var": "indicated airspeed", "keys": [[0, 160], [540, 135]]}],
//    "actions": [{"at": 18, "mouse": "nd", "x": 360, "y": 300},
//                {"at": 90, "fail": 3}, {"at": 200, "repair": 3}],
//    "expect": [{"at": 539, "id": "asi", "element": 1, "value": 135, "within": 0.5},
//               {"at": 300, "sent": [{"event": 66042, "value": 90}]},
//               {"at": 300, "played": ["WAVE 2200"]}]}
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/engine.h"

namespace host::flights {

// A timeline that cannot be read: the message names the file, the entry and
// the reason ("approach.flight.json: variables[2]: keys must rise").
class TimelineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kMaxFlightCycles = 18 * 60 * 60 * 4;  // four hours
inline constexpr uintmax_t kMaxTimelineBytes = 64u << 20;

enum class Interpolation { Linear, Step };

struct Keyframe {
  int cycle;
  double value;
};

// Values of one variable over the flight. Flag variables (BCD words, switch
// words) always step: a halfway frequency is no frequency.
struct VariableTrack {
  std::string entry;  // "variables[2]" for messages
  int32_t token;
  Interpolation interpolation;
  std::vector<Keyframe> keys;  // rising cycles, at least one
  // The value at `cycle`: the first key's before it, the last key's after.
  double ValueAt(int cycle) const;
  // Whether the player sets the variable at `cycle`: at cycle 0, at every
  // key, and at every cycle inside a linear segment. In between (a step
  // track's holds, after the last key) the variable is left to whatever
  // else moves it, such as the bench's answer to a knob's key event.
  bool SetsAt(int cycle) const;
};

struct Placing {
  std::string id;
  std::string gauge;
  std::optional<std::string> parameters;
};

struct MouseAct {
  std::string id;
  MouseInput input;
};
struct FailureAct {
  int32_t system;
  bool failed;
};
struct KeyEventAct {
  uint32_t event;
  uint32_t value;
};
struct Action {
  std::string entry;
  int cycle;
  std::optional<MouseAct> mouse;
  std::optional<FailureAct> failure;
  std::optional<KeyEventAct> key_event;
};

// What an element check can compare: the axis values the update cycle
// gives (value; x, y; turn), and what the host draws from them (the
// picture's shift dx, dy; the icon's picture index; the needle's angle).
enum class ElementQuantity { Value, X, Y, Turn, Dx, Dy, Index, Angle };

// The timeline key of a quantity ("value", "x", ...).
const char* QuantityKey(ElementQuantity quantity);
// What an element of this kind shows of the quantity, or none when the kind
// has no such quantity (a sprite has no "value"; only icons an "index").
// An icon's index is none, too, while it draws no picture.
std::optional<double> ShownQuantity(const ElementView& view, ElementQuantity quantity);
bool KindHasQuantity(ElementKind kind, ElementQuantity quantity);
// "x, y, turn, dx, dy": what a kind can be checked for.
std::string QuantitiesOfKind(ElementKind kind);

struct QuantityCheck {
  ElementQuantity quantity;
  double wanted;
};

// Checked after the cycle it names has run.
struct Expectation {
  std::string entry;
  int cycle;
  std::string note;  // the file's words for people, if any
  // An element of a placement.
  std::string id;
  size_t element = 0;
  std::vector<QuantityCheck> quantities;
  double within = 1e-9;
  std::optional<std::string> text;
  std::optional<bool> hidden;
  // The key events sent, and the waves played, since the previous check of
  // the same kind (or the start), in order.
  std::optional<std::vector<KeyEvent>> sent;
  bool sent_in_order = false;  // the events appear in this order, others between them allowed
  std::optional<std::vector<std::string>> played;
};

struct Timeline;

// Where a flight starts: the state another flight leaves after one of its
// cycles (its variables, the switches it clicked, the gear it lowered), so
// that a new flight does not begin with every variable at zero.
struct StartPoint {
  std::string from;  // as written: a timeline file, or the name of a built-in one
  int at = 0;        // the cycle of that flight after which this one begins
  std::shared_ptr<const Timeline> flight;
};

// A timeline the bench carries in itself, which "start" can name without a
// file beside the flight ("carrier_approach").
struct BuiltInFlight {
  std::string_view name;
  std::string_view text;
  std::string_view path;  // what its messages are reported under
};

struct Timeline {
  std::string path;
  std::string title;
  int cycles = 0;
  std::optional<StartPoint> start;
  std::vector<Placing> placings;
  std::vector<VariableTrack> variables;
  std::vector<Action> actions;            // in order of cycle, then as written
  std::vector<Expectation> expectations;  // in order of cycle, then as written
};

// Throws TimelineError. `path` is used in messages, and its folder is where
// a "start" flight's file is looked for ("from": "carrier_approach" is
// carrier_approach.flight.json beside it, else the built-in flight of that
// name).
Timeline ParseTimeline(std::string_view text, const std::string& path,
                       std::span<const BuiltInFlight> built_in = {});
// Reads and parses a file; a file that cannot be read is a TimelineError.
Timeline LoadTimeline(const std::string& path, std::span<const BuiltInFlight> built_in = {});

}  // namespace host::flights

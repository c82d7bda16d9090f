// What a gauge's records cannot say about it: the keys its parameter string
// takes and the module-wide state it shares with other gauges. A row only
// for the gauges that have either, in the module's order (a test holds the
// rows to the roster); the subsystem a gauge belongs to is the roster's
// (frame/gauge_roster.def). `describe` and docs/parameters.md are made from
// these and the records.
#pragma once

#include <span>
#include <string_view>

namespace host::describe {

struct ParameterKey {
  const char* key;  // as FindKey finds it ("t", "s1", "1")
  const char* meaning;
};

struct GaugeNote {
  const char* gauge;
  std::span<const ParameterKey> parameters;  // empty: the gauge reads no parameter string
  const char* shares = nullptr;              // module-wide state it shares; null: none
};

// Every row, in the module's gauge order.
std::span<const GaugeNote> GaugeNotes();
// The row of a gauge (exact name), or null: it takes no parameters and
// shares nothing.
const GaugeNote* FindGaugeNote(std::string_view gauge);
// The roster's subsystem of a gauge ("radios"), or null for a gauge the
// roster does not list (one of a module built from other sources).
const char* SubsystemOf(std::string_view gauge);

}  // namespace host::describe

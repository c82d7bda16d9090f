// What a gauge's records cannot say about it: the subsystem it belongs to,
// the keys its parameter string takes and the module-wide state it shares
// with other gauges. One row per gauge of the module, in the module's order
// (a test holds the rows to the module's gauge list). `describe` and
// docs/parameters.md are made from this table and the records.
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
  const char* subsystem;
  std::span<const ParameterKey> parameters;  // empty: the gauge reads no parameter string
  const char* shares = nullptr;              // module-wide state it shares; null: none
};

// Every row, in the module's gauge order.
std::span<const GaugeNote> GaugeNotes();
// The row of a gauge (exact name), or null.
const GaugeNote* FindGaugeNote(std::string_view gauge);

}  // namespace host::describe

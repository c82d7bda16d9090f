// What the bench's simulation does with the key events the gauges send.
// Every event is recorded elsewhere; the key-event table (event_table.cpp)
// names every event a gauge sends and says what the bench does to its
// variables, so that the panel behaves as in the simulator. Numbers and
// names are the module's list (frame/key_events.def); the table adds its
// own columns to each, in the list's order. A gauge that sends a new event
// adds its line to the list and its row there, or fails to build.
#pragma once

#include <cstdint>
#include <span>

#include "host/variables/variable_table.h"

namespace host {

struct KeyEventInfo;

// What an event does to the panel window whose ident is the event's value.
enum class WindowChange { None, Show, Hide, Toggle };

// Applies one row to the variables; `value` is the event's value.
using KeyEventAction = void (*)(VariableTable& variables, const KeyEventInfo& row, uint32_t value);

struct KeyEventInfo {
  uint32_t event;
  const char* name;                // unique
  const char* effect;              // what the bench does, for people; "recorded only" when nothing
  KeyEventAction apply = nullptr;  // null: recorded only
  int32_t token = 0;               // the variable the action works on
  double amount = 0;               // the action's step, where it takes one
  WindowChange window = WindowChange::None;  // panel-window events: the engine applies it
};

// Every row, sorted by event.
std::span<const KeyEventInfo> KeyEventTable();

// The row of an event, or null.
const KeyEventInfo* FindKeyEvent(uint32_t event);

// Applies the event when its row has an action; true when it did.
bool ApplyKeyEvent(VariableTable& variables, uint32_t event, uint32_t value);

}  // namespace host

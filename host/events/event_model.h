// What the bench's simulation does with the key events the gauges send.
// Every event is recorded elsewhere; these handlers apply the ones the bench
// understands to the variable table, one file per subsystem.
#pragma once

#include <cstdint>

#include "host/variable_table.h"

namespace host {

// Each returns true when it understood the event and applied it.
bool ApplyFlightEvent(VariableTable& variables, uint32_t event, uint32_t value);
bool ApplyHudEvent(VariableTable& variables, uint32_t event, uint32_t value);
bool ApplyNavDisplayEvent(VariableTable& variables, uint32_t event, uint32_t value);
bool ApplyRadioEvent(VariableTable& variables, uint32_t event, uint32_t value);
bool ApplyAutopilotEvent(VariableTable& variables, uint32_t event, uint32_t value);
bool ApplySystemsEvent(VariableTable& variables, uint32_t event, uint32_t value);
bool ApplyPanelEvent(VariableTable& variables, uint32_t event, uint32_t value);

// Offers the event to every subsystem; true when one of them applied it.
bool ApplyKeyEvent(VariableTable& variables, uint32_t event, uint32_t value);

}  // namespace host

/*
 * Gives the module a fixed table of C functions that forward to `current_sink`, the one pointer
 * they share with ScopedHostSink.
 */
#include "host/host_link.h"

namespace host {
namespace {

HostSink* current_sink = nullptr;

// Module code outside a bench call (there should be none) reads zero and
// sends nothing.
void LookupVariableThunk(SimVariable* variable) {
  if (variable == nullptr) return;
  if (current_sink == nullptr) {
    SetNumberValue(*variable, 0);
    return;
  }
  current_sink->LookupVariable(*variable);
}

void TriggerKeyEventThunk(uint32_t event, uint32_t value) {
  if (current_sink) current_sink->TriggerKeyEvent(event, value);
}

void TogglePanelWindowThunk(uint32_t ident) {
  if (current_sink) current_sink->TogglePanelWindow(ident);
}

void ExecuteCalculatorCodeThunk(const char* expression, double* number, int32_t* integer,
                                const char** text) {
  // Starts as an empty string so that `text` gets a valid pointer without a sink; `number` and
  // `integer` are then left untouched.
  const char* result = "";
  if (current_sink) result = current_sink->ExecuteCalculatorCode(expression, number, integer);
  if (text) *text = result;
}

HostServices bench_services = {
    .lookup_variable = LookupVariableThunk,
    .trigger_key_event = TriggerKeyEventThunk,
    .toggle_panel_window = TogglePanelWindowThunk,
    .execute_calculator_code = ExecuteCalculatorCodeThunk,
};

}  // namespace

HostServices* BenchServices() { return &bench_services; }

// `previous_` is saved before the overwrite, so nested guards must end in reverse order, as scoped
// locals do.
ScopedHostSink::ScopedHostSink(HostSink* sink) : previous_(current_sink) { current_sink = sink; }

ScopedHostSink::~ScopedHostSink() { current_sink = previous_; }

}  // namespace host

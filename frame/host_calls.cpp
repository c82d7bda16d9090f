/*
 * Forwards the module's requests to the host through the service table in ImportTable, testing
 * both the table and the wanted entry before each call.
 */
#include "frame/host_calls.h"

#include "frame/linkage.h"

extern "C" {
// Starts with no services; the pointer is read afresh on every call, so a table stored later takes
// effect at once.
KESTROVAN_EXPORT ModuleImports ImportTable = {
    .import_id = IMPORT_PANEL_SERVICES, .services = nullptr, .end_id = 0, .end = nullptr};
}

static const HostServices* Services() { return ImportTable.services; }

void LookupVariable(SimVariable& variable) {
  if (const HostServices* host = Services(); host && host->lookup_variable)
    host->lookup_variable(&variable);
}

SimVariable LookupToken(token::Token token) {
  // Zeroed first, so a lookup that never reaches the host leaves no stray value to read.
  SimVariable variable{};
  variable.token = token;
  LookupVariable(variable);
  return variable;
}

double LookupNumber(token::Token token) { return NumberValue(LookupToken(token)); }

int32_t LookupInteger(token::Token token) { return IntegerValue(LookupToken(token)); }

void TriggerKeyEvent(uint32_t event, uint32_t value) {
  if (const HostServices* host = Services(); host && host->trigger_key_event)
    host->trigger_key_event(event, value);
}

void TogglePanelWindow(uint32_t ident) {
  if (const HostServices* host = Services(); host && host->toggle_panel_window)
    host->toggle_panel_window(ident);
}

const char* ExecuteCalculatorCode(const char* expression) {
  // Stays null when the call cannot be made.
  const char* text = nullptr;
  if (const HostServices* host = Services(); host && host->execute_calculator_code)
    host->execute_calculator_code(expression, nullptr, nullptr, &text);
  return text;
}

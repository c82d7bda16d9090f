// Module-side calls of the host operations, through ImportTable. Before the
// host has stored its table they do nothing and read zero.
#pragma once

#include <cstdint>

#include "frame/named_lists.h"
#include "frame/sim_variable.h"

void LookupVariable(SimVariable& variable);
// A fresh record for `token`, looked up at once.
// Tokens by name only: a variable the list lacks does not compile.
SimVariable LookupToken(token::Token token);
double LookupNumber(token::Token token);
int32_t LookupInteger(token::Token token);
void TriggerKeyEvent(uint32_t event, uint32_t value);
void TogglePanelWindow(uint32_t ident);
// Returns the host's result text, or null.
const char* ExecuteCalculatorCode(const char* expression);

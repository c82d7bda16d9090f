// Module-side calls of the host operations, through ImportTable. Before the
// host has stored its table they do nothing and read zero.
#pragma once

#include <cstdint>

#include "frame/sim_variable.h"

void LookupVariable(SimVariable& variable);
// A fresh record for `token`, looked up at once.
SimVariable LookupToken(int32_t token);
double LookupNumber(int32_t token);
int32_t LookupInteger(int32_t token);
void TriggerKeyEvent(uint32_t event, uint32_t value);
void TogglePanelWindow(uint32_t ident);
// Returns the host's result text, or null.
const char* ExecuteCalculatorCode(const char* expression);

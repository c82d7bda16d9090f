// The four host operations. The host stores its table in ImportTable after
// loading the module and before any gauge code runs.
#pragma once

#include <cstdint>

#include "frame/sim_variable.h"

struct HostServices {
  // Fills variable->value for variable->token.
  void (*lookup_variable)(SimVariable* variable);
  // The simulation performs the event with that value (0 where it takes none).
  void (*trigger_key_event)(uint32_t event, uint32_t value);
  // Shows the panel window with that ident if hidden, hides it if shown.
  void (*toggle_panel_window)(uint32_t ident);
  // Evaluates the expression; *text is set to the result text, owned by the host.
  void (*execute_calculator_code)(const char* expression, double* number, int32_t* integer,
                                  const char** text);
};

struct ModuleImports {
  uint32_t import_id;  // 0x0F: asks for the panel-services table
  HostServices* services;
  uint32_t end_id;  // 0
  void* end;        // null
};

inline constexpr uint32_t IMPORT_PANEL_SERVICES = 0x0F;

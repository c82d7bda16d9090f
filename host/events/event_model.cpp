/*
 * Offers a key event to a fixed list of handlers, one by one, until one accepts it.
 */
#include "host/events/event_model.h"

namespace host {

bool ApplyKeyEvent(VariableTable& variables, uint32_t event, uint32_t value) {
  using Handler = bool (*)(VariableTable&, uint32_t, uint32_t);
  static constexpr Handler kHandlers[] = {
      ApplyFlightEvent,  ApplyHudEvent,     ApplyNavDisplayEvent, ApplyRadioEvent,
      ApplyAutopilotEvent, ApplySystemsEvent, ApplyPanelEvent,
  };
  for (Handler handler : kHandlers) {
    // Order matters if two handlers accept the same event: only the earlier one runs.
    if (handler(variables, event, value)) return true;
  }
  return false;
}

}  // namespace host

// Key events of the autopilot gauges that the bench applies to its variables.
#include "host/events/event_model.h"

namespace host {

bool ApplyAutopilotEvent(VariableTable&, uint32_t, uint32_t) { return false; }

}  // namespace host

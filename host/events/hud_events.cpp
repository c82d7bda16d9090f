// Key events of the hud gauges that the bench applies to its variables.
#include "host/events/event_model.h"

namespace host {

bool ApplyHudEvent(VariableTable&, uint32_t, uint32_t) { return false; }

}  // namespace host

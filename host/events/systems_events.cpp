// Key events of the systems gauges that the bench applies to its variables.
#include "host/events/event_model.h"

namespace host {

bool ApplySystemsEvent(VariableTable&, uint32_t, uint32_t) { return false; }

}  // namespace host

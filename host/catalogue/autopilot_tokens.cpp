// Variables read by the autopilot gauges.
#include "host/catalogue/token_catalogue.h"

namespace host {

std::span<const TokenInfo> AutopilotTokens() { return {}; }

}  // namespace host

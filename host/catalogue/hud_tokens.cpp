// Variables read by the hud gauges.
#include "host/catalogue/token_catalogue.h"

namespace host {

std::span<const TokenInfo> HudTokens() { return {}; }

}  // namespace host

// Variables read by the panel gauges.
#include "host/catalogue/token_catalogue.h"

namespace host {

std::span<const TokenInfo> PanelTokens() { return {}; }

}  // namespace host

// Variables read by the radios gauges.
#include "host/catalogue/token_catalogue.h"

namespace host {

std::span<const TokenInfo> RadioTokens() { return {}; }

}  // namespace host

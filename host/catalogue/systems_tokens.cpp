// Variables read by the systems gauges.
#include "host/catalogue/token_catalogue.h"

namespace host {

std::span<const TokenInfo> SystemsTokens() { return {}; }

}  // namespace host

// Variables read by the navdisplay gauges.
#include "host/catalogue/token_catalogue.h"

namespace host {

std::span<const TokenInfo> NavDisplayTokens() { return {}; }

}  // namespace host

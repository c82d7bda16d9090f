// Variables read by the flight gauges.
#include "host/catalogue/token_catalogue.h"

namespace host {

std::span<const TokenInfo> FlightTokens() { return {}; }

}  // namespace host

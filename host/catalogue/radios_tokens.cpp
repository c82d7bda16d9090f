// Variables read by the COM and NAV radio panels.
#include "host/catalogue/token_catalogue.h"

namespace host {
namespace {

// Active frequencies: BCD words d3 d2 d1 d0 in the low 16 bits of a flag
// word, standing for 1d3d2.d1d0 MHz.
constexpr TokenInfo kRadioTokens[] = {
    {23, "COM1 active frequency", "BCD 1xx.xx MHz", TokenKind::Flag},
    {870, "COM2 active frequency", "BCD 1xx.xx MHz", TokenKind::Flag},
    {24, "NAV1 active frequency", "BCD 1xx.xx MHz", TokenKind::Flag},
    {27, "NAV2 active frequency", "BCD 1xx.xx MHz", TokenKind::Flag},
};

}  // namespace

std::span<const TokenInfo> RadioTokens() { return kRadioTokens; }

}  // namespace host

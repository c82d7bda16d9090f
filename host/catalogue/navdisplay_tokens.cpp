// Variables read by the navigation display and the NAV/GPS switch.
#include "host/catalogue/token_catalogue.h"

namespace host {
namespace {

// Tokens 84, 855 and 279 also stand in the flight table, so the two lists overlap. Within this one
// 279 and 285 share a name, and only the number tells them apart. The unit column holds the
// decoding rules: a NAV2 station code of 129 has bits 0 and 7 set, meaning distance but no
// bearing, and a supply level of 15 parks the pointers without bringing the flags into view.
// Distance availability goes by sign, so 0 does not mean none.
constexpr TokenInfo kNavDisplayTokens[] = {
    {84, "heading", "degrees", TokenKind::Number},
    {855, "autopilot selected heading", "degrees", TokenKind::Number},
    {854, "navigation display course", "degrees", TokenKind::Number},
    {45, "NAV1 selected course", "degrees", TokenKind::Number},
    {849, "course deviation", "dots, positive when the course lies left of the aircraft", TokenKind::Number},
    {853, "TO/FROM indication", "0 none, -1 FROM, else TO", TokenKind::Number},
    {852, "glide slope valid", ">= 0.5 valid", TokenKind::Number},
    {850, "glide slope deviation", "dots", TokenKind::Number},
    {851, "beam flag", "0 in view", TokenKind::Number},
    {39, "ADF relative bearing", "degrees", TokenKind::Number},
    {59, "NAV2 station relative bearing", "degrees", TokenKind::Number},
    {35, "NAV2 distance", "nautical miles", TokenKind::Number},
    {31, "NAV1 distance", "nautical miles", TokenKind::Number},
    {32, "NAV1 distance availability", "negative: none", TokenKind::Number},
    {36, "NAV2 distance availability", "negative: none", TokenKind::Number},
    {46, "NAV1 station code", "bit 0: distance", TokenKind::Flag},
    {55, "NAV2 station code", "bit 0: distance, bit 7: no bearing", TokenKind::Flag},
    {52, "NAV2 TO/FROM indication", "positive: TO or FROM", TokenKind::Number},
    {279, "navigation failure flag", "non-zero: failed", TokenKind::Flag},
    {285, "navigation failure flag", "non-zero: failed", TokenKind::Flag},
    {755, "electrical supply level", "below 10: flags, below 20: pointers park", TokenKind::Number},
    {848, "NAV/GPS switch", "0 NAV, 1 GPS", TokenKind::Number},
    {372, "distance window first reading", "", TokenKind::Number},
};

}  // namespace

// Rows come in the order written above, which is not token order; a lookup by token has to scan
// them.
std::span<const TokenInfo> NavDisplayTokens() { return kNavDisplayTokens; }

}  // namespace host

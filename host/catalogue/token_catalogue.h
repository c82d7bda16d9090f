// The bench's catalogue of simulator variables: what each token the gauges
// read is called, its unit, and whether it is a number or a flag word. Each
// subsystem lists its own tokens in its own file of this folder.
#pragma once

#include <cstdint>
#include <span>

namespace host {

enum class TokenKind { Number, Flag };  // Flag: 32-bit integer in the first four bytes

struct TokenInfo {
  int32_t token;
  const char* name;
  const char* unit;
  TokenKind kind;
};

std::span<const TokenInfo> FlightTokens();
std::span<const TokenInfo> HudTokens();
std::span<const TokenInfo> NavDisplayTokens();
std::span<const TokenInfo> RadioTokens();
std::span<const TokenInfo> AutopilotTokens();
std::span<const TokenInfo> SystemsTokens();
std::span<const TokenInfo> PanelTokens();
// The test gauge module's own tokens (50000 and above).
std::span<const TokenInfo> TestModuleTokens();

// The entry for a token from any subsystem (the first listed wins), or null.
const TokenInfo* FindToken(int32_t token);
// Number for tokens the catalogue does not know.
TokenKind KindOfToken(int32_t token);

}  // namespace host

// The bench's catalogue of simulator variables: every token a gauge reads,
// with its name, its unit, whether the value is a number or a flag word, and
// where a live feed may fill it from. One table for the whole module, sorted
// by token (token_catalogue.cpp); a gauge that reads a new token adds its row
// there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host {

enum class TokenKind { Number, Flag };  // Flag: 32-bit integer in the first four bytes

struct TokenInfo {
  int32_t token;
  const char* name;  // unique, compared without regard to case
  const char* unit;
  TokenKind kind;
  // The FlightGear property a feed fills it from, or null when no feed has
  // it (module state, failure flags, BCD words a feed must encode itself).
  const char* feed = nullptr;
};

// Every row, sorted by token.
std::span<const TokenInfo> TokenCatalogue();

// The entry for a token, or null.
const TokenInfo* FindToken(int32_t token);
// The entry whose name is `name` (without regard to case), or null.
const TokenInfo* FindTokenByName(std::string_view name);
// A token as users write it: its number (positive, within int32) or its
// catalogue name (without regard to case). None, with the reason in *error,
// for anything else.
std::optional<int32_t> ParseToken(std::string_view text, std::string* error);
// Number for tokens the catalogue does not know.
TokenKind KindOfToken(int32_t token);

}  // namespace host

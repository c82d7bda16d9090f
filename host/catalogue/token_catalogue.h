// The bench's catalogue of simulator variables: every token a gauge reads,
// with its name, its unit, whether the value is a number or a flag word, and
// where a live feed may fill it from. The numbers and names are the
// module's list (frame/tokens.def); the catalogue (token_catalogue.cpp)
// adds its own columns to each, in the list's order. A gauge that reads a
// new token adds its line to the list and its row here, or fails to build.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host {

enum class TokenKind { Number, Flag };  // Flag: 32-bit integer in the first four bytes

// How a FlightGear property's value becomes the token's, from the
// property's unit to the one the gauge reads (host/flights/flightgear_feed
// does the arithmetic; a feed map names them in lower case with dashes).
enum class FeedConversion : uint8_t {
  Same,
  Negated,
  BoolToOne,              // true or non-zero: 1, else 0
  InRangeToAvailability,  // in range: 1, else -1
  InRangeHidesFlag,       // in range: -1 (flag hidden), else 0 (in view)
  FeetToMetres,
  MetresToNauticalMiles,
  FeetPerMinuteTo256thsMps,
  MachTo20480ths,
  GTo624ths,
  AlphaToDial,
  SlipSkidToBall,
  CourseNormToDots,
  GlideNormToDots,
  NormTo16383,
  FahrenheitToRankine,
  ComMegahertzToBcd,  // rounded to the 25 kHz channel
  NavMegahertzToBcd,  // rounded to the 50 kHz channel
  AdfKilohertzToBcd,
  AdfKilohertzToExtension,
  CodeToBcd,     // 7700 to 0x7700
  RpmToPercent,  // of 2700 rpm, a light piston engine's full speed
};

// Where a live feed fills a token from: a FlightGear property and how its
// unit becomes the token's. No property: no feed has it (module state,
// failure flags).
struct FeedSource {
  const char* property = nullptr;
  FeedConversion conversion = FeedConversion::Same;
};

struct TokenInfo {
  int32_t token;
  const char* name;  // unique, compared without regard to case
  const char* unit;
  TokenKind kind;
  FeedSource feed = {};
  // Taken when the aircraft has no `feed` property (its field in the line
  // is empty), so that one protocol file serves every aircraft.
  FeedSource feed_fallback = {};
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

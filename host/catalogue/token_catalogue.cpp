/*
 * Looks up simulator variables in one constant table, by token or by name, and turns text typed by
 * a user into a token. FindToken uses binary search and so depends on the rows being in ascending
 * token order; FindTokenByName scans them, since names follow no order. ParseToken tries the text
 * as a number first and then as a name, and KindOfToken builds on FindToken with a default for
 * unknown tokens. The functions share no state but the table, so they can be called in any order,
 * and the row pointers they return stay valid for the whole run.
 */
#include "host/catalogue/token_catalogue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "host/number_text.h"

namespace host {
namespace {

// Sorted by token; a test checks that no token or name appears twice. The
// feed column names the FlightGear property a live feed reads; the unit
// column says what the gauge expects, which the feed converts to.
constexpr TokenInfo kTokens[] = {
    {.token = 23,
     .name = "COM1 active frequency",
     .unit = "BCD 1xx.xx MHz",
     .kind = TokenKind::Flag,
     .feed = "/instrumentation/comm[0]/frequencies/selected-mhz"},
    {.token = 24,
     .name = "NAV1 active frequency",
     .unit = "BCD 1xx.xx MHz",
     .kind = TokenKind::Flag,
     .feed = "/instrumentation/nav[0]/frequencies/selected-mhz"},
    {.token = 27,
     .name = "NAV2 active frequency",
     .unit = "BCD 1xx.xx MHz",
     .kind = TokenKind::Flag,
     .feed = "/instrumentation/nav[1]/frequencies/selected-mhz"},
    {.token = 31,
     .name = "NAV1 distance",
     .unit = "nautical miles",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/nav[0]/nav-distance"},
    {.token = 32,
     .name = "NAV1 distance availability",
     .unit = "negative: none",
     .kind = TokenKind::Number},
    {.token = 35,
     .name = "NAV2 distance",
     .unit = "nautical miles",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/nav[1]/nav-distance"},
    {.token = 36,
     .name = "NAV2 distance availability",
     .unit = "negative: none",
     .kind = TokenKind::Number},
    {.token = 39,
     .name = "ADF relative bearing",
     .unit = "degrees",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/adf/indicated-bearing-deg"},
    {.token = 45,
     .name = "NAV1 selected course",
     .unit = "degrees",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/nav[0]/radials/selected-deg"},
    {.token = 46, .name = "NAV1 station code", .unit = "bit 0: distance", .kind = TokenKind::Flag},
    {.token = 52,
     .name = "NAV2 TO/FROM indication",
     .unit = "positive: TO or FROM",
     .kind = TokenKind::Number},
    {.token = 55,
     .name = "NAV2 station code",
     .unit = "bit 0: distance, bit 7: no bearing",
     .kind = TokenKind::Flag},
    {.token = 59,
     .name = "NAV2 station relative bearing",
     .unit = "degrees",
     .kind = TokenKind::Number},
    {.token = 61,
     .name = "indicated airspeed",
     .unit = "knots",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/airspeed-indicator/indicated-speed-kt"},
    {.token = 64,
     .name = "Mach number",
     .unit = "Mach x 20480",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/airspeed-indicator/indicated-mach"},
    {.token = 65,
     .name = "vertical speed",
     .unit = "1/256 m/s",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/vertical-speed-indicator/indicated-speed-fpm"},
    {.token = 69,
     .name = "balance-ball deflection",
     .unit = "0.203125 px per unit, 0 centred",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/slip-skid-ball/indicated-slip-skid"},
    {.token = 74,
     .name = "indicated altitude",
     .unit = "feet (metres while token 335 is 2)",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/altimeter/indicated-altitude-ft"},
    {.token = 75,
     .name = "altimeter pressure setting",
     .unit = "hectopascals",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/altimeter/setting-hpa"},
    {.token = 78,
     .name = "pitch angle",
     .unit = "degrees, nose up positive",
     .kind = TokenKind::Number,
     .feed = "/orientation/pitch-deg"},
    {.token = 80,
     .name = "bank angle",
     .unit = "degrees, left wing down positive",
     .kind = TokenKind::Number,
     .feed = "/orientation/roll-deg"},
    {.token = 83,
     .name = "magnetic compass heading",
     .unit = "degrees",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/magnetic-compass/indicated-heading-deg"},
    {.token = 84,
     .name = "heading",
     .unit = "degrees",
     .kind = TokenKind::Number,
     .feed = "/orientation/heading-magnetic-deg"},
    {.token = 275,
     .name = "altimeter flag input",
     .unit = "positive: flag in view",
     .kind = TokenKind::Number},
    {.token = 276,
     .name = "attitude failure flag",
     .unit = "non-zero: failed",
     .kind = TokenKind::Flag},
    {.token = 279,
     .name = "instrument failure flag",
     .unit = "non-zero: failed",
     .kind = TokenKind::Flag},
    {.token = 285,
     .name = "navigation failure flag",
     .unit = "non-zero: failed",
     .kind = TokenKind::Flag},
    {.token = 335,
     .name = "measurement-unit mode",
     .unit = "2: altitudes in metres",
     .kind = TokenKind::Flag},
    {.token = 351,
     .name = "normal acceleration",
     .unit = "1/624 g",
     .kind = TokenKind::Number,
     .feed = "/accelerations/pilot-g"},
    {.token = 372, .name = "distance window first reading", .unit = "", .kind = TokenKind::Number},
    {.token = 557,
     .name = "time of day",
     .unit = "seconds after midnight",
     .kind = TokenKind::Number,
     .feed = "/sim/time/local-day-seconds"},
    {.token = 612,
     .name = "attitude aircraft-symbol setting",
     .unit = "0.14 px up per unit on the IFIS",
     .kind = TokenKind::Number},
    {.token = 755,
     .name = "electrical supply level",
     .unit = "below 10: flags, below 20: pointers park",
     .kind = TokenKind::Number,
     .feed = "/systems/electrical/outputs/instrument-lighting"},
    {.token = 789,
     .name = "angle of attack",
     .unit = "0.12 at 20, 0.18 at 30 on the dial",
     .kind = TokenKind::Number,
     .feed = "/orientation/alpha-deg"},
    {.token = 792,
     .name = "flight director command bars on",
     .unit = "exactly 1: on",
     .kind = TokenKind::Number},
    {.token = 793,
     .name = "flight director pitch command",
     .unit = "degrees",
     .kind = TokenKind::Number},
    {.token = 794,
     .name = "flight director bank command",
     .unit = "degrees",
     .kind = TokenKind::Number},
    {.token = 848, .name = "NAV/GPS switch", .unit = "0 NAV, 1 GPS", .kind = TokenKind::Number},
    {.token = 849,
     .name = "course deviation",
     .unit = "dots, positive when the course lies left of the aircraft",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/nav[0]/heading-needle-deflection-norm"},
    {.token = 850,
     .name = "glide slope deviation",
     .unit = "dots",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/nav[0]/gs-needle-deflection-norm"},
    {.token = 851, .name = "beam flag", .unit = "0 in view", .kind = TokenKind::Number},
    {.token = 852,
     .name = "glide slope valid",
     .unit = ">= 0.5 valid",
     .kind = TokenKind::Number,
     .feed = "/instrumentation/nav[0]/gs-in-range"},
    {.token = 853,
     .name = "TO/FROM indication",
     .unit = "0 none, -1 FROM, else TO",
     .kind = TokenKind::Number},
    {.token = 854,
     .name = "navigation display course",
     .unit = "degrees",
     .kind = TokenKind::Number},
    {.token = 855,
     .name = "autopilot selected heading",
     .unit = "degrees",
     .kind = TokenKind::Number,
     .feed = "/autopilot/settings/heading-bug-deg"},
    {.token = 868,
     .name = "cabin pressurisation state",
     .unit = "non-zero: cabin follows the aircraft",
     .kind = TokenKind::Number},
    {.token = 870,
     .name = "COM2 active frequency",
     .unit = "BCD 1xx.xx MHz",
     .kind = TokenKind::Flag,
     .feed = "/instrumentation/comm[1]/frequencies/selected-mhz"},
    // The test gauge module's own variables (tests/fixtures/test_module),
    // numbered far above the simulator's so they never meet a real token.
    {.token = 50020, .name = "TEST FLAG WORD", .unit = "flags", .kind = TokenKind::Flag},
};

// Whole names are compared, with no trimming and no partial matches: "MACH NUMBER" equals "Mach
// number", but "mach" does not, because ranges of different length are unequal.
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // tolower is defined only for EOF and values that fit an unsigned char. Where char is signed,
    // a byte above 127 would reach it as a negative number without the cast.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// The rows carry the feed paths along with names and units. A null feed is normal, as for token
// 32, so a caller must test it before use.
std::span<const TokenInfo> TokenCatalogue() { return kTokens; }

const TokenInfo* FindToken(int32_t token) {
  // Lands on the first row whose token is not below the one asked for. For 66 that is the row of
  // 69, since the table goes from 65 straight to 69.
  const auto* it = std::ranges::lower_bound(kTokens, token, {}, &TokenInfo::token);
  // Both tests are needed: a token above 50020 reaches the end, where there is no row to read, and
  // one in a gap reaches a neighbour that must not be returned.
  return it != std::end(kTokens) && it->token == token ? it : nullptr;
}

// The first match wins, so a second row with the same name could never be reached this way. Names
// must therefore stay unique even when they differ only in case.
const TokenInfo* FindTokenByName(std::string_view name) {
  // The loop variable has to be a reference, because its address is returned; the address of a
  // copy would dangle once the function ends.
  for (const TokenInfo& info : kTokens)
    if (SameName(info.name, name)) return &info;
  return nullptr;
}

// On success *error is left untouched, so callers should go by the returned optional and not by
// the string. On failure it is written without a null test, so a valid string must be passed. A
// number is not checked against the catalogue: 99999 is accepted although it has no row.
std::optional<int32_t> ParseToken(std::string_view text, std::string* error) {
  // Takes the number parser's own reason, which is not passed on; the messages are worded here.
  std::string why;
  // Looks only at the first character, and tests for empty text before reading it. A leading plus
  // sign or space does not count as numeric, so such text goes straight to the name lookup.
  const bool numeric = !text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
  if (numeric) {
    // The bounds 1 and INT32_MAX are what make the narrowing to int32_t lossless. "74" returns 74
    // here.
    if (const auto token = ParseWholeNumberText(text, 1, INT32_MAX, &why)) return int32_t(*token);
    // Parses again over the full 64-bit range to tell a number outside the token range from text
    // that is no number. "0", "-5" and "3000000000" end here with an error; text refused by both
    // parses goes on to the name lookup, so a name may begin with a digit.
    if (ParseWholeNumberText(text, INT64_MIN, INT64_MAX, &why)) {
      *error = "\"" + std::string(text) + "\" is not a positive token number";
      return std::nullopt;
    }
  }
  // "heading" in any mix of case returns 84. Empty text also comes this far and matches nothing,
  // since no row has an empty name.
  if (const TokenInfo* named = FindTokenByName(text)) return named->token;
  *error =
      "\"" + std::string(text) + "\" is not a token number or a variable name of the catalogue";
  return std::nullopt;
}

// The kind decides how a value's bytes are to be read, so a variable that holds a flag word needs
// its own row marked Flag; without one it is taken for a number.
TokenKind KindOfToken(int32_t token) {
  const TokenInfo* info = FindToken(token);
  // Token 335 gives Flag from its row, 74 gives Number from its row, and 999 has no row and gives
  // Number by default.
  return info ? info->kind : TokenKind::Number;
}

}  // namespace host

// Numbers as users type them, on the command line and in protocol keys: one
// strict reader, so that "61= 250", "0x-5" or a hex word too long for 32
// bits is an error rather than a guess.
//
//   number:  [+-] digits [. digits] [e [+-] digits]   (also ".5" and "5.")
//            [+-] nan | inf | infinity                 (hosts send them)
//            0x followed by 1 to 8 hex digits          (a 32-bit word, BCD)
//   whole:   [-] digits, within the range the caller gives
//
// No blanks anywhere; a decimal that overflows a double is out of range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The value, or none with the reason in *error ("'0x-5' is not a number").
std::optional<double> ParseNumberText(std::string_view text, std::string* error);

// A whole number from `lowest` to `highest`, or none with the reason.
std::optional<int64_t> ParseWholeNumberText(std::string_view text, int64_t lowest, int64_t highest,
                                            std::string* error);

}  // namespace host

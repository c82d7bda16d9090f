/*
 * Reads a whole string as a number or refuses it with a message that quotes it. ParseNumberText
 * tries the forms in turn: hex, then the nan and infinity words, then a decimal whose shape
 * IsDecimal has checked before strtod converts it. ParseWholeNumberText is separate and relies on
 * from_chars plus a range test. *error is written only on failure.
 */
#include "host/base/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace host {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only text is folded, so word must be given in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

// Whether `text` is a decimal as the header says (sign, digits, fraction, exponent).
bool IsDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits on either side of the point count together, so ".5" and "5." pass while "." and "+" do
  // not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == text.size();
}

}  // namespace

std::optional<double> ParseNumberText(std::string_view text, std::string* error) {
  const std::string shown = "'" + std::string(text) + "'";
  // A bare "0x" is too short for this branch and fails later as a decimal. A sign before the 0
  // also keeps the text out of it.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const std::string_view digits = text.substr(2);
    uint64_t word = 0;
    const auto [end, status] =
        std::from_chars(digits.data(), digits.data() + digits.size(), word, 16);
    // "0x1G" stops at the G, so end falls short of the text and it is refused; "0x100000000"
    // parses but exceeds 32 bits.
    if (status == std::errc() && end == digits.data() + digits.size() && word <= UINT32_MAX)
      return double(word);
    *error =
        status == std::errc::result_out_of_range || (status == std::errc() && word > UINT32_MAX)
            ? shown + " is more than a 32-bit word (0x0 to 0xFFFFFFFF)"
            : shown + " is not a hex number";
    return std::nullopt;
  }
  std::string_view unsigned_text = text;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) unsigned_text.remove_prefix(1);
  if (EqualsIgnoringCase(unsigned_text, "nan"))
    return negative ? -std::numeric_limits<double>::quiet_NaN()
                    : std::numeric_limits<double>::quiet_NaN();
  if (EqualsIgnoringCase(unsigned_text, "inf") || EqualsIgnoringCase(unsigned_text, "infinity"))
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  // strtod alone would also take leading blanks and hex floats and stop quietly at trailing
  // characters, so the shape is checked first.
  if (!IsDecimal(text)) {
    *error = shown + " is not a number";
    return std::nullopt;
  }
  const std::string copy(text);  // strtod needs the terminating NUL
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  // An underflow can set ERANGE too but gives a tiny value or zero, so "1e-400" is accepted and
  // "1e400" is not.
  if (errno == ERANGE && std::isinf(value)) {
    *error = shown + " is out of range";
    return std::nullopt;
  }
  return value;
}

std::optional<int64_t> ParseWholeNumberText(std::string_view text, int64_t lowest, int64_t highest,
                                            std::string* error) {
  int64_t number = 0;
  const bool plain = !text.empty() && (IsDigit(text[0]) || (text[0] == '-' && text.size() > 1));
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (plain && status == std::errc() && end == text.data() + text.size() && number >= lowest &&
      number <= highest)
    return number;
  *error = "'" + std::string(text) + "' is not a whole number from " + std::to_string(lowest) +
           " to " + std::to_string(highest);
  return std::nullopt;
}

}  // namespace host

/*
 * Splits the text into token and number, and returns both or, on the first part that fails,
 * nothing.
 */
#include "host/render/variable_assignment.h"

#include "host/base/number_text.h"
#include "host/catalogue/token_catalogue.h"

namespace host::render {

std::optional<VariableAssignment> ParseVariableAssignment(std::string_view text,
                                                          std::string* error) {
  // The last '=' divides, so "A=B=2" yields "A=B" and "2"; an empty side is refused.
  const size_t equals = text.rfind('=');
  if (equals == std::string_view::npos || equals == 0 || equals + 1 == text.size()) {
    *error = "expected TOKEN=VALUE, got '" + std::string(text) + "'";
    return std::nullopt;
  }
  const std::string_view token_text = text.substr(0, equals);
  const std::string_view value_text = text.substr(equals + 1);

  VariableAssignment assignment;
  // ParseToken gets the caller's error directly, while a bad value's reason is prefixed below with
  // the token it was meant for.
  const std::optional<int32_t> token = ParseToken(token_text, error);
  if (!token) return std::nullopt;
  assignment.token = *token;
  // Decimal (nan and inf too: hosts send them), or 0x... for the BCD words
  // of the radios.
  std::string why;
  const std::optional<double> value = ParseNumberText(value_text, &why);
  if (!value) {
    *error = "the value of " + std::string(token_text) + ": " + why;
    return std::nullopt;
  }
  assignment.value = *value;
  return assignment;
}

}  // namespace host::render

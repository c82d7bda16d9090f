#include "host/render/variable_assignment.h"

#include <cstdlib>

#include "host/catalogue/token_catalogue.h"

namespace host::render {

std::optional<VariableAssignment> ParseVariableAssignment(std::string_view text,
                                                          std::string* error) {
  const size_t equals = text.rfind('=');
  if (equals == std::string_view::npos || equals == 0 || equals + 1 == text.size()) {
    *error = "expected TOKEN=VALUE, got '" + std::string(text) + "'";
    return std::nullopt;
  }
  const std::string_view token_text = text.substr(0, equals);
  const std::string value_text(text.substr(equals + 1));

  VariableAssignment assignment;
  const std::optional<int32_t> token = ParseToken(token_text, error);
  if (!token) return std::nullopt;
  assignment.token = *token;
  // Decimal (nan and inf too: hosts send them), or 0x... for the BCD words
  // of the radios.
  char* value_end = nullptr;
  const bool hex = value_text.size() > 2 && value_text[0] == '0' &&
                   (value_text[1] == 'x' || value_text[1] == 'X');
  assignment.value = hex ? double(std::strtoull(value_text.c_str() + 2, &value_end, 16))
                         : std::strtod(value_text.c_str(), &value_end);
  if (value_end != value_text.c_str() + value_text.size()) {
    *error = "the value of " + std::string(token_text) + " is not a number: '" + value_text + "'";
    return std::nullopt;
  }
  return assignment;
}

}  // namespace host::render

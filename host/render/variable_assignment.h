// "TOKEN=VALUE" as the bench's commands take it: the token by number or by
// its name in the variable catalogue (compared without regard to case).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::render {

struct VariableAssignment {
  int32_t token = 0;
  double value = 0;
};

// The assignment, or none with the reason in *error.
std::optional<VariableAssignment> ParseVariableAssignment(std::string_view text,
                                                          std::string* error);

}  // namespace host::render

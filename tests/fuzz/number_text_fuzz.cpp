// Typed numbers: the strict reader, token names and TOKEN=VALUE.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/base/number_text.h"
#include "host/catalogue/token_catalogue.h"
#include "host/render/variable_assignment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto value = host::ParseNumberText(text, &error)) {
    // What it accepts has no blank and no trailing junk.
    if (text.find_first_of(" \t\n") != std::string::npos) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  error.clear();
  if (const auto whole = host::ParseWholeNumberText(text, -8192, 8192, &error)) {
    if (*whole < -8192 || *whole > 8192) __builtin_trap();
  }
  host::ParseToken(text, &error);
  host::render::ParseVariableAssignment(text, &error);
  return 0;
}

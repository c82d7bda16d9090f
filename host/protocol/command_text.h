// Reads one protocol line as a JSON value without throwing: most lines a
// careless client or a fuzzer sends are not JSON, and a thrown parse error
// costs more than the whole command it would have been.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/protocol/command_fields.h"

namespace host::protocol {

// The value, or nothing with *error set to the reply's wording: "bad JSON:
// …" for text that is not JSON, "bad command: …" for JSON the reader cannot
// hold (a number too large). The whole text must be one value.
std::optional<json> ParseCommandText(std::string_view text, std::string* error);

}  // namespace host::protocol

#include "tests/fuzz/reply_check.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// A JSON type of the check's own (float numbers), so that none of its code
// is shared with the instrumented parsers of the code under test.
using CheckJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

}  // namespace

bool IsOneReplyObject(std::string_view reply) {
  return reply.rfind(R"({"ok":)", 0) == 0 && CheckJson::accept(reply.begin(), reply.end());
}

#include "tests/fuzz/reply_check.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// A JSON type of the check's own, so that none of its code is shared with
// the instrumented parsers of the code under test; its numbers are long
// double, which holds every double a reply can carry (a float would turn
// 1e300 into an infinity and refuse it).
using CheckJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, long double>;

}  // namespace

bool IsOneReplyObject(std::string_view reply) {
  return reply.rfind(R"({"ok":)", 0) == 0 && CheckJson::accept(reply.begin(), reply.end());
}

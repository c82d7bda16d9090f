// The fuzz targets' check of a protocol reply: one JSON object whose first
// field is "ok". It is the targets' judge, not code under test, so it is
// built without the sanitizers (tests/fuzz/CMakeLists.txt): checking a long
// reply then costs little next to the command that made it.
#pragma once

#include <string_view>

bool IsOneReplyObject(std::string_view reply);

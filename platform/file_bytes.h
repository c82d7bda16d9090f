// Whole files read into memory with a bound: a path that names a folder, a
// device that never ends (/dev/zero) or a file larger than the caller
// expects is an error with its reason, never an exception or an endless read.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Reads `path` into *bytes. False, with the reason in *error ("Is a
// directory", "No such file or directory", "larger than 4194304 bytes"),
// when it cannot be read whole within `max_bytes`.
bool ReadFileBytes(const std::string& path, size_t max_bytes, std::string* bytes,
                   std::string* error);

}  // namespace platform

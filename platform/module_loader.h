// Loading a gauge module file, as the operating system's library loader
// would: a 32-bit handle per loaded module, symbol lookup, unloading.
//
// Loading also reads the module's resources (the compiled resource script
// that the build puts into the file's resource section, see
// platform/resource_file.h), so that FindModuleResource finds them under the
// same handle that the host passes to the module at install.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using ModuleHandle = uint32_t;  // 0: no module

// Loads the module file at `path`: read whole (up to 256 MiB) and checked,
// then run from a copy in memory, so that the file may be rebuilt in place
// while the module runs. Each load is a separate instance with its own
// module-wide state, even of a file loaded already. On failure (the file
// cannot be read or loaded, or its resource section is malformed) returns 0
// and sets *error, which names the file as given.
ModuleHandle LoadModule(const std::string& path, std::string* error);

// The address of an exported symbol of a loaded module, or null (always null
// for a resource-only module).
void* FindModuleSymbol(ModuleHandle module, const char* name);

// The file a handle was loaded from, or empty.
std::string ModulePath(ModuleHandle module);

// Unloads the module and forgets its resources; unknown handles are ignored.
void UnloadModule(ModuleHandle module);

}  // namespace platform

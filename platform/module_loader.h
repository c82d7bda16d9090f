// Loading a gauge module file, as the operating system's library loader
// would: a 32-bit handle per loaded module, symbol lookup, unloading.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using ModuleHandle = uint32_t;  // 0: no module

// Loads the module file at `path`. Each distinct path is a separate instance
// with its own module-wide state. On failure returns 0 and sets *error.
ModuleHandle LoadModule(const std::string& path, std::string* error);

// The address of an exported symbol of a loaded module, or null.
void* FindModuleSymbol(ModuleHandle module, const char* name);

// The file a handle was loaded from, or empty.
std::string ModulePath(ModuleHandle module);

void UnloadModule(ModuleHandle module);

}  // namespace platform

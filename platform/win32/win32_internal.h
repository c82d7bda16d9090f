// Inside the Windows platform: what its files tell each other.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/module_loader.h"

namespace platform::internal {

inline HMODULE ToModule(ModuleHandle module) {
  return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(module));
}
inline ModuleHandle FromModule(HMODULE module) {
  return static_cast<ModuleHandle>(reinterpret_cast<uintptr_t>(module));
}

// Drops the copies of a module's resources made by FindModuleResource, at unload.
void ForgetModuleResources(ModuleHandle module);

// The bench's watch on a module it loaded: its calls to DirectSoundCreate and
// GetModuleFileNameA go through the bench (platform/win32/sound_watch.cpp),
// which passes them on to the system and keeps the log of what played.
void WatchModule(HMODULE module);
void UnwatchModule(HMODULE module);

// Replaces the address that `module` imports `function` of `library` from;
// false when the module does not import it. `previous` receives the old one.
bool PatchImport(HMODULE module, const char* library, const char* function, void* replacement,
                 void** previous);

}  // namespace platform::internal

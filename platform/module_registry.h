// Inside the platform library: the table of loaded modules that the loader
// fills and the resource lookup reads.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace platform::internal {

struct LoadedModule {
  void* library = nullptr;  // null for a resource-only module
  // The copy in memory the library runs from, open while it is loaded: the
  // loader knows libraries by the name they were opened under, and a
  // descriptor number freed early would make the next load that library.
  int memory_file = -1;
  std::string path;
  std::vector<ModuleResource> resources;
};

// Runs `visit` with the module of that handle (null when unknown) while the
// table is locked. Resource bytes stay valid after it returns, until the
// module is unloaded.
void WithModule(ModuleHandle module, const std::function<void(const LoadedModule*)>& visit);

// Runs `visit` for every loaded module while the table is locked.
void ForEachModule(const std::function<void(ModuleHandle, const LoadedModule&)>& visit);

ModuleHandle AddModule(LoadedModule module);

}  // namespace platform::internal

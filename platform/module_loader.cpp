#include "platform/module_loader.h"

#include <dlfcn.h>

#include <map>

namespace platform {
namespace {

struct LoadedModule {
  void* library;
  std::string path;
};

// Handles start above zero and are never reused within a run.
std::map<ModuleHandle, LoadedModule>& Modules() {
  static std::map<ModuleHandle, LoadedModule> modules;
  return modules;
}
ModuleHandle next_handle = 0x10000;

}  // namespace

ModuleHandle LoadModule(const std::string& path, std::string* error) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    if (error) *error = dlerror();
    return 0;
  }
  const ModuleHandle handle = next_handle++;
  Modules()[handle] = LoadedModule{library, path};
  return handle;
}

void* FindModuleSymbol(ModuleHandle module, const char* name) {
  auto it = Modules().find(module);
  if (it == Modules().end()) return nullptr;
  return dlsym(it->second.library, name);
}

std::string ModulePath(ModuleHandle module) {
  auto it = Modules().find(module);
  return it == Modules().end() ? std::string() : it->second.path;
}

void UnloadModule(ModuleHandle module) {
  auto it = Modules().find(module);
  if (it == Modules().end()) return;
  dlclose(it->second.library);
  Modules().erase(it);
}

}  // namespace platform

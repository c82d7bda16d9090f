#include "platform/module_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <map>

#include "platform/elf_section.h"
#include "platform/module_registry.h"
#include "platform/resource_file.h"

namespace platform {
namespace internal {
namespace {

std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

// Handles start above zero and are never reused within a run.
std::map<ModuleHandle, LoadedModule>& Modules() {
  static std::map<ModuleHandle, LoadedModule> modules;
  return modules;
}
ModuleHandle next_handle = 0x10000;

}  // namespace

void WithModule(ModuleHandle module, const std::function<void(const LoadedModule*)>& visit) {
  std::lock_guard<std::mutex> hold(TableLock());
  auto it = Modules().find(module);
  visit(it == Modules().end() ? nullptr : &it->second);
}

void ForEachModule(const std::function<void(ModuleHandle, const LoadedModule&)>& visit) {
  std::lock_guard<std::mutex> hold(TableLock());
  for (const auto& [handle, module] : Modules()) visit(handle, module);
}

ModuleHandle AddModule(LoadedModule module) {
  std::lock_guard<std::mutex> hold(TableLock());
  const ModuleHandle handle = next_handle++;
  Modules().emplace(handle, std::move(module));
  return handle;
}

}  // namespace internal

ModuleHandle LoadModule(const std::string& given_path, std::string* error) {
  // A path the user gives is a path: without a slash, dlopen would search
  // the library folders instead of the current one.
  const std::string path =
      given_path.find('/') == std::string::npos ? "./" + given_path : given_path;
  struct stat status;
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (error)
      *error = "'" + given_path + "' is " +
               (S_ISDIR(status.st_mode) ? "a folder" : "not a regular file") +
               ", not a module file";
    return 0;
  }
  // Read the resources first: a module whose resource section is damaged is
  // refused before any of its code is mapped.
  std::vector<uint8_t> section;
  std::string why;
  internal::LoadedModule module;
  module.path = path;
  switch (ReadElfSection(path, KESTROVAN_RESOURCE_SECTION, &section, &why)) {
    case SectionLookup::kFound:
      if (!ParseResourceFile(section, &module.resources, &why)) {
        if (error) *error = "resource section of '" + path + "': " + why;
        return 0;
      }
      break;
    case SectionLookup::kMissing:
    case SectionLookup::kNotElf:  // dlopen below says what is wrong with it
      break;
    case SectionLookup::kMalformed:
      if (error) *error = "'" + path + "': " + why;
      return 0;
  }

  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    if (error) *error = dlerror();
    return 0;
  }
  module.library = library;
  return internal::AddModule(std::move(module));
}

void* FindModuleSymbol(ModuleHandle module, const char* name) {
  void* symbol = nullptr;
  internal::WithModule(module, [&](const internal::LoadedModule* loaded) {
    if (loaded != nullptr && loaded->library != nullptr) symbol = dlsym(loaded->library, name);
  });
  return symbol;
}

std::string ModulePath(ModuleHandle module) {
  std::string path;
  internal::WithModule(module, [&](const internal::LoadedModule* loaded) {
    if (loaded != nullptr) path = loaded->path;
  });
  return path;
}

void UnloadModule(ModuleHandle module) {
  void* library = nullptr;
  {
    std::lock_guard<std::mutex> hold(internal::TableLock());
    auto it = internal::Modules().find(module);
    if (it == internal::Modules().end()) return;
    library = it->second.library;
    internal::Modules().erase(it);
  }
  if (library != nullptr) dlclose(library);
}

}  // namespace platform

#include "platform/module_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/elf_section.h"
#include "platform/file_bytes.h"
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

namespace {

// Far larger than any module we build; bounds what a file can make us read.
constexpr size_t kMaxModuleBytes = size_t{256} << 20;

// The whole module file, refused with its reason before anything is read
// when it is no regular file or is larger than a module may be. Opened
// without blocking, so that a FIFO given as the module is refused, not
// waited on.
bool ReadModuleFile(const std::string& path, std::string* bytes, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat status;
  std::string why;
  if (::fstat(fd, &status) != 0) {
    why = "cannot read '" + path + "': " + std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    why = "'" + path + "' is " + (S_ISDIR(status.st_mode) ? "a folder" : "not a regular file") +
          ", not a module file";
  } else if (uint64_t(status.st_size) > kMaxModuleBytes) {
    why = "'" + path + "' is " + std::to_string(status.st_size) +
          " bytes, larger than a module may be (256 MiB)";
  }
  ::close(fd);
  if (!why.empty()) {
    *error = why;
    return false;
  }
  // Read by name again, bounded, in case the file grew since.
  if (!ReadFileBytes(path, kMaxModuleBytes, bytes, &why)) {
    *error = "cannot read '" + path + "': " + why;
    return false;
  }
  return true;
}

// dlopen of the bytes through an anonymous memory file named like the
// module, whose descriptor is left in *memory_file. The loader's messages
// name that file; they are given back naming `path`.
void* OpenFromMemory(const std::string& path, const std::string& bytes, int* memory_file,
                     std::string* error) {
  const std::string name = std::filesystem::path(path).filename().string();
  const int fd = ::memfd_create(name.empty() ? "module" : name.c_str(), MFD_CLOEXEC);
  size_t written = 0;
  while (fd >= 0 && written < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    written += size_t(wrote);
  }
  if (fd < 0 || written < bytes.size()) {
    // No room for a copy (a file-size limit counts it too): the file
    // itself, checked above, as a library loader would take it.
    if (fd >= 0) ::close(fd);
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) *error = dlerror();
    return library;
  }
  const std::string memory_path = "/proc/self/fd/" + std::to_string(fd);
  void* library = dlopen(memory_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::string why = dlerror();
    if (why.compare(0, memory_path.size(), memory_path) == 0)
      why.replace(0, memory_path.size(), path);
    *error = why;
    ::close(fd);
    return nullptr;
  }
  *memory_file = fd;
  return library;
}

}  // namespace

ModuleHandle LoadModule(const std::string& given_path, std::string* error) {
  auto refuse = [&](const std::string& why) {
    if (error) *error = why;
    return ModuleHandle{0};
  };
  // The file is read whole and checked before any of it runs, then loaded
  // from a copy in memory: a file rebuilt or overwritten in place while the
  // module runs cannot change the code that runs, and nothing is left on
  // disk when the bench stops, however it stops.
  std::string bytes, why;
  if (!ReadModuleFile(given_path, &bytes, &why)) return refuse(why);
  // A path the user gives is a path: without a slash, dlopen would search
  // the library folders instead of the current one.
  const std::string path =
      given_path.find('/') == std::string::npos ? "./" + given_path : given_path;

  // Read the resources first: a module whose resource section is damaged is
  // refused before any of its code is mapped.
  std::vector<uint8_t> section;
  internal::LoadedModule module;
  module.path = path;
  switch (ReadElfSectionFromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), path,
                                  KESTROVAN_RESOURCE_SECTION, &section, &why)) {
    case SectionLookup::kFound:
      if (!ParseResourceFile(section, &module.resources, &why))
        return refuse("resource section of '" + path + "': " + why);
      break;
    case SectionLookup::kMissing:
    case SectionLookup::kNotElf:  // dlopen below says what is wrong with it
      break;
    case SectionLookup::kMalformed:
      return refuse("'" + path + "': " + why);
  }

  void* library = OpenFromMemory(path, bytes, &module.memory_file, &why);
  if (library == nullptr) return refuse(why);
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
  int memory_file = -1;
  {
    std::lock_guard<std::mutex> hold(internal::TableLock());
    auto it = internal::Modules().find(module);
    if (it == internal::Modules().end()) return;
    library = it->second.library;
    memory_file = it->second.memory_file;
    internal::Modules().erase(it);
  }
  if (library != nullptr) dlclose(library);
  if (memory_file >= 0) ::close(memory_file);
}

}  // namespace platform

// Loading a gauge module on Windows as the simulator does: LoadLibrary,
// GetProcAddress, FreeLibrary. The handle is the module's own HMODULE (a
// 32-bit value in a 32-bit process), which is also the resource handle the
// module's FindResource calls take.
//
// The bench also watches what the module asks of DirectSound, so that its
// play log says what sounded (platform/win32/sound_watch.cpp).
//
// Differences from the Linux loader: loading the same file twice gives the
// same module (the system counts the loads), not a second instance.

#include "platform/module_loader.h"
#include "platform/win32/win32_internal.h"

// Windows headers last: their macros (WAVE_FORMAT_PCM) would rename ours.
#include <windows.h>

namespace platform {
namespace {

std::string LastErrorText() {
  const DWORD code = GetLastError();
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, text, sizeof text, nullptr);
  std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message;
}

}  // namespace

ModuleHandle LoadModule(const std::string& path, std::string* error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) {
    if (error) *error = LastErrorText();
    return 0;
  }
  internal::WatchModule(module);
  return internal::FromModule(module);
}

void* FindModuleSymbol(ModuleHandle module, const char* name) {
  if (module == 0) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(internal::ToModule(module), name));
}

std::string ModulePath(ModuleHandle module) {
  if (module == 0) return {};
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(internal::ToModule(module), path, sizeof path);
  return std::string(path, length);
}

void UnloadModule(ModuleHandle module) {
  if (module == 0) return;
  internal::ForgetModuleResources(module);
  internal::UnwatchModule(internal::ToModule(module));
  FreeLibrary(internal::ToModule(module));
}

namespace internal {

// Walks the module's import descriptors for `library` and its thunk named
// `function`.
bool PatchImport(HMODULE module, const char* library, const char* function, void* replacement,
                 void** previous) {
  auto* base = reinterpret_cast<uint8_t*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0) return false;
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       entry->Name != 0; ++entry) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0) continue;
    if (entry->OriginalFirstThunk == 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
    auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* named = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (lstrcmpA(reinterpret_cast<const char*>(named->Name), function) != 0) continue;
      DWORD protection = 0;
      if (!VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function, PAGE_READWRITE,
                          &protection))
        return false;
      if (previous) *previous = reinterpret_cast<void*>(addresses->u1.Function);
      addresses->u1.Function = reinterpret_cast<uintptr_t>(replacement);
      VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function, protection,
                     &protection);
      return true;
    }
  }
  return false;
}

}  // namespace internal
}  // namespace platform

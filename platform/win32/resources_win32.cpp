// Resources of a loaded module on Windows: FindResourceEx, LoadResource,
// LockResource and SizeofResource on the module's own handle.
//
// The interface gives each resource as a ModuleResource holding its bytes;
// a lookup copies the locked bytes once per module, type, name and language
// and keeps the copy until the module is unloaded. FreeResource is a no-op
// on Win32, so nothing else is released.
//
// Differences from the Linux loader: a resource that is not in the
// preferred language falls back to the language the resource directory
// lists first (the lowest number), not to the order of the script; text
// names are compared by the system (without regard to case, as there).

#include <cctype>
#include <map>
#include <memory>
#include <tuple>

#include "platform/resources.h"
#include "platform/win32/win32_internal.h"

// Windows headers last: their macros (WAVE_FORMAT_PCM) would rename ours.
#include <windows.h>

namespace platform {
namespace {

uint16_t preferred_language = LANGUAGE_FRENCH;

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// MAKEINTRESOURCE for numbers, the text otherwise.
LPCSTR KeyArgument(const ResourceKey& key) {
  return key.IsText() ? key.text.c_str() : MAKEINTRESOURCEA(key.number);
}

ResourceKey KeyFromArgument(LPCSTR argument) {
  if (IS_INTRESOURCE(argument))
    return ResourceKey(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(argument)));
  return ResourceKey(std::string(argument));
}

std::string UpperText(const ResourceKey& key) {
  std::string text = key.text;
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

using CacheKey = std::tuple<ModuleHandle, uint16_t, std::string, uint16_t, std::string, uint16_t>;

struct Cache {
  std::map<CacheKey, std::unique_ptr<ModuleResource>> found;
  std::map<ModuleHandle, std::vector<ModuleResource>> lists;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

const ModuleResource* Load(ModuleHandle module, const ResourceKey& type, const ResourceKey& name,
                           uint16_t language) {
  if (module == 0) return nullptr;
  const CacheKey key{module,          type.IsText() ? uint16_t{0} : type.number,
                     UpperText(type), name.IsText() ? uint16_t{0} : name.number,
                     UpperText(name), language};
  Cache& cache = TheCache();
  auto cached = cache.found.find(key);
  if (cached != cache.found.end()) return cached->second.get();

  const HMODULE handle = internal::ToModule(module);
  ModuleResource* made = nullptr;
  if (HRSRC info = FindResourceExA(handle, KeyArgument(type), KeyArgument(name), language)) {
    HGLOBAL loaded = LoadResource(handle, info);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(handle, info);
    if (bytes != nullptr) {
      auto resource = std::make_unique<ModuleResource>();
      resource->type = type;
      resource->name = name;
      resource->language = language;
      resource->data.assign(static_cast<const uint8_t*>(bytes),
                            static_cast<const uint8_t*>(bytes) + size);
      made = resource.get();
      cache.found.emplace(key, std::move(resource));
    }
  }
  return made;
}

BOOL CALLBACK FirstLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found) {
  *reinterpret_cast<uint16_t*>(found) = language;
  return FALSE;  // the first is enough
}

}  // namespace

std::string ResourceKey::ToString() const { return IsText() ? text : std::to_string(number); }

bool SameResourceKey(const ResourceKey& a, const ResourceKey& b) {
  if (a.IsText() != b.IsText()) return false;
  return a.IsText() ? SameTextIgnoringCase(a.text, b.text) : a.number == b.number;
}

void SetPreferredResourceLanguage(uint16_t language) { preferred_language = language; }
uint16_t PreferredResourceLanguage() { return preferred_language; }

const ModuleResource* FindModuleResource(ModuleHandle module, const ResourceKey& type,
                                         const ResourceKey& name) {
  if (const ModuleResource* r = Load(module, type, name, preferred_language)) return r;
  uint16_t other = 0;
  EnumResourceLanguagesA(internal::ToModule(module), KeyArgument(type), KeyArgument(name),
                         FirstLanguage, reinterpret_cast<LONG_PTR>(&other));
  if (other == 0 || other == preferred_language) return nullptr;
  return Load(module, type, name, other);
}

const ModuleResource* FindModuleResourceInLanguage(ModuleHandle module, const ResourceKey& type,
                                                   const ResourceKey& name, uint16_t language) {
  return Load(module, type, name, language);
}

std::span<const uint8_t> ResourceBytes(const ModuleResource* resource) {
  if (resource == nullptr) return {};
  return resource->data;
}

namespace {

struct Listing {
  HMODULE module;
  std::vector<ModuleResource>* list;
  ResourceKey type, name;
};

BOOL CALLBACK ListLanguage(HMODULE module, LPCSTR, LPCSTR, WORD language, LONG_PTR param) {
  Listing* listing = reinterpret_cast<Listing*>(param);
  HRSRC info =
      FindResourceExA(module, KeyArgument(listing->type), KeyArgument(listing->name), language);
  HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
  const uint8_t* bytes = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  if (bytes == nullptr) return TRUE;
  listing->list->push_back(ModuleResource{.type = listing->type,
                                          .name = listing->name,
                                          .language = language,
                                          .data = {bytes, bytes + SizeofResource(module, info)}});
  return TRUE;
}

BOOL CALLBACK ListName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param) {
  Listing* listing = reinterpret_cast<Listing*>(param);
  listing->name = KeyFromArgument(name);
  EnumResourceLanguagesA(module, type, name, ListLanguage, param);
  return TRUE;
}

BOOL CALLBACK ListType(HMODULE module, LPSTR type, LONG_PTR param) {
  Listing* listing = reinterpret_cast<Listing*>(param);
  listing->type = KeyFromArgument(type);
  EnumResourceNamesA(module, type, ListName, param);
  return TRUE;
}

}  // namespace

std::span<const ModuleResource> ListModuleResources(ModuleHandle module) {
  if (module == 0) return {};
  Cache& cache = TheCache();
  auto it = cache.lists.find(module);
  if (it == cache.lists.end()) {
    std::vector<ModuleResource> list;
    Listing listing{.module = internal::ToModule(module), .list = &list};
    EnumResourceTypesA(listing.module, ListType, reinterpret_cast<LONG_PTR>(&listing));
    it = cache.lists.emplace(module, std::move(list)).first;
  }
  return it->second;
}

// Windows has no module made of resources alone in memory.
ModuleHandle CreateResourceModule(std::vector<ModuleResource>, std::string) { return 0; }

namespace internal {

void ForgetModuleResources(ModuleHandle module) {
  Cache& cache = TheCache();
  for (auto it = cache.found.begin(); it != cache.found.end();) {
    it = std::get<0>(it->first) == module ? cache.found.erase(it) : std::next(it);
  }
  cache.lists.erase(module);
}

}  // namespace internal
}  // namespace platform

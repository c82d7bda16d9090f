/*
 * Looks up resources in a loaded module by scanning its list in order, inside a callback that
 * internal::WithModule runs with the module or null. The results are pointers and spans into the
 * module's own list, not copies, so they end with the module. Besides the modules, the one piece
 * of shared state is the preferred language, which FindModuleResource reads.
 */
#include "platform/resources.h"

#include <atomic>
#include <cctype>

#include "platform/module_registry.h"

namespace platform {
namespace {

std::atomic<uint16_t> preferred_language{LANGUAGE_FRENCH};

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // toupper is undefined for most negative values, so each char goes through unsigned char.
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool Matches(const ModuleResource& r, const ResourceKey& type, const ResourceKey& name) {
  return SameResourceKey(r.type, type) && SameResourceKey(r.name, name);
}

}  // namespace

std::string ResourceKey::ToString() const { return IsText() ? text : std::to_string(number); }

bool SameResourceKey(const ResourceKey& a, const ResourceKey& b) {
  // The number 10 and the text "10" differ here, though ToString prints both alike.
  if (a.IsText() != b.IsText()) return false;
  return a.IsText() ? SameTextIgnoringCase(a.text, b.text) : a.number == b.number;
}

void SetPreferredResourceLanguage(uint16_t language) { preferred_language = language; }
uint16_t PreferredResourceLanguage() { return preferred_language; }

const ModuleResource* FindModuleResource(ModuleHandle module, const ResourceKey& type,
                                         const ResourceKey& name) {
  // Read once, so a change from another thread cannot split the scan between two languages.
  const uint16_t preferred = preferred_language;
  const ModuleResource* found = nullptr;
  internal::WithModule(module, [&](const internal::LoadedModule* loaded) {
    if (loaded == nullptr) return;
    for (const ModuleResource& r : loaded->resources) {
      if (!Matches(r, type, name)) continue;
      // With 1036 preferred, a list of 1033 then 1036 gives the second entry, and a list of 1033
      // then 1031 the first. The scan therefore goes on after a fallback is found.
      if (r.language == preferred) {
        found = &r;
        return;
      }
      if (found == nullptr) found = &r;  // the first other language, kept as fallback
    }
  });
  return found;
}

const ModuleResource* FindModuleResourceInLanguage(ModuleHandle module, const ResourceKey& type,
                                                   const ResourceKey& name, uint16_t language) {
  const ModuleResource* found = nullptr;
  internal::WithModule(module, [&](const internal::LoadedModule* loaded) {
    // An unknown module and a missing resource both come back as null.
    if (loaded == nullptr) return;
    for (const ModuleResource& r : loaded->resources) {
      if (Matches(r, type, name) && r.language == language) {
        found = &r;
        return;
      }
    }
  });
  return found;
}

std::span<const uint8_t> ResourceBytes(const ModuleResource* resource) {
  if (resource == nullptr) return {};
  return resource->data;
}

std::span<const ModuleResource> ListModuleResources(ModuleHandle module) {
  std::span<const ModuleResource> list;
  internal::WithModule(module, [&](const internal::LoadedModule* loaded) {
    if (loaded != nullptr) list = loaded->resources;
  });
  return list;
}

ModuleHandle CreateResourceModule(std::vector<ModuleResource> resources, std::string path) {
  internal::LoadedModule module;
  module.path = std::move(path);
  module.resources = std::move(resources);
  return internal::AddModule(std::move(module));
}

}  // namespace platform

// Resources of a loaded module, as the operating system's resource calls
// give them: found by type, by number or name, and by language.
//
// Types and names are each either a 16-bit number or a text. Names and text
// types compare without regard to case (the resource compiler stores them in
// upper case, as the Windows one does). A lookup takes the preferred language
// (a process-wide setting, French 1036 unless changed) and falls back to the
// resource's other languages, in the order the resource script lists them.
//
// Resource bytes stay valid until the module is unloaded; "loading",
// "locking" and "freeing" a resource are no-ops here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/module_loader.h"

namespace platform {

// A resource type or name: a number, or a text when `text` is not empty.
struct ResourceKey {
  uint16_t number = 0;
  std::string text;

  ResourceKey() = default;
  ResourceKey(uint16_t n) : number(n) {}              // NOLINT: numbers convert on purpose
  ResourceKey(const char* t) : text(t) {}             // NOLINT
  ResourceKey(std::string t) : text(std::move(t)) {}  // NOLINT

  bool IsText() const { return !text.empty(); }
  // "10", or the text.
  std::string ToString() const;
};

// Two keys name the same resource (numbers equal, or texts equal ignoring case).
bool SameResourceKey(const ResourceKey& a, const ResourceKey& b);

inline constexpr uint16_t RESOURCE_TYPE_BITMAP = 2;
inline constexpr uint16_t RESOURCE_TYPE_VERSION = 16;
inline constexpr const char* RESOURCE_TYPE_WAVE = "WAVE";

inline constexpr uint16_t LANGUAGE_US_ENGLISH = 1033;
inline constexpr uint16_t LANGUAGE_FRENCH = 1036;

// One resource of a module.
struct ModuleResource {
  ResourceKey type;
  ResourceKey name;
  uint16_t language = 0;
  std::vector<uint8_t> data;
};

// The language a lookup tries first; LANGUAGE_FRENCH until set.
void SetPreferredResourceLanguage(uint16_t language);
uint16_t PreferredResourceLanguage();

// The resource of that type and name in the preferred language, else in the
// first other language it exists in; null when the module has none.
const ModuleResource* FindModuleResource(ModuleHandle module, const ResourceKey& type,
                                         const ResourceKey& name);

// Exactly that language, or null.
const ModuleResource* FindModuleResourceInLanguage(ModuleHandle module, const ResourceKey& type,
                                                   const ResourceKey& name, uint16_t language);

// The resource's bytes (empty for a null resource).
std::span<const uint8_t> ResourceBytes(const ModuleResource* resource);

// Every resource of the module, in the order the resource script lists them
// (empty for an unknown handle or a module without resources).
std::span<const ModuleResource> ListModuleResources(ModuleHandle module);

// A module that holds only resources and no code, as a library opened as a
// data file: for tools, tests and fixtures. Unload it with UnloadModule.
ModuleHandle CreateResourceModule(std::vector<ModuleResource> resources, std::string path = "");

}  // namespace platform

/*
 * Builds a picture source that captures the module handle: a call turns a picture key into a
 * resource key, a name winning over a number, and copies the bytes out.
 */
#include "host/render/module_pictures.h"

#include "platform/resources.h"

namespace host::render {

PictureSource ModulePictures(platform::ModuleHandle module) {
  return [module](const PictureKey& key) -> std::optional<std::vector<uint8_t>> {
    platform::ResourceKey name;
    if (!key.name.empty()) {
      name = platform::ResourceKey(key.name);
    } else if (key.id >= 0 && key.id <= 0xFFFF) {  // resource numbers are 16-bit
      // Without the range check this cast would wrap: 65537 would become 1 and name another
      // resource.
      name = platform::ResourceKey(static_cast<uint16_t>(key.id));
    } else {
      return std::nullopt;
    }
    const platform::ModuleResource* resource =
        platform::FindModuleResource(module, platform::RESOURCE_TYPE_BITMAP, name);
    if (resource == nullptr) return std::nullopt;
    const std::span<const uint8_t> bytes = platform::ResourceBytes(resource);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  };
}

}  // namespace host::render

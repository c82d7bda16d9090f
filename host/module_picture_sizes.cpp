/*
 * Answers how large a module's bitmap is, given its resource number. MakeModulePictureSizes hands
 * out the lookup behind the PictureSizes interface; it reads a bitmap's header on the first
 * question and answers repeats from a map.
 */
#include "host/module_picture_sizes.h"

#include <map>

#include "platform/bitmap_info.h"
#include "platform/resources.h"

namespace host {
namespace {

class ModulePictureSizes final : public PictureSizes {
 public:
  explicit ModulePictureSizes(platform::ModuleHandle module) : module_(module) {}

  std::optional<PictureSize> SizeOf(int32_t picture) const override {
    // Resource numbers are 16-bit; other ids name no picture.
    if (picture < 0 || picture > 0xFFFF) return std::nullopt;
    auto cached = sizes_.find(picture);
    if (cached != sizes_.end()) return cached->second;
    std::optional<PictureSize> size;
    const platform::ModuleResource* resource = platform::FindModuleResource(
        module_, platform::RESOURCE_TYPE_BITMAP, static_cast<uint16_t>(picture));
    if (resource != nullptr) {
      if (const auto info = platform::ReadBitmapInfo(platform::ResourceBytes(resource)))
        size = PictureSize{info->width, info->height};
    }
    // A miss is stored too, as an empty optional, so a bitmap that is absent or has no readable
    // header is looked up just once.
    sizes_.emplace(picture, size);
    return size;
  }

 private:
  platform::ModuleHandle module_;
  // Mutable because SizeOf is const yet fills it.
  mutable std::map<int32_t, std::optional<PictureSize>> sizes_;
};

}  // namespace

std::unique_ptr<PictureSizes> MakeModulePictureSizes(platform::ModuleHandle module) {
  return std::make_unique<ModulePictureSizes>(module);
}

}  // namespace host

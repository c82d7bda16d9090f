// The picture sizes the update cycle needs, read from the renderer's picture
// store (so each picture is decoded once, for both).
#pragma once

#include "host/picture_sizes.h"
#include "host/render/picture_store.h"

namespace host::render {

class StorePictureSizes final : public PictureSizes {
 public:
  explicit StorePictureSizes(PictureStore& store) : store_(&store) {}
  std::optional<PictureSize> SizeOf(int32_t picture) const override {
    const Picture* found = store_->Find(picture);
    if (found == nullptr) return std::nullopt;
    return PictureSize{found->width(), found->height()};
  }

 private:
  PictureStore* store_;
};

}  // namespace host::render

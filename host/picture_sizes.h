// Pixel sizes of the module's pictures. The update cycle needs them for
// moving images (how far the long picture can travel behind its window) and
// the mouse router for the whole-gauge rectangle (the background's size).
#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace host {

struct PictureSize {
  int32_t width;
  int32_t height;
  bool operator==(const PictureSize&) const = default;
};

class PictureSizes {
 public:
  virtual ~PictureSizes() = default;
  // The size of picture `picture`, or none when the bench does not know it.
  virtual std::optional<PictureSize> SizeOf(int32_t picture) const = 0;
};

// Knows no picture: moving images do not move and whole-gauge mouse parents
// reach as far as the pointer goes.
class NoPictureSizes final : public PictureSizes {
 public:
  std::optional<PictureSize> SizeOf(int32_t) const override { return std::nullopt; }
};

// A fixed list, for tests and for callers that know their pictures.
class FixedPictureSizes final : public PictureSizes {
 public:
  FixedPictureSizes() = default;
  explicit FixedPictureSizes(std::map<int32_t, PictureSize> sizes) : sizes_(std::move(sizes)) {}
  void Add(int32_t picture, PictureSize size) { sizes_[picture] = size; }
  std::optional<PictureSize> SizeOf(int32_t picture) const override {
    auto it = sizes_.find(picture);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<int32_t, PictureSize> sizes_;
};

}  // namespace host

/*
 * Turns bitmap bytes into cached drawing material. A store asks its source for the bytes of a key,
 * decodes them once and keeps either the picture or the reason it is missing. A picture keeps its
 * decoded pixels and builds surfaces and halved copies from them on demand, inside const methods
 * that change mutable caches without a lock. Tone-dependent results live in a short list that
 * forgets the least recently used, while the opening and its halvings stay for the picture's life.
 */
#include "host/render/picture_store.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "host/render/surface.h"

namespace host::render {

std::string PictureKey::Describe() const {
  return "picture " + (name.empty() ? std::to_string(id) : name);
}

// Outside the two lever cases the number is simply added, with no check against the icon's count:
// 4010 with index 0 stays 4010, and 200 with index 2 gives 202.
PictureKey IconPicture(int32_t first_picture, int32_t index) {
  // The airbrake lever (Airbrake_Switch): 4010, then the lever tilted up and
  // tilted down as named bitmaps.
  if (first_picture == 4010 && index == 1) return {.name = "BMP_CLOSE_SPOILERS_LEVER"};
  if (first_picture == 4010 && index == 2) return {.name = "BMP_OPEN_SPOILERS_LEVER"};
  return {.id = first_picture + index};
}

PictureSource PicturesInDirectory(std::string directory) {
  return [directory =
              std::move(directory)](const PictureKey& key) -> std::optional<std::vector<uint8_t>> {
    // A name wins over a number when a key has both, as in Describe().
    const std::string file =
        directory + "/" + (key.name.empty() ? std::to_string(key.id) : key.name) + ".bmp";
    std::ifstream in(file, std::ios::binary);
    // Only a file that cannot be opened counts as absent; an empty one gives an empty vector,
    // which Find() still passes to the decoder.
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
}

Picture::Picture(RgbImage image) : image_(std::move(image)) {}

Picture::~Picture() {
  for (const Toned& toned : toned_) {
    if (toned.surface != nullptr) cairo_surface_destroy(toned.surface);
  }
  if (opening_ != nullptr) cairo_surface_destroy(opening_);
}

// Finds or creates the cache entry and moves it to the front. List nodes do not move in memory, so
// the reference stays good until the entry is evicted.
Picture::Toned& Picture::TonedAs(bool transparent, Tone tone) const {
  constexpr size_t kTonesKept = 8;
  const auto found = std::find_if(toned_.begin(), toned_.end(), [&](const Toned& t) {
    return t.transparent == transparent && t.tone == tone;
  });
  if (found != toned_.end()) {
    toned_.splice(toned_.begin(), toned_, found);
  } else {
    toned_.push_front({.transparent = transparent, .tone = tone});
    // A ninth combination evicts the one unused longest, destroying its surface and halvings, so
    // callers must not hold on to either across many other tones.
    if (toned_.size() > kTonesKept) {
      if (toned_.back().surface != nullptr) cairo_surface_destroy(toned_.back().surface);
      toned_.pop_back();
    }
  }
  return toned_.front();
}

cairo_surface_t* Picture::Surface(bool transparent, Tone tone) const {
  cairo_surface_t*& surface = TonedAs(transparent, tone).surface;
  if (surface != nullptr) return surface;
  surface = NewImageSurface(CAIRO_FORMAT_ARGB32, image_.width, image_.height);
  // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image_.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    const uint32_t* source = &image_.pixels[size_t(y) * size_t(image_.width)];
    for (int x = 0; x < image_.width; ++x) {
      // Black is tested on the source pixel, before toning, so a colour that the tone darkens to
      // black stays opaque.
      const uint32_t pixel = source[x];
      // Fully opaque or fully clear, so premultiplication changes nothing.
      row[x] = (transparent && (pixel & 0xFFFFFF) == 0) ? 0 : ApplyTone(pixel, tone);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

cairo_surface_t* Picture::Opening() const {
  if (opening_ != nullptr) return opening_;
  opening_ = NewImageSurface(CAIRO_FORMAT_A8, image_.width, image_.height);
  cairo_surface_flush(opening_);
  unsigned char* data = cairo_image_surface_get_data(opening_);
  const int stride = cairo_image_surface_get_stride(opening_);
  for (int y = 0; y < image_.height; ++y) {
    // The stride is in bytes and can exceed the width: cairo pads A8 rows to four bytes, so 5
    // pixels take 8.
    unsigned char* row = data + size_t(y) * size_t(stride);
    const uint32_t* source = &image_.pixels[size_t(y) * size_t(image_.width)];
    for (int x = 0; x < image_.width; ++x) row[x] = (source[x] & 0xFFFFFF) != 0 ? 0xFF : 0;
  }
  cairo_surface_mark_dirty(opening_);
  return opening_;
}

PaddedImage Picture::Padded(bool transparent, Tone tone) const {
  cairo_surface_t* surface = Surface(transparent, tone);
  return PaddedImage::FromSurface(surface, {0, 0, image_.width, image_.height});
}

// The unused parameters give it the signature LevelOf() expects of its maker.
PaddedImage Picture::PaddedOpening(bool, Tone) const {
  PaddedImage opening(image_.width, image_.height);
  for (int y = 0; y < image_.height; ++y) {
    const uint32_t* source = &image_.pixels[size_t(y) * size_t(image_.width)];
    uint32_t* row = opening.Row(y);
    for (int x = 0; x < image_.width; ++x) row[x] = (source[x] & 0xFFFFFF) != 0 ? ~0u : 0;
  }
  opening.FindInk();
  return opening;
}

// Fills the chain up to the wanted level: asking an empty one for level 2 makes 0, 1 and 2. A
// deque keeps references to earlier levels valid as it grows at the end.
const PaddedImage& Picture::LevelOf(std::deque<PaddedImage>& levels, int level,
                                    PaddedImage (Picture::*make)(bool, Tone) const,
                                    bool transparent, Tone tone) const {
  level = std::clamp(level, 0, 16);
  // For a toned chain the maker re-enters TonedAs() with the same key, which finds the entry
  // already there, so `levels` cannot be evicted meanwhile.
  if (levels.empty()) levels.push_back((this->*make)(transparent, tone));
  while (int(levels.size()) <= level) levels.push_back(levels.back().Halved());
  return levels[size_t(level)];
}

const PaddedImage& Picture::Level(bool transparent, Tone tone, int level) const {
  return LevelOf(TonedAs(transparent, tone).levels, level, &Picture::Padded, transparent, tone);
}

const PaddedImage& Picture::OpeningLevel(int level) const {
  return LevelOf(opening_levels_, level, &Picture::PaddedOpening, false, Tone::Natural);
}

PictureStore::PictureStore(PictureSource source) : source_(std::move(source)) {}

// Entries are never erased, so a returned picture lives as long as the store.
const Picture* PictureStore::Find(const PictureKey& key) {
  if (auto found = pictures_.find(key); found != pictures_.end()) {
    if (found->second == nullptr && missing_keys_met_.insert(key).second)
      missing_met_.push_back(why_missing_.at(key));
    return found->second.get();
  }
  // The null slot is created before loading, so a failure leaves it behind and later calls do not
  // ask the source again.
  std::unique_ptr<Picture>& slot = pictures_[key];
  std::optional<std::vector<uint8_t>> bytes = source_ ? source_(key) : std::nullopt;
  if (!bytes) return Missing(key, key.Describe() + ": not found");
  std::string error;
  std::optional<RgbImage> image = DecodeBmp(*bytes, &error);
  if (!image) return Missing(key, key.Describe() + ": " + error);
  ++decoded_count_;
  slot = std::make_unique<Picture>(std::move(*image));
  return slot.get();
}

const Picture* PictureStore::Missing(const PictureKey& key, std::string problem) {
  problems_.push_back(problem);
  missing_keys_met_.insert(key);
  missing_met_.push_back(problem);
  // Find() reads this with at() for each null entry it meets again, so every failure must record
  // its reason.
  why_missing_[key] = std::move(problem);
  return nullptr;
}

std::vector<std::string> PictureStore::TakeMissingMet() {
  // Forgetting the keys lets a picture still missing be reported again after the next Find();
  // problems_ keeps its single line.
  missing_keys_met_.clear();
  return std::exchange(missing_met_, {});
}

}  // namespace host::render

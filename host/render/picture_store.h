// The module's pictures as the renderer draws them: each bitmap is decoded
// once, and the cairo surfaces made from it (with or without its pure black,
// in each lighting tone, and as the opening of a window) are made once, the
// first time they are asked for.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/render/bmp_decode.h"
#include "host/render/lighting.h"
#include "host/render/raster.h"

namespace host::render {

// A bitmap resource: by number, or by name for the three named ones.
struct PictureKey {
  int32_t id = 0;
  std::string name;  // empty: numbered

  std::string Describe() const;
  auto operator<=>(const PictureKey&) const = default;
};

// The picture an icon shows for `index` (0 to count - 1): the pictures of an
// icon are numbered from its first one, except the airbrake lever's, whose
// second and third pictures are the two named lever pictures.
PictureKey IconPicture(int32_t first_picture, int32_t index);

// The bytes of a bitmap (a BITMAP resource or a .bmp file), or nothing.
using PictureSource = std::function<std::optional<std::vector<uint8_t>>(const PictureKey&)>;

// Reads <directory>/<id>.bmp, or <directory>/<name>.bmp for named pictures.
PictureSource PicturesInDirectory(std::string directory);

class Picture {
 public:
  explicit Picture(RgbImage image);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const RgbImage& image() const { return image_; }

  // ARGB32 surface of the picture in `tone`; with `transparent`, pure black
  // pixels are fully transparent. Owned by the picture.
  cairo_surface_t* Surface(bool transparent, Tone tone) const;

  // A8 surface: opaque where the picture is not pure black. A window
  // picture's opening.
  cairo_surface_t* Opening() const;

  // The picture as Surface() gives it, halved `level` times (0: as it is),
  // ready for DrawPicture. Made the first time it is asked for; not to be
  // asked for from two threads at once.
  const PaddedImage& Level(bool transparent, Tone tone, int level) const;
  // The opening as an opaque white picture, halved `level` times.
  const PaddedImage& OpeningLevel(int level) const;

 private:
  const PaddedImage& LevelOf(std::deque<PaddedImage>& levels, int level,
                             PaddedImage (Picture::*make)(bool, Tone) const, bool transparent,
                             Tone tone) const;
  PaddedImage Padded(bool transparent, Tone tone) const;
  PaddedImage PaddedOpening(bool, Tone) const;

  // The picture in one tone: its surface and its halvings, made when first
  // asked for.
  struct Toned {
    bool transparent;
    Tone tone;
    cairo_surface_t* surface = nullptr;
    std::deque<PaddedImage> levels;
  };
  Toned& TonedAs(bool transparent, Tone tone) const;

  RgbImage image_;
  // Most recently used first. A frame uses three tones at most (unlit, lit,
  // bright) in each of two transparencies, so what a frame asked for stays
  // while it draws; the dimmer turned through its range is forgotten.
  mutable std::list<Toned> toned_;
  mutable cairo_surface_t* opening_ = nullptr;
  mutable std::deque<PaddedImage> opening_levels_;
};

class PictureStore {
 public:
  explicit PictureStore(PictureSource source);

  // The decoded picture, or null when it is missing or cannot be read (noted
  // once in problems()).
  const Picture* Find(const PictureKey& key);
  const Picture* Find(int32_t id) { return Find(PictureKey{.id = id}); }

  // One line per picture that could not be shown, in the order met.
  const std::vector<std::string>& problems() const { return problems_; }
  // The same lines for the pictures asked for and not found since the last
  // call (each once): what one render of a store kept between renders
  // could not draw.
  std::vector<std::string> TakeMissingMet();
  // How many pictures have been decoded.
  size_t decoded_count() const { return decoded_count_; }

 private:
  PictureSource source_;
  const Picture* Missing(const PictureKey& key, std::string problem);

  std::map<PictureKey, std::unique_ptr<Picture>> pictures_;  // null entry: missing
  std::map<PictureKey, std::string> why_missing_;
  std::vector<std::string> problems_;
  std::vector<std::string> missing_met_;
  std::set<PictureKey> missing_keys_met_;
  size_t decoded_count_ = 0;
};

}  // namespace host::render

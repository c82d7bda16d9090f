// Turns registered pictures into bitmap files and the resource script that
// names them, and draws contact sheets of them for review.
#pragma once

#include <string>
#include <vector>

#include "resources/art/art_registry.h"
#include "resources/art/toolkit/bmp.h"

namespace art {

// A painted picture as the host will see it.
struct RenderedPicture {
  std::vector<Rgb8> pixels;   // row-major, pure black where nothing shows
  IndexedImage indexed;       // 8-bit pictures only
  std::vector<uint8_t> file;  // the bitmap file's bytes
};

// Paints one picture and encodes it at its depth.
RenderedPicture Render(const PictureSpec& picture);

// The resource script: one BITMAP line per picture, grouped under LANGUAGE
// statements, file names relative to the script's own folder `bitmap_dir`.
std::string ResourceScript(const PictureList& pictures, const std::string& bitmap_dir);

// Writes every picture into `out_dir` and the script to `rc_path`; returns
// the number of pictures written. Throws std::runtime_error on I/O errors.
int WriteAll(const PictureList& pictures, const std::string& out_dir, const std::string& rc_path);

// A PNG of every gauge's background, found through the gauge table, each
// with its name; pure black shows as a checker so that transparency is
// visible. `night` dims unlit faces and tints lit ones as a night cockpit.
// `zoom` enlarges every tile; a non-empty `only` keeps just those pictures.
struct SheetOptions {
  bool night = false;
  int zoom = 1;
  std::vector<int> only;
};
void WriteContactSheet(const PictureList& pictures, const std::string& png_path,
                       const SheetOptions& options);

}  // namespace art

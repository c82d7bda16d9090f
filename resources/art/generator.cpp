/*
 * Paints registered pictures and turns them into bitmap files, a resource script or a single PNG
 * sheet. Both outputs go through Render, so the sheet shows the same colours as the encoded files.
 * The script and the files on disk agree because both take their names from BitmapFileName. The
 * sheet starts from the gauge table rather than the picture list: it looks up each gauge's root
 * picture, lays out the tiles, then paints them.
 */
#include "resources/art/generator.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "frame/linkage.h"
#include "resources/art/toolkit/draw.h"

namespace art {
namespace {

void WriteFile(const std::filesystem::path& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A failed open also leaves the stream in a failed state, so this test covers it as well as a
  // failed write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// "LANGUAGE 0x0C, 0x01" for French, "LANGUAGE 0x09, 0x01" for US English.
std::string LanguageStatement(int language) {
  // The low ten bits hold the primary language and the bits above them the sublanguage: 0x040C
  // splits into 0x0C and 0x01.
  const int primary = language & 0x3FF;
  const int sub = language >> 10;
  char text[48];
  std::snprintf(text, sizeof text, "LANGUAGE 0x%02X, 0x%02X", primary, sub);
  return text;
}

}  // namespace

RenderedPicture Render(const PictureSpec& picture) {
  Canvas canvas(picture.width, picture.height);
  picture.paint(canvas);
  RenderedPicture out;
  out.pixels = canvas.VisiblePixels();
  // Only a depth of exactly 24 keeps full colour and leaves `indexed` empty; every other value
  // takes the 8-bit path.
  if (picture.bits == 24) {
    out.file = EncodeBmp24(out.pixels, picture.width, picture.height);
  } else {
    out.indexed = Quantise(out.pixels, picture.width, picture.height);
    out.file = EncodeBmp8(out.indexed);
    // What ships is the palettised picture: show that everywhere.
    for (size_t i = 0; i < out.pixels.size(); ++i) {
      out.pixels[i] = out.indexed.palette[out.indexed.indices[i]];
    }
  }
  return out;
}

std::string ResourceScript(const PictureList& pictures, const std::string& bitmap_dir) {
  std::string script =
      "// The module's pictures, written by the art generator. Paths are relative\n"
      "// to this file.\n";
  // A statement is written only when the language changes, so the order of the list decides how
  // many there are: languages A, A, B, A give three. Pictures with language 0 at the head of the
  // list get none.
  int language = 0;
  for (const PictureSpec& p : pictures) {
    if (p.language != language) {
      language = p.language;
      script += "\n" + LanguageStatement(language) + "\n";
    }
    // A picture with a name is identified by it in the script, and its id is then not written
    // there.
    const std::string name = p.name.empty() ? std::to_string(p.id) : p.name;
    script += name + " BITMAP \"" + bitmap_dir + "/" + BitmapFileName(p) + "\"\n";
  }
  return script;
}

int WriteAll(const PictureList& pictures, const std::string& out_dir, const std::string& rc_path) {
  // Missing parent folders are made too, and an existing folder is no error. The script's folder
  // gets no such call.
  std::filesystem::create_directories(out_dir);
  int written = 0;
  for (const PictureSpec& p : pictures) {
    const RenderedPicture rendered = Render(p);
    WriteFile(std::filesystem::path(out_dir) / BitmapFileName(p), rendered.file.data(),
              rendered.file.size());
    ++written;
  }
  const std::filesystem::path rc(rc_path);
  // Worked out from the text of the paths without touching the disk: "build/art/bmp" seen from
  // "build/art/all.rc" gives "bmp". The generic form keeps forward slashes on every platform.
  const std::string relative =
      std::filesystem::path(out_dir).lexically_relative(rc.parent_path()).generic_string();
  const std::string script = ResourceScript(pictures, relative.empty() ? "." : relative);
  // The script is written last, so a bitmap that fails to write leaves an earlier script as it
  // was.
  WriteFile(rc, script.data(), script.size());
  return written;
}

void WriteContactSheet(const PictureList& pictures, const std::string& png_path,
                       const SheetOptions& options) {
  const bool night = options.night;
  // Holds pointers into `pictures`, which outlives the map. If two unnamed French pictures share
  // an id, the later one wins.
  std::map<int, const PictureSpec*> french;
  for (const PictureSpec& p : pictures) {
    if (p.language == kFrench && p.name.empty()) french[p.id] = &p;
  }
  struct Tile {
    const char* name;
    const PictureSpec* picture;
    uint32_t flags;
    int scale;
  };
  std::vector<Tile> tiles;
  // Tiles follow the order of the gauge table, and a picture that is the root of two gauges gets
  // two tiles.
  for (int g = 0; g < GAUGE_COUNT; ++g) {
    const GaugeHeader* header = Linkage.gauges[g];
    if (header == nullptr || header->elements == nullptr || header->elements[0] == nullptr)
      continue;
    const Element* root = header->elements[0];
    auto it = french.find(root->picture);
    if (it == french.end()) continue;
    if (!options.only.empty() &&
        std::find(options.only.begin(), options.only.end(), root->picture) == options.only.end()) {
      continue;
    }
    const int longest = std::max(it->second->width, it->second->height);
    // Small faces are enlarged to stay readable: a longest side of 26 gives 3, 60 gives 2 and 61
    // gives 1. The zoom multiplies this, so 26 pixels at zoom 2 become 156.
    const int scale = longest <= 30 ? 3 : longest <= 60 ? 2 : 1;
    tiles.push_back(
        {header->name, it->second, root->image_flags, scale * std::max(1, options.zoom)});
  }

  // Shelf layout, left to right, rows as tall as their tallest tile.
  constexpr int kGap = 14;
  int widest = 0;
  for (const Tile& t : tiles) widest = std::max(widest, t.picture->width * t.scale);
  // Leaves room for the widest tile and a gap on both sides, so a tile at the start of a row
  // always fits and never causes an empty row.
  const int kSheetWidth = std::max(2000, widest + 2 * kGap);
  constexpr int kCaption = 16;
  struct Placed {
    int x, y;
  };
  std::vector<Placed> placed;
  int x = kGap, y = kGap, row_height = 0;
  for (const Tile& t : tiles) {
    const int w = t.picture->width * t.scale;
    const int h = t.picture->height * t.scale + kCaption;
    if (x + w + kGap > kSheetWidth) {
      x = kGap;
      y += row_height + kGap;
      row_height = 0;
    }
    placed.push_back({x, y});
    // A narrow tile still takes 110 pixels, which leaves space for its caption.
    x += std::max(w, 110) + kGap;
    row_height = std::max(row_height, h);
  }
  // The last row has not been added to `y` yet. With no tiles this is just two gaps, 28 pixels.
  const int sheet_height = y + row_height + kGap;

  Canvas sheet(kSheetWidth, sheet_height);
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.36, 0.38, 0.36);
  cairo_paint(cr);
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Tile& t = tiles[i];
    const RenderedPicture rendered = Render(*t.picture);
    const int w = t.picture->width;
    const int h = t.picture->height;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // Cairo needs a flush before its pixels are written directly and a mark_dirty afterwards, or
    // it may draw from stale contents.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const bool lit = (t.flags & 0x4000) != 0;
    for (int py = 0; py < h; ++py) {
      // Rows are found by the stride in bytes, which Cairo chooses and which need not equal the
      // width times four.
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(py) * stride);
      for (int px = 0; px < w; ++px) {
        Rgb8 c = rendered.pixels[static_cast<size_t>(py) * w + px];
        double r = c.r, g = c.g, b = c.b;
        if (c == Rgb8{0, 0, 0}) {
          // Squares of four by four picture pixels alternate between two greys. Black is tested
          // before the night branch, so the checker keeps its brightness at night.
          const bool dark = ((px / 4) + (py / 4)) % 2 == 0;
          r = g = b = dark ? 70 : 110;
        } else if (night) {
          if (lit) {
            // A grey of 200 becomes (130, 98, 60) on a lit face and (32, 32, 36) on an unlit one.
            r = r * 0.55 + 20;
            g = g * 0.45 + 8;
            b = b * 0.30;
          } else {
            r *= 0.16;
            g *= 0.16;
            b *= 0.18;
          }
        }
        row[px] = (static_cast<uint32_t>(std::min(255.0, r)) << 16) |
                  (static_cast<uint32_t>(std::min(255.0, g)) << 8) |
                  static_cast<uint32_t>(std::min(255.0, b));
      }
    }
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    cairo_translate(cr, placed[i].x, placed[i].y);
    // The scale follows the translation, so the tile's place stays in sheet pixels while the image
    // grows.
    cairo_scale(cr, t.scale, t.scale);
    cairo_set_source_surface(cr, image, 0, 0);
    // Nearest-pixel sampling keeps enlarged pixels as sharp squares.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
    TextStyle caption;
    caption.size = 11;
    caption.align = Align::Left;
    caption.colour = {0.95, 0.95, 0.95};
    Text(sheet, std::string(t.name) + " " + std::to_string(t.picture->id), placed[i].x,
         placed[i].y + h * t.scale + 8, caption);
  }
  cairo_surface_flush(sheet.surface());
  if (cairo_surface_write_to_png(sheet.surface(), png_path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + png_path);
  }
}

}  // namespace art

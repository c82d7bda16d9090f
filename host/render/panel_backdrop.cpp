/*
 * Paints what lies under a panel's gauges and prepares its two inputs: the placeholder box for a
 * gauge line and the bitmap read from beside the panel file. MakeBackdrop paints colour, bitmap
 * and boxes in that order and tones the finished pixels last, so one pass dims them alike. Reading
 * failures come back as text that begins with the panel file's path, line and key, a prefix the
 * panel check cuts off again.
 */
#include "host/render/panel_backdrop.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace host::render {
namespace {

// A 1280 x 1024 24-bit panel bitmap is under 4 MB; larger ones exist, not
// many times larger.
constexpr std::streamoff kMaxBitmapBytes = std::streamoff{64} << 20;

void SetRgb(cairo_t* cr, uint32_t rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}

// The surface only borrows the bitmap's pixels, so it is destroyed before the function returns.
// The const_cast serves cairo's signature: the image is a source here and is not written to.
void DrawBitmap(cairo_t* cr, const RgbImage& bitmap, PixelSize size) {
  // Wrap the pixels (0xFFRRGGBB rows) as a surface without copying them.
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels.data())),
      CAIRO_FORMAT_RGB24, bitmap.width, bitmap.height, bitmap.width * 4);
  cairo_save(cr);
  cairo_scale(cr, double(size.width) / bitmap.width, double(size.height) / bitmap.height);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // Repeats the edge pixels beyond the image; otherwise the filter would blend the border with
  // transparency and let the background colour through.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

void DrawBox(cairo_t* cr, const PlaceholderBox& box, FontCache& fonts) {
  cairo_save(cr);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_clip(cr);
  SetRgb(cr, 0x5A6470, 0.55);
  cairo_paint(cr);
  // Diagonal hatching: a box reads as a stand-in, never as a real gauge.
  SetRgb(cr, 0xC8D0D8, 0.35);
  cairo_set_line_width(cr, 1);
  // Starts a box height to the left so the hatching reaches the upper left corner too; the clip
  // cuts the rest. At 48 x 48, d runs from -48 to 40, which makes 12 lines.
  for (int d = -box.height; d < box.width; d += 8) {
    cairo_move_to(cr, box.x + d, box.y + box.height);
    cairo_line_to(cr, box.x + d + box.height, box.y);
  }
  cairo_stroke(cr);
  SetRgb(cr, 0xE8C060);
  // The half pixel puts the one-pixel line on pixel centres, so it stays sharp and inside the
  // clip.
  cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, box.width - 1, box.height - 1);
  cairo_stroke(cr);
  // The label: library!gauge, as large as fits, at most 12 pixels.
  cairo_set_font_face(cr, fonts.Face("Arial", 400));
  double font_px = std::clamp(box.height / 3.0, 6.0, 12.0);
  cairo_set_font_size(cr, font_px);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, box.label.c_str(), &extents);
  // Shrinks in proportion, but not below 6 pixels, where the clip cuts the label instead: in a box
  // 48 wide, a label 88 long at 12 pixels gets 12 * 44 / 88 = 6.
  if (extents.x_advance > box.width - 4 && extents.x_advance > 0) {
    font_px = std::max(6.0, font_px * (box.width - 4) / extents.x_advance);
    cairo_set_font_size(cr, font_px);
  }
  SetRgb(cr, 0xFFFFFF);
  cairo_move_to(cr, box.x + 2, box.y + 2 + font_px);
  cairo_show_text(cr, box.label.c_str());
  cairo_restore(cr);
}

}  // namespace

// A line without a height gets a square box: width 100 alone gives 100 x 100, no size at all 48 x
// 48.
PlaceholderBox BoxForLine(const PanelGauge& line, const std::string& id) {
  const int width = line.width > 0 ? line.width : kUnsizedBoxSide;
  return {.line = line.line,
          .id = id,
          .label = line.library + "!" + line.gauge,
          .library = line.library,
          .x = line.x,
          .y = line.y,
          .width = width,
          .height = line.height.value_or(width)};
}

std::optional<RgbImage> ReadPanelBitmap(const std::string& panel_path, const PanelKey& file,
                                        std::string* error) {
  namespace fs = std::filesystem;
  std::string name = file.value;
  std::replace(name.begin(), name.end(), '\\', '/');  // written on Windows
  const fs::path path = fs::path(panel_path).parent_path() / name;
  const std::string where =
      panel_path + ":" + std::to_string(file.line) + ": " + file.key + ": " + path.string() + ": ";
  std::error_code code;
  if (!fs::is_regular_file(path, code)) {
    *error = where + (fs::exists(path, code) ? "not a file" : "no such file");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  // The length is tested before it sizes the buffer; a failed seek is caught here too, as it
  // leaves the stream in a failed state.
  if (!in || length > kMaxBitmapBytes) {
    *error = where + (in ? "larger than 64 MB" : "cannot read");
    return std::nullopt;
  }
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  in.read(reinterpret_cast<char*>(bytes.data()), length);
  if (!in) {
    *error = where + "cannot read";
    return std::nullopt;
  }
  std::string why;
  std::optional<RgbImage> image = DecodeBmp(bytes, &why);
  if (!image) *error = where + why;
  return image;
}

cairo_surface_t* MakeBackdrop(PixelSize size, uint32_t background_rgb, const RgbImage* bitmap,
                              const std::vector<PlaceholderBox>& boxes, FontCache& fonts,
                              Tone tone) {
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, std::max(1, size.width), std::max(1, size.height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
  cairo_t* cr = cairo_create(surface);
  SetRgb(cr, background_rgb);
  cairo_paint(cr);
  if (bitmap != nullptr && bitmap->width > 0 && bitmap->height > 0) DrawBitmap(cr, *bitmap, size);
  for (const PlaceholderBox& box : boxes) DrawBox(cr, box, fonts);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // Cairo must be flushed before its pixels are touched directly and told afterwards that they
  // changed. The first paint made the surface opaque, so the premultiplied colours equal the plain
  // ones ApplyTone expects.
  if (tone != Tone::Natural) {
    uint32_t* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(surface); ++x)
        pixels[y * stride + x] = ApplyTone(pixels[y * stride + x], tone);
    cairo_surface_mark_dirty(surface);
  }
  return surface;
}

}  // namespace host::render

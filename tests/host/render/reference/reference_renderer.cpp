// See reference_renderer.h. The drawing code below is the renderer of that
// time, copied unchanged (apart from its namespace) so that it stays fixed.
#include "tests/host/render/reference/reference_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace reference {
namespace {

using host::ElementView;
using host::PlacementView;
using host::render::ApplyTone;
using host::render::FontCache;
using host::render::IconPicture;
using host::render::Lighting;
using host::render::Picture;
using host::render::PictureStore;
using host::render::Tone;
using host::render::ToneFor;

// What each drawing function needs besides the element. The store and the font cache are borrowed,
// so they must outlive the drawing, and both keep what they load for later elements.
struct DrawResources {
  PictureStore& pictures;
  FontCache& fonts;
  Lighting lighting;
};
// Either source hides the element: the state in the view, or the flag among its image flags.
bool IsHidden(const ElementView& view) {
  return view.hidden || (view.image_flags & DRAW_HIDDEN) != 0;
}
// Declared ahead because DrawString uses it before its definition.
std::string SingleLineUtf8(const std::string& text);
constexpr double kDegrees = std::numbers::pi / 180.0;

// Host values can be anything; cairo puts the whole context in an error
// state on a non-finite matrix, so angles and offsets are made finite and
// kept within a range far beyond any picture first.
double Finite(double value, double limit = 1e6) {
  // Infinity becomes 0 as well, not the limit; a NaN would pass through std::clamp unchanged, so
  // this test has to come first.
  if (!std::isfinite(value)) return 0;
  return std::clamp(value, -limit, limit);
}
double FiniteAngle(double degrees) {
  // fmod keeps the sign, so -450 becomes -90, the same direction within one turn.
  return std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0;
}

// The tolerance absorbs rounding: the cosine of 90 degrees computed in doubles is about 6e-17, not
// 0.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Whether the current transformation maps picture pixels one to one onto
// gauge pixels (a whole-pixel move, a turn by a multiple of 90 degrees).
bool IsPixelExact(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const bool straight =
      Near(std::fabs(m.xx), 1) && Near(std::fabs(m.yy), 1) && Near(m.xy, 0) && Near(m.yx, 0);
  const bool quarter =
      Near(std::fabs(m.xy), 1) && Near(std::fabs(m.yx), 1) && Near(m.xx, 0) && Near(m.yy, 0);
  // The move must be whole pixels too; a straight picture shifted by half a pixel still needs
  // filtering.
  return (straight || quarter) && Near(m.x0, std::round(m.x0)) && Near(m.y0, std::round(m.y0));
}

// Paints `picture` at the origin of the current transformation, filtered
// only where the element asks for it and the picture does not sit on whole
// pixels.
void PaintPicture(cairo_t* cr, const Picture& picture, const ElementView& view, Lighting lighting) {
  const bool transparent = (view.image_flags & DRAW_TRANSPARENT) != 0;
  const Tone tone = ToneFor(view.image_flags, view.lit, lighting);
  // Cairo fixes the source to the transformation in force at this call, so callers must have moved
  // and turned the context already.
  cairo_set_source_surface(cr, picture.Surface(transparent, tone), 0, 0);
  const bool smooth = (view.image_flags & DRAW_SMOOTH) != 0 && !IsPixelExact(cr);
  // The filter belongs to the source pattern just set, and a new source starts with cairo's
  // default, so this has to follow the call above for each picture.
  cairo_pattern_set_filter(cairo_get_source(cr),
                           smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
}

// Runs `draw` so that what it paints shows only through the opening of
// `window` placed at `at`.
template <typename Draw>
void ThroughWindow(cairo_t* cr, const Picture& window, PixelPoint at, Draw draw) {
  cairo_save(cr);
  // Clipping before the group starts keeps the temporary surface to the size of the window.
  cairo_rectangle(cr, at.x, at.y, window.width(), window.height());
  cairo_clip(cr);
  cairo_push_group(cr);
  draw();
  // Ending the group also restores the state saved when it began, so moves and turns made by
  // `draw` are undone and the mask below is placed in gauge coordinates again.
  cairo_pop_group_to_source(cr);
  cairo_mask_surface(cr, window.Opening(), at.x, at.y);
  cairo_restore(cr);
}

void DrawStatic(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const Picture* picture = r.pictures.Find(view.picture);
  // A picture the store cannot supply leaves out this element alone; the rest of the gauge is
  // still drawn.
  if (picture == nullptr) return;
  cairo_save(cr);
  cairo_translate(cr, view.element->position.x, view.element->position.y);
  PaintPicture(cr, *picture, view, r.lighting);
  cairo_restore(cr);
}

void DrawNeedle(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const Picture* picture = r.pictures.Find(view.picture);
  if (picture == nullptr) return;
  const Element& e = *view.element;
  cairo_save(cr);
  // The centre pixel of the picture goes onto the position pixel and the
  // picture turns about that pixel's middle.
  cairo_translate(cr, e.position.x + 0.5, e.position.y + 0.5);
  cairo_rotate(cr, FiniteAngle(view.needle_rotation_deg) * kDegrees);
  // The last call applies to the picture first: centre to origin, turn, then move to the position.
  // The halves cancel at right angles. With position x 100 and centre (10, 10), the picture's
  // origin lands at 100.5 - 10.5 = 90 unturned and at 100.5 + 10.5 = 111 after 90 degrees, both
  // whole, so PaintPicture leaves it unfiltered.
  cairo_translate(cr, -(e.centre.x + 0.5), -(e.centre.y + 0.5));
  PaintPicture(cr, *picture, view, r.lighting);
  cairo_restore(cr);
}

void DrawSlider(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const Picture* picture = r.pictures.Find(view.picture);
  if (picture == nullptr) return;
  cairo_save(cr);
  // The offset may be fractional; PaintPicture then filters the picture if the element asks for
  // smoothing, and otherwise uses the nearest pixel.
  cairo_translate(cr, view.element->position.x + Finite(view.dx),
                  view.element->position.y + Finite(view.dy));
  PaintPicture(cr, *picture, view, r.lighting);
  cairo_restore(cr);
}

void DrawIcon(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  // No index means the element currently shows no icon.
  if (!view.icon_index) return;
  const Picture* picture = r.pictures.Find(IconPicture(view.picture, *view.icon_index));
  if (picture == nullptr) return;
  cairo_save(cr);
  cairo_translate(cr, view.element->position.x, view.element->position.y);
  PaintPicture(cr, *picture, view, r.lighting);
  cairo_restore(cr);
}

void DrawMovingImage(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const Picture* picture = r.pictures.Find(view.picture);
  // The picture with the next number is the window whose opening the moving one shows through;
  // without either of them nothing is drawn.
  const Picture* window = r.pictures.Find(view.picture + 1);
  if (picture == nullptr || window == nullptr) return;
  const PixelPoint at = view.element->position;
  ThroughWindow(cr, *window, at, [&] {
    // The offset is subtracted, so it names the part of the picture to show: a dx of 30 brings
    // picture column 30 to the window's left edge.
    cairo_translate(cr, at.x - Finite(view.dx), at.y - Finite(view.dy));
    PaintPicture(cr, *picture, view, r.lighting);
  });
}

double PictureScale(float factor) {
  // The factor counts picture pixels per gauge pixel, so 2 draws at half size. Zero, negative,
  // tiny and non-finite factors fall back to 1, which avoids a division by zero and a matrix cairo
  // cannot invert.
  return std::isfinite(factor) && factor > 1e-3f ? 1.0 / factor : 1.0;
}

void DrawSprite(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const Picture* picture = r.pictures.Find(view.picture);
  const Picture* window = r.pictures.Find(view.picture + 1);
  if (picture == nullptr || window == nullptr) return;
  const Element& e = *view.element;
  // The cast holds because DrawElement sends only elements of the sprite kind here.
  const auto& sprite = KindOf<SpriteElement>(&e);
  const double shift_x = Finite(view.dx);
  const double shift_y = Finite(view.dy);
  ThroughWindow(cr, *window, e.position, [&] {
    // Read from the last call up: the picture is centred on the origin, scaled, shifted, turned,
    // then moved to the element's centre. The shift is therefore in gauge pixels, unaffected by
    // the scale, but runs along the turned axes. Changing the order changes the path the picture
    // takes.
    cairo_translate(cr, e.centre.x, e.centre.y);
    // The sign is opposite to the needle's: a positive turn rotates the sprite anticlockwise on
    // the screen.
    cairo_rotate(cr, -FiniteAngle(view.sprite_turn_deg) * kDegrees);
    cairo_translate(cr, shift_x, shift_y);
    cairo_scale(cr, PictureScale(sprite.x_picture_scale), PictureScale(sprite.y_picture_scale));
    cairo_translate(cr, -picture->width() / 2.0, -picture->height() / 2.0);
    PaintPicture(cr, *picture, view, r.lighting);
  });
}

void SetColour(cairo_t* cr, uint32_t bbggrr, Tone tone) {
  // The colour comes with red in its low byte and is reordered for ApplyTone: 0x0000FF, pure red,
  // becomes 0xFFFF0000.
  const uint32_t argb = ApplyTone(
      0xFF000000u | (bbggrr & 0xFF) << 16 | (bbggrr & 0xFF00) | ((bbggrr >> 16) & 0xFF), tone);
  cairo_set_source_rgb(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                       (argb & 0xFF) / 255.0);
}

// Bits of a string's text_flags. Without them the text starts at the left edge of the box and the
// digits at its top.
constexpr uint32_t kCentreHorizontally = 0x1;
constexpr uint32_t kCentreVertically = 0x4;

void DrawString(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const Element& e = *view.element;
  const auto& s = KindOf<StringElement>(&e);
  // Leaves before cairo_save, so there is nothing to restore.
  if (s.box_width <= 0 || s.box_height <= 0) return;
  // A lit string shines in its own colour while the instrument lighting is on.
  const Tone tone = host::render::TextTone(view.image_flags, view.lit, r.lighting);
  cairo_save(cr);
  cairo_rectangle(cr, e.position.x, e.position.y, s.box_width, s.box_height);
  cairo_clip(cr);
  // The box stays unfilled only when the colour is 0 and the element is transparent; a non-zero
  // background is painted even for a transparent one.
  if (s.background_colour != 0 || (view.image_flags & DRAW_TRANSPARENT) == 0) {
    SetColour(cr, s.background_colour, tone);
    cairo_paint(cr);
  }
  // The name sits in a fixed-size array that may be full to its last byte, so the length is
  // bounded by the array.
  const std::string face(s.font, strnlen(s.font, sizeof s.font));
  cairo_set_font_face(cr, r.fonts.Face(face, s.font_weight));
  cairo_font_options_t* options = cairo_font_options_create();
  // With metric hinting off, advances are not rounded to whole pixels, so widths measured at size
  // 100 scale to the final size.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);

  // Size the face so that a full box of digits fits: the digits' height
  // fills most of the box, and their run no more than its width.
  const std::string text = SingleLineUtf8(view.text);
  // The clamp keeps a zero or negative count from turning into an empty or enormous string.
  const std::string digits(size_t(std::clamp(s.character_count, 1, 64)), '0');
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t digit_ink;
  cairo_text_extents(cr, digits.c_str(), &digit_ink);
  cairo_text_extents_t text_ink;
  cairo_text_extents(cr, text.c_str(), &text_ink);
  // The wider of the digits and the actual text counts, so a text longer than the stated character
  // count is shrunk to fit too.
  const double run = std::max(digit_ink.x_advance, text_ink.x_advance);
  double size = 100;
  // Say the box is 60 x 20 and, at size 100, the digits are 70 high and run 275 wide. The height
  // gives 100 x 0.78 x 20 / 70 = 22.3, the width 100 x 0.96 x 60 / 275 = 20.9, and the smaller
  // wins.
  if (digit_ink.height > 0) size = 100 * 0.78 * s.box_height / digit_ink.height;
  if (run > 0) size = std::min(size, 100 * 0.96 * s.box_width / run);
  cairo_set_font_size(cr, size);
  // Measured again because the placement below needs the extents at the final size.
  cairo_text_extents(cr, digits.c_str(), &digit_ink);
  cairo_text_extents(cr, text.c_str(), &text_ink);

  double x = e.position.x;
  if (s.text_flags & kCentreHorizontally) x += (s.box_width - text_ink.x_advance) / 2;
  // The baseline puts the digits' ink in the middle of the box, or at its top.
  double baseline = e.position.y - digit_ink.y_bearing;
  if (s.text_flags & kCentreVertically) baseline += (s.box_height - digit_ink.height) / 2;
  SetColour(cr, s.text_colour, tone);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

std::string SingleLineUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative and
    // be taken for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += ' ';
    } else if (byte < 0x80) {
      out += c;
    } else {
      // Bytes from 0x80 up are read as Latin-1, whose values equal the Unicode code points, and
      // take two bytes in UTF-8: 0xB0 becomes 0xC2 0xB0.
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

void DrawElement(cairo_t* cr, const ElementView& view, const DrawResources& resources) {
  if (view.element == nullptr || IsHidden(view)) return;
  switch (view.kind) {
    case ElementKind::StaticImage:
      return DrawStatic(cr, view, resources);
    case ElementKind::Needle:
      return DrawNeedle(cr, view, resources);
    case ElementKind::String:
      return DrawString(cr, view, resources);
    case ElementKind::Slider:
      return DrawSlider(cr, view, resources);
    case ElementKind::Icon:
      return DrawIcon(cr, view, resources);
    case ElementKind::MovingImage:
      return DrawMovingImage(cr, view, resources);
    case ElementKind::Sprite:
      return DrawSprite(cr, view, resources);
  }
}

// Shrinks a surface by repeated halving and one last filtered step, because bilinear filtering
// alone would skip pixels in a strong reduction. The constructor makes the intermediate surfaces,
// which the object owns, and Scale fills them.
class OldScaler {
 public:
  OldScaler(int from_width, int from_height, int to_width, int to_height);
  ~OldScaler();
  void Scale(cairo_surface_t* from, cairo_surface_t* to) const;

 private:
  int to_width_, to_height_;
  std::vector<cairo_surface_t*> halves_;
};

void OldHalve(cairo_surface_t* from, cairo_surface_t* to) {
  // Pixels are read and written directly below, so cairo must first finish any drawing it still
  // has pending.
  cairo_surface_flush(from);
  cairo_surface_flush(to);
  const int from_width = cairo_image_surface_get_width(from);
  const int from_height = cairo_image_surface_get_height(from);
  const int to_width = cairo_image_surface_get_width(to);
  const int to_height = cairo_image_surface_get_height(to);
  const unsigned char* source = cairo_image_surface_get_data(from);
  unsigned char* target = cairo_image_surface_get_data(to);
  const int source_stride = cairo_image_surface_get_stride(from);
  const int target_stride = cairo_image_surface_get_stride(to);
  for (int y = 0; y < to_height; ++y) {
    // An odd size has no partner for its last row, which then counts twice: going from 5 rows to
    // 3, the last output row reads row 4 both times. Columns work the same way.
    const int y0 = std::min(2 * y, from_height - 1), y1 = std::min(2 * y + 1, from_height - 1);
    // The stride is in bytes, so rows are found through the byte pointer before the cast to
    // pixels.
    const auto* row0 = reinterpret_cast<const uint32_t*>(source + size_t(y0) * source_stride);
    const auto* row1 = reinterpret_cast<const uint32_t*>(source + size_t(y1) * source_stride);
    auto* out = reinterpret_cast<uint32_t*>(target + size_t(y) * target_stride);
    for (int x = 0; x < to_width; ++x) {
      const int x0 = std::min(2 * x, from_width - 1), x1 = std::min(2 * x + 1, from_width - 1);
      const uint32_t a = row0[x0], b = row0[x1], c = row1[x0], d = row1[x1];
      // Two channels at a time: 0x00FF00FF lanes hold sums of four bytes.
      const uint32_t odd = ((a & 0x00FF00FF) + (b & 0x00FF00FF) + (c & 0x00FF00FF) +
                            (d & 0x00FF00FF) + 0x00020002) >>
                           2;
      const uint32_t even = (((a >> 8) & 0x00FF00FF) + ((b >> 8) & 0x00FF00FF) +
                             ((c >> 8) & 0x00FF00FF) + ((d >> 8) & 0x00FF00FF) + 0x00020002) >>
                            2;
      // The masks drop the bits that the shift pushed from the upper lane into the lower one.
      out[x] = (odd & 0x00FF00FF) | ((even & 0x00FF00FF) << 8);
    }
  }
  // Tells cairo that the pixels changed behind its back, so it does not use a stale copy.
  cairo_surface_mark_dirty(to);
}

OldScaler::OldScaler(int from_width, int from_height, int to_width, int to_height)
    : to_width_(to_width), to_height_(to_height) {
  int width = from_width, height = from_height;
  // Halves while both sides stay at least as large as the target: 300 to 100 makes 150 and stops,
  // since 75 would be too small. The tests against 1 end the loop for a target of one pixel, as (1
  // + 1) / 2 is 1 again. Enlarging makes no halves.
  while ((width + 1) / 2 >= to_width && (height + 1) / 2 >= to_height && width > 1 && height > 1) {
    width = (width + 1) / 2;
    height = (height + 1) / 2;
    halves_.push_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  }
}

OldScaler::~OldScaler() {
  for (cairo_surface_t* half : halves_) cairo_surface_destroy(half);
}

void OldScaler::Scale(cairo_surface_t* from, cairo_surface_t* to) const {
  cairo_surface_t* source = from;
  for (cairo_surface_t* half : halves_) {
    OldHalve(source, half);
    source = half;
  }
  cairo_t* cr = cairo_create(to);
  // Replaces the target's pixels, alpha included, instead of blending over what it held.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The ratio is taken from the last half's real size, as rounding up can make it differ from an
  // exact half: 301 halves to 151.
  cairo_scale(cr, double(to_width_) / cairo_image_surface_get_width(source),
              double(to_height_) / cairo_image_surface_get_height(source));
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  // Repeats the edge pixels outwards, so the filter does not mix transparency into the border.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(to);
}

}  // namespace

cairo_surface_t* DrawPlacement(const PlacementView& view, const Placed& placed,
                               PictureStore& pictures, FontCache& fonts, Lighting lighting) {
  // Sizes of zero or less become 1, so the surfaces are valid and the scaler never divides by
  // zero.
  const int bw = std::max(1, placed.background_width), bh = std::max(1, placed.background_height);
  const int pw = std::max(1, placed.placed_width), ph = std::max(1, placed.placed_height);
  cairo_surface_t* native = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
  cairo_t* cr = cairo_create(native);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const DrawResources resources{.pictures = pictures, .fonts = fonts, .lighting = lighting};
  // Elements are painted in list order, so later ones cover earlier ones.
  for (const ElementView& element : view.elements) DrawElement(cr, element, resources);
  cairo_destroy(cr);
  cairo_surface_flush(native);
  // The caller owns the returned surface and must destroy it; at equal sizes the native one is
  // handed over unscaled.
  if (bw == pw && bh == ph) return native;
  cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  OldScaler(bw, bh, pw, ph).Scale(native, scaled);
  cairo_surface_destroy(native);
  return scaled;
}

cairo_surface_t* DrawWindow(int width, int height, uint32_t background_rgb,
                            std::span<const PlacementView* const> views,
                            std::span<const Placed> placements, PictureStore& pictures,
                            FontCache& fonts, Lighting lighting) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // Here red is the high byte, unlike the element colours that SetColour takes. The background
  // takes the unlit tone for the lighting.
  const uint32_t rgb = ApplyTone(background_rgb & 0xFFFFFF, host::render::UnlitTone(lighting));
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Views and placements are paired by index, and surplus entries of the longer list are ignored.
  for (size_t i = 0; i < placements.size() && i < views.size(); ++i) {
    cairo_surface_t* drawn = DrawPlacement(*views[i], placements[i], pictures, fonts, lighting);
    cairo_set_source_surface(cr, drawn, placements[i].x, placements[i].y);
    // The gauge already has its placed size, so it is copied without a second filtering.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_destroy(drawn);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

}  // namespace reference

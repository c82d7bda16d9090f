#include "host/render/element_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "host/element_kinds.h"

namespace host::render {
namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

// Host values can be anything; cairo puts the whole context in an error
// state on a non-finite matrix, so angles and offsets are made finite and
// kept within a range far beyond any picture first.
double Finite(double value, double limit = 1e6) {
  // NaN and infinities become 0, while a finite 1e9 is cut to 1e6.
  if (!std::isfinite(value)) return 0;
  return std::clamp(value, -limit, limit);
}
double FiniteAngle(double degrees) {
  // The remainder keeps the sign and the direction: 725 becomes 5, and -450 becomes -90.
  return std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0;
}

// The tolerance is needed because the sine and cosine of a quarter turn come out as tiny fractions
// instead of an exact 0.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Whether `m` maps picture pixels one to one onto gauge pixels (a
// whole-pixel move, a turn by a multiple of 90 degrees).
bool IsPixelExact(const Affine& m) {
  const bool straight =
      Near(std::fabs(m.xx), 1) && Near(std::fabs(m.yy), 1) && Near(m.xy, 0) && Near(m.yx, 0);
  const bool quarter =
      Near(std::fabs(m.xy), 1) && Near(std::fabs(m.yx), 1) && Near(m.xx, 0) && Near(m.yy, 0);
  return (straight || quarter) && Near(m.x0, std::round(m.x0)) && Near(m.y0, std::round(m.y0));
}

// The same of the current transformation.
bool IsPixelExact(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return IsPixelExact(
      Affine{.xx = m.xx, .xy = m.xy, .x0 = m.x0, .yx = m.yx, .yy = m.yy, .y0 = m.y0});
}

// Paints `picture` at the origin of the current transformation, filtered
// only where the element asks for it and the picture does not sit on whole
// pixels.
void PaintPicture(cairo_t* cr, const Picture& picture, const ElementView& view,
                  const Lighting& lighting) {
  const bool transparent = (view.image_flags & DRAW_TRANSPARENT) != 0;
  const Tone tone = ToneFor(view.image_flags, view.lit, lighting);
  cairo_set_source_surface(cr, picture.Surface(transparent, tone), 0, 0);
  const bool smooth = (view.image_flags & DRAW_SMOOTH) != 0 && !IsPixelExact(cr);
  cairo_pattern_set_filter(cairo_get_source(cr),
                           smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
}

// Runs `draw` so that what it paints shows only through the opening of
// `window` placed at `at`.
template <typename Draw>
void ThroughWindow(cairo_t* cr, const Picture& window, PixelPoint at, Draw draw) {
  // The rectangle keeps the group no larger than the window picture. `draw` may change the
  // transformation freely: the group saves the state when pushed and restores it when popped, so
  // the mask below is placed in the caller's coordinates again.
  cairo_save(cr);
  cairo_rectangle(cr, at.x, at.y, window.width(), window.height());
  cairo_clip(cr);
  cairo_push_group(cr);
  draw();
  cairo_pop_group_to_source(cr);
  cairo_mask_surface(cr, window.Opening(), at.x, at.y);
  cairo_restore(cr);
}

// Paints `picture`, if there is one, with its top-left corner at (x, y).
void PaintAt(cairo_t* cr, const Picture* picture, double x, double y, const ElementView& view,
             Lighting lighting) {
  if (picture == nullptr) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  PaintPicture(cr, *picture, view, lighting);
  cairo_restore(cr);
}

void DrawStatic(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const PixelPoint at = view.element->position;
  PaintAt(cr, r.pictures.Find(view.picture), at.x, at.y, view, r.lighting);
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
  // Cairo applies these calls to the picture from last to first. With centre (4, 30) and position
  // (50, 50), the middle of that pixel, (4.5, 30.5), goes to the origin, is turned there, and
  // lands on (50.5, 50.5).
  cairo_translate(cr, -(e.centre.x + 0.5), -(e.centre.y + 0.5));
  PaintPicture(cr, *picture, view, r.lighting);
  cairo_restore(cr);
}

void DrawSlider(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const PixelPoint at = view.element->position;
  PaintAt(cr, r.pictures.Find(view.picture), at.x + Finite(view.dx), at.y + Finite(view.dy), view,
          r.lighting);
}

void DrawIcon(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  if (!view.icon_index) return;
  const PixelPoint at = view.element->position;
  PaintAt(cr, r.pictures.Find(IconPicture(view.picture, *view.icon_index)), at.x, at.y, view,
          r.lighting);
}

void DrawMovingImage(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const Picture* picture = r.pictures.Find(view.picture);
  // The window is the picture numbered one above the moving one, and both must exist.
  const Picture* window = r.pictures.Find(view.picture + 1);
  if (picture == nullptr || window == nullptr) return;
  const PixelPoint at = view.element->position;
  ThroughWindow(cr, *window, at, [&] {
    // The offset is subtracted because the picture moves under a fixed opening: at position 20
    // with dx 5 the picture starts at 15, and gauge column 20 shows picture column 5.
    cairo_translate(cr, at.x - Finite(view.dx), at.y - Finite(view.dy));
    PaintPicture(cr, *picture, view, r.lighting);
  });
}

double PictureScale(float factor) {
  // The factor counts picture pixels per gauge pixel, so 2 draws at half size. Zero, negative,
  // tiny and non-finite factors fall back to 1, which avoids a matrix that cannot be inverted.
  return std::isfinite(factor) && factor > 1e-3f ? 1.0 / factor : 1.0;
}

void DrawSprite(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const Picture* picture = r.pictures.Find(view.picture);
  const Picture* window = r.pictures.Find(view.picture + 1);
  if (picture == nullptr || window == nullptr) return;
  const Element& e = *view.element;
  const auto& sprite = KindOf<SpriteElement>(&e);
  const double shift_x = Finite(view.dx);
  const double shift_y = Finite(view.dy);
  ThroughWindow(cr, *window, e.position, [&] {
    // Read from the last call to the first: the picture's middle goes to the origin, is scaled,
    // shifted, turned, and moved to `centre`. The shift follows the scaling, so it is in gauge
    // pixels, and precedes the turn, so it turns with the sprite. `position` places only the
    // window.
    cairo_translate(cr, e.centre.x, e.centre.y);
    cairo_rotate(cr, -FiniteAngle(view.sprite_turn_deg) * kDegrees);
    cairo_translate(cr, shift_x, shift_y);
    cairo_scale(cr, PictureScale(sprite.x_picture_scale), PictureScale(sprite.y_picture_scale));
    cairo_translate(cr, -picture->width() / 2.0, -picture->height() / 2.0);
    PaintPicture(cr, *picture, view, r.lighting);
  });
}

void SetColour(cairo_t* cr, uint32_t bbggrr, Tone tone) {
  // Swaps the outer bytes, since the records keep red lowest: 0x0000FF becomes 0xFFFF0000, an
  // opaque red. The tone is applied in that order.
  const uint32_t argb = ApplyTone(
      0xFF000000u | (bbggrr & 0xFF) << 16 | (bbggrr & 0xFF00) | ((bbggrr >> 16) & 0xFF), tone);
  cairo_set_source_rgb(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                       (argb & 0xFF) / 255.0);
}

constexpr uint32_t kCentreHorizontally = 0x1;
constexpr uint32_t kCentreVertically = 0x4;

void DrawString(cairo_t* cr, const ElementView& view, const DrawResources& r) {
  const Element& e = *view.element;
  const auto& s = KindOf<StringElement>(&e);
  if (s.box_width <= 0 || s.box_height <= 0) return;
  // A lit string shines in its own colour while the instrument lighting is on.
  const Tone tone = TextTone(view.image_flags, view.lit, r.lighting);
  cairo_save(cr);
  cairo_rectangle(cr, e.position.x, e.position.y, s.box_width, s.box_height);
  cairo_clip(cr);
  if (s.background_colour != 0 || (view.image_flags & DRAW_TRANSPARENT) == 0) {
    SetColour(cr, s.background_colour, tone);
    cairo_paint(cr);
  }
  const std::string face(s.font, strnlen(s.font, sizeof s.font));
  cairo_set_font_face(cr, r.fonts.Face(face, s.font_weight));
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);

  // Size the face so that a full box of digits fits: the digits' height
  // fills most of the box, and their run no more than its width.
  const std::string text = SingleLineUtf8(view.text);
  const std::string digits(size_t(std::clamp(s.character_count, 1, 64)), '0');
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t digit_ink;
  cairo_text_extents(cr, digits.c_str(), &digit_ink);
  cairo_text_extents_t text_ink;
  cairo_text_extents(cr, text.c_str(), &text_ink);
  const double run = std::max(digit_ink.x_advance, text_ink.x_advance);
  double size = 100;
  if (digit_ink.height > 0) size = 100 * 0.78 * s.box_height / digit_ink.height;
  if (run > 0) size = std::min(size, 100 * 0.96 * s.box_width / run);
  cairo_set_font_size(cr, size);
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

}  // namespace

// Either source is enough: the view's own state or the flag in its image flags.
bool IsHidden(const ElementView& view) {
  return view.hidden || (view.image_flags & DRAW_HIDDEN) != 0;
}

// Reads each byte as the character of the same number and writes it as UTF-8, which cairo needs:
// an invalid sequence would put the context in an error state. Control characters become spaces,
// so line breaks do not split the text.
std::string SingleLineUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += ' ';
    } else if (byte < 0x80) {
      out += c;
    } else {
      // Two bytes are enough for 0x80 to 0xFF: the degree sign 0xB0 becomes C2 B0.
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

namespace {

// Where each kind's picture goes at the gauge's own size; false when it
// draws none.

bool PlaceStatic(const ElementView& view, PictureStore& pictures, ElementPicture& out) {
  const Element& e = *view.element;
  out.picture = pictures.Find(view.picture);
  out.to_gauge = Affine::Translate(e.position.x, e.position.y);
  return true;
}

bool PlaceNeedle(const ElementView& view, PictureStore& pictures, ElementPicture& out) {
  const Element& e = *view.element;
  out.picture = pictures.Find(view.picture);
  out.to_gauge = Affine::Translate(e.position.x + 0.5, e.position.y + 0.5) *
                 Affine::Rotate(FiniteAngle(view.needle_rotation_deg) * kDegrees) *
                 Affine::Translate(-(e.centre.x + 0.5), -(e.centre.y + 0.5));
  return true;
}

bool PlaceSlider(const ElementView& view, PictureStore& pictures, ElementPicture& out) {
  const Element& e = *view.element;
  out.picture = pictures.Find(view.picture);
  out.to_gauge = Affine::Translate(e.position.x + Finite(view.dx), e.position.y + Finite(view.dy));
  return true;
}

bool PlaceIcon(const ElementView& view, PictureStore& pictures, ElementPicture& out) {
  if (!view.icon_index) return false;
  const Element& e = *view.element;
  out.picture = pictures.Find(IconPicture(view.picture, *view.icon_index));
  out.to_gauge = Affine::Translate(e.position.x, e.position.y);
  return true;
}

bool PlaceMovingImage(const ElementView& view, PictureStore& pictures, ElementPicture& out) {
  const Element& e = *view.element;
  out.picture = pictures.Find(view.picture);
  out.window = pictures.Find(view.picture + 1);
  if (out.window == nullptr) return false;
  out.to_gauge = Affine::Translate(e.position.x - Finite(view.dx), e.position.y - Finite(view.dy));
  return true;
}

bool PlaceSprite(const ElementView& view, PictureStore& pictures, ElementPicture& out) {
  const Element& e = *view.element;
  out.picture = pictures.Find(view.picture);
  out.window = pictures.Find(view.picture + 1);
  if (out.picture == nullptr || out.window == nullptr) return false;
  const auto& sprite = KindOf<SpriteElement>(&e);
  out.to_gauge =
      Affine::Translate(e.centre.x, e.centre.y) *
      Affine::Rotate(-FiniteAngle(view.sprite_turn_deg) * kDegrees) *
      Affine::Translate(Finite(view.dx), Finite(view.dy)) *
      Affine::Scale(PictureScale(sprite.x_picture_scale), PictureScale(sprite.y_picture_scale)) *
      Affine::Translate(-out.picture->width() / 2.0, -out.picture->height() / 2.0);
  return true;
}

// How each kind is drawn: with cairo at the gauge's own size, and as a
// picture placed for the direct sampler (null for a text, which is drawn
// with cairo only). Row i is kind i, as in the element kind table
// (host/element_kinds.h).
struct KindDrawing {
  ElementKind kind;
  void (*draw)(cairo_t* cr, const ElementView& view, const DrawResources& resources);
  bool (*place)(const ElementView& view, PictureStore& pictures, ElementPicture& out);
};

constexpr KindDrawing kKindDrawing[] = {
    {ElementKind::StaticImage, DrawStatic, PlaceStatic},
    {ElementKind::Needle, DrawNeedle, PlaceNeedle},
    {ElementKind::String, DrawString, nullptr},
    {ElementKind::Slider, DrawSlider, PlaceSlider},
    {ElementKind::Icon, DrawIcon, PlaceIcon},
    {ElementKind::MovingImage, DrawMovingImage, PlaceMovingImage},
    {ElementKind::Sprite, DrawSprite, PlaceSprite},
};
static_assert(std::size(kKindDrawing) == kElementKindCount);

constexpr bool InKindOrder() {
  for (size_t i = 0; i < std::size(kKindDrawing); ++i)
    if (static_cast<size_t>(kKindDrawing[i].kind) != i) return false;
  return true;
}
static_assert(InKindOrder(), "row i is the drawing of kind i");

// A kind outside the table draws nothing.
constexpr KindDrawing kDrawsNothing = {ElementKind::StaticImage, nullptr, nullptr};

const KindDrawing& DrawingOf(ElementKind kind) {
  return IsElementKind(kind) ? kKindDrawing[static_cast<size_t>(kind)] : kDrawsNothing;
}

}  // namespace

std::optional<ElementPicture> PictureOf(const ElementView& view, PictureStore& pictures,
                                        Lighting lighting) {
  if (view.element == nullptr || IsHidden(view)) return {};
  const auto place = DrawingOf(view.kind).place;
  ElementPicture out;
  if (place == nullptr || !place(view, pictures, out) || out.picture == nullptr) return {};
  out.window_at = view.element->position;
  out.transparent = (view.image_flags & DRAW_TRANSPARENT) != 0;
  out.tone = ToneFor(view.image_flags, view.lit, lighting);
  out.smooth = (view.image_flags & DRAW_SMOOTH) != 0 && !IsPixelExact(out.to_gauge);
  return out;
}

void DrawElement(cairo_t* cr, const ElementView& view, const DrawResources& resources) {
  if (view.element == nullptr || IsHidden(view)) return;
  if (const auto draw = DrawingOf(view.kind).draw) draw(cr, view, resources);
}

}  // namespace host::render

// A picture being drawn: a cairo ARGB surface of the picture's exact size.
// Pixels left fully transparent become pure black (0,0,0) in the bitmap,
// which the host does not draw; everything painted is visible.
#pragma once

#include <cairo/cairo.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace art {

// A colour with channels in 0..1.
struct Rgb {
  double r;
  double g;
  double b;
};

// 8-bit colour as stored in bitmaps.
struct Rgb8 {
  uint8_t r;
  uint8_t g;
  uint8_t b;
  bool operator==(const Rgb8&) const = default;
};

// Where a text was lettered: its ink box in picture pixels and its colour,
// so that checks can see what a designer sees (numerals that touch, a
// legend off its plate, grey on grey).
struct TextBox {
  std::string text;
  double x0, y0, x1, y1;
  Rgb colour;
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() { return cr_; }
  cairo_surface_t* surface() { return surface_; }

  // The picture as the host will see it: one colour per pixel, row-major,
  // top row first. Pixels less than half covered are pure black (not
  // drawn); covered pixels keep their own colour, lifted to at least
  // (8,8,8) so that nothing painted turns invisible.
  std::vector<Rgb8> VisiblePixels();

  // Every text lettered on the picture, in the order drawn.
  const std::vector<TextBox>& texts() const { return texts_; }
  void NoteText(TextBox box) { texts_.push_back(std::move(box)); }

 private:
  std::vector<TextBox> texts_;
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Sets the source colour of the context.
inline void SetColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

// The darkest colour that still shows: what the art uses for "black".
inline constexpr Rgb8 kVisibleBlack = {8, 8, 8};

// Frees cairo's and fontconfig's caches; call once when no canvas is left,
// so that leak checkers see a clean exit.
void ReleaseDrawingCaches();

}  // namespace art

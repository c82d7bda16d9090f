// Pictures of the panel toggles, drawn with the art toolkit (see README.md).
// A picture listed here replaces the first drawing of the same id and
// language in backgrounds/ (which draws the other toggle buttons).
#include <cmath>

#include "resources/art/art_registry.h"
#include "resources/art/toolkit/draw.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kInk = {0.07, 0.07, 0.08};

// GPS_Toggle, 19 x 19: a satellite dish on its stand, bowl turned up to
// the right, the feed arm reaching out of it.
void SatelliteDish(Canvas& c) {
  Button(c, 0, 0, 19, 19, colour::kButton, 2);
  cairo_t* cr = c.cr();
  SetColour(cr, kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The bowl: half an ellipse, open towards the upper right.
  cairo_save(cr);
  cairo_translate(cr, 8, 9);
  cairo_rotate(cr, -kPi / 4);
  cairo_scale(cr, 1.0, 0.8);
  cairo_arc(cr, 0, 0, 6, 0, kPi);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The dish's opening seen at a slant, lighter than its back.
  cairo_scale(cr, 1.0, 0.35);
  cairo_arc(cr, 0, 0, 5.6, 0, 2 * kPi);
  SetColour(cr, {0.36, 0.37, 0.39});
  cairo_fill(cr);
  cairo_restore(cr);
  SetColour(cr, kInk);
  // Feed arm and feed.
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 8, 9);
  cairo_line_to(cr, 12.5, 4.5);
  cairo_stroke(cr);
  cairo_arc(cr, 13, 4, 1.3, 0, 2 * kPi);
  cairo_fill(cr);
  // Stand.
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, 6.5, 12.5);
  cairo_line_to(cr, 6.5, 15.5);
  cairo_move_to(cr, 4, 15.5);
  cairo_line_to(cr, 10, 15.5);
  cairo_stroke(cr);
}

}  // namespace

PictureList PanelPictures() {
  return {
      Background(120, SatelliteDish),
  };
}

}  // namespace art

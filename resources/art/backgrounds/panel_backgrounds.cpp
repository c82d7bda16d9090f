// Backgrounds of the panel toggles: bevelled grey buttons, each with its
// symbol in dark ink. The invisible toggle's picture is all pure black.
#include <cmath>

#include "resources/art/art_registry.h"
#include "resources/art/backgrounds/instrument_style.h"

namespace art {
namespace {

// Cairo counts angles in radians from the positive x axis, and as y grows downwards they turn
// clockwise: kPi * 0.5 points down and kPi * 1.5 points up.
constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kInk = {0.07, 0.07, 0.08};

// A 19-pixel button with the ink ready for its symbol.
cairo_t* ButtonWithInk(Canvas& c) {
  // A light face, so that the ink reads under the flood light too.
  Button(c, 0, 0, c.width(), c.height(), {0.70, 0.71, 0.72}, c.width() >= 19 ? 2 : 1.5);
  // Ink, round caps and round joins stay set on the context after the return, so a symbol only
  // adds its line width and path. A round cap lengthens an open line by half its width at each
  // end.
  cairo_t* cr = c.cr();
  SetColour(cr, kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  return cr;
}

void Letters(Canvas& c, const char* text, double size) {
  ButtonWithInk(c);
  TextStyle style;
  style.size = size;
  style.bold = true;
  style.colour = kInk;
  style.condensed = true;
  Text(c, text, c.width() / 2.0, c.height() / 2.0, style);
}

void NorthWest(Canvas& c) {
  ButtonWithInk(c);
  TextStyle style;
  style.size = 7;
  style.bold = true;
  style.colour = kInk;
  Text(c, "N", 6, 6.5, style);
  Text(c, "W", 12.5, 13, style);
}

void Handset(Canvas& c) {
  cairo_t* cr = ButtonWithInk(c);
  cairo_set_line_width(cr, 2.2);
  // The arc passes over the top at y = 7.5 and ends near (4.6, 10.5) and (14.4, 10.5), just above
  // the two blocks that follow.
  cairo_arc(cr, 9.5, 13, 5.5, kPi * 1.15, kPi * 1.85);
  cairo_stroke(cr);
  for (double x : {4.4, 14.6}) {
    RoundedRectPath(cr, x - 2, 11, 4, 4, 1);
    cairo_fill(cr);
  }
}

void TickMark(Canvas& c) {
  cairo_t* cr = ButtonWithInk(c);
  // Green replaces the ink here; it must come after ButtonWithInk, which sets kInk.
  SetColour(cr, {0.05, 0.30, 0.08});
  cairo_set_line_width(cr, 2.4);
  cairo_move_to(cr, 5, 10);
  cairo_line_to(cr, 8, 13.5);
  cairo_line_to(cr, 14, 5);
  cairo_stroke(cr);
}

void Star(Canvas& c) {
  cairo_t* cr = ButtonWithInk(c);
  const Point centre = {6, 6};
  // Sixteen points 22.5 degrees apart, in turn at radius 4.6 and 1.7, give eight tips 45 degrees
  // apart.
  for (int i = 0; i < 16; ++i) {
    const Point p = Polar(centre, 22.5 * i, i % 2 == 0 ? 4.6 : 1.7);
    if (i == 0) {
      cairo_move_to(cr, p.x, p.y);
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Cross(Canvas& c) {
  cairo_t* cr = ButtonWithInk(c);
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, 5.5, 5.5);
  cairo_line_to(cr, 13.5, 13.5);
  // The second move_to starts a new subpath, so one stroke draws both bars with no line joining
  // them.
  cairo_move_to(cr, 13.5, 5.5);
  cairo_line_to(cr, 5.5, 13.5);
  cairo_stroke(cr);
}

void ArrowDownRight(Canvas& c) {
  cairo_t* cr = ButtonWithInk(c);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 5, 5);
  cairo_line_to(cr, 12.5, 12.5);
  cairo_stroke(cr);
  // The shaft stops at 12.5, inside the head, so the filled triangle hides its round end.
  cairo_move_to(cr, 14.5, 14.5);
  cairo_line_to(cr, 8.5, 14);
  cairo_line_to(cr, 14, 8.5);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void RadioMast(Canvas& c) {
  cairo_t* cr = ButtonWithInk(c);
  cairo_set_line_width(cr, 1.3);
  cairo_move_to(cr, 6.5, 16);
  cairo_line_to(cr, 9.5, 7);
  cairo_line_to(cr, 12.5, 16);
  cairo_move_to(cr, 7.5, 13);
  cairo_line_to(cr, 11.5, 13);
  cairo_stroke(cr);
  cairo_arc(cr, 9.5, 6, 1.3, 0, 2 * kPi);
  cairo_fill(cr);
  // Waves either side of the top.
  cairo_set_line_width(cr, 1);
  // Without cairo_new_sub_path, cairo_arc would draw a straight line from the end of the previous
  // arc to the start of the next. The first arc of each pair faces left, the second right.
  for (double r : {3.2, 5.2}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 9.5, 6, r, kPi * 0.75, kPi * 1.25);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 9.5, 6, r, -kPi * 0.25, kPi * 0.25);
  }
  cairo_stroke(cr);
}

void AircraftFromAbove(Canvas& c) {
  cairo_t* cr = ButtonWithInk(c);
  // Fuselage, swept wings and tailplane, nose up.
  cairo_set_line_width(cr, 1.8);
  cairo_move_to(cr, 9.5, 3.5);
  cairo_line_to(cr, 9.5, 15.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 9.5, 7);
  cairo_line_to(cr, 15.5, 11.5);
  cairo_line_to(cr, 15.5, 12.5);
  cairo_line_to(cr, 9.5, 10.5);
  cairo_line_to(cr, 3.5, 12.5);
  cairo_line_to(cr, 3.5, 11.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, 9.5, 13.5);
  cairo_line_to(cr, 12.5, 15.5);
  cairo_line_to(cr, 6.5, 15.5);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

// Pairs each picture id with the function that paints it. A painter receives only the canvas, so
// lambdas supply the text and size for Letters.
PictureList PanelBackgrounds() {
  // The spec is changed before it is copied into the list; the other entries keep the bits that
  // Background gives them.
  PictureSpec kneeboard = Background(70, TickMark);
  kneeboard.bits = 24;
  return {
      kneeboard,
      Background(80, Star),
      Background(90, Handset),
      Background(100, NorthWest),
      Background(110, Cross),
      Background(130, [](Canvas& c) { Letters(c, "IFR", 8); }),
      Background(140, [](Canvas& c) { Letters(c, "VFR", 8); }),
      Background(150, ArrowDownRight),
      Background(160, RadioMast),
      Background(170, AircraftFromAbove),
      Background(180, [](Canvas&) {}),  // all pure black: nothing is drawn
  };
}

}  // namespace art

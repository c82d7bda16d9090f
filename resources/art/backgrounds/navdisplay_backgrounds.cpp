// Backgrounds of the navigation display and its NAV/GPS switch.
#include "resources/art/art_registry.h"
#include "resources/art/backgrounds/instrument_style.h"

namespace art {
namespace {

void NavigationDisplay(Canvas& c) {
  const Point centre = {194, 194};
  PanelPlate(c);
  CornerScrews(c, 10, 4);
  Bezel(c, centre, 142, 128);
  DialFace(c, centre, 128);
  // Fixed marks every 45 degrees round the card, the lubber triangle on top.
  const DialScale fixed = LinearScale(centre, 0, 1);
  Ticks(c, fixed, 45, 315, 45, {143, 153, 3});
  cairo_t* cr = c.cr();
  const Point tip = Polar(centre, 0, 142);
  cairo_move_to(cr, tip.x, tip.y);
  cairo_line_to(cr, tip.x - 7, tip.y - 12);
  cairo_line_to(cr, tip.x + 7, tip.y - 12);
  cairo_close_path(cr);
  SetColour(cr, colour::kMark);
  cairo_fill(cr);
  // Range window and the flag windows.
  Text(c, "RANGE N.M.", 57, 15, Legend(8));
  Window(c, 31, 26, 51, 19, 2);
  Text(c, "BEAM", 298, 12, Legend(8));
  Window(c, 284, 22, 29, 15, 2);
  Text(c, "GLIDE", 356, 64, Legend(7));
  Window(c, 349, 74, 15, 28, 2);
  // Glide-slope scale at the left: dots every 19 pixels about its centre.
  Window(c, 24, 146, 15, 93, 2);
  SetColour(cr, colour::kMark);
  for (int dot = -2; dot <= 2; ++dot) {
    const double y = 193 + 19.0 * dot;
    if (dot == 0) {
      cairo_rectangle(cr, 25, y - 1, 13, 2);
    } else {
      cairo_arc(cr, 31.5, y, 2.5, 0, 6.2832);
    }
    cairo_fill(cr);
  }
  // Source selector legends, knob sockets and their legends.
  Text(c, "CMP", 322, 268, Legend(8));
  Text(c, "ILS", 349, 260, Legend(8));
  Text(c, "TAC", 376, 268, Legend(8));
  LampSocket(c, {349, 302.5}, 28, {0.12, 0.12, 0.13});
  LampSocket(c, {32, 362}, 27, {0.12, 0.12, 0.13});
  LampSocket(c, {356, 361}, 27, {0.12, 0.12, 0.13});
  Text(c, "HDG", 32, 400, Legend(9));
  Text(c, "CRS", 356, 400, Legend(9));
  Text(c, "COMP/DG", 194, 400, Legend(9));
}

void NavGpsSwitch(Canvas& c) {
  Plate(c, 0, 0, 36, 82, 3);
  Text(c, "NAV", 18, 6, Legend(7));
  Text(c, "GPS", 18, 76, Legend(7));
  ToggleCollar(c, {18, 41}, 6.5);
}

}  // namespace

PictureList NavDisplayBackgrounds() {
  return {
      Picture(4130, 388, 427, NavigationDisplay),
      Picture(4370, 36, 82, NavGpsSwitch),
  };
}

}  // namespace art

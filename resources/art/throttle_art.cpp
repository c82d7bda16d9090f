// Pictures of the throttle quadrant and the shut-down gauge, drawn with the
// art toolkit (see README.md). A picture listed here replaces the first
// drawing of the same id and language in backgrounds/.
//
// Thrust_Levers: the left and right lever handles (3010, 3020), each a grip
// across its slot whose index line stands 35 pixels below the picture's top,
// level with the quadrant's tenth-of-travel marks; the AUTO-PILOT ENGAGE
// button unlit and lit (3030, 3031).
// Shut_Down: its 5 x 5 picture stays empty (the gauge is invisible).
#include <cmath>

#include "resources/art/art_registry.h"
#include "resources/art/toolkit/draw.h"

namespace art {
namespace {

constexpr double kGripIndexY = 35;  // the handle picture's top is the lever's y

// A throttle handle: a stem down the slot and a black grip across it with a
// white index line; `slot_x` is the slot's centre in the picture.
void LeverHandle(Canvas& c, double slot_x, const char* engine) {
  cairo_t* cr = c.cr();
  // The stem, seen through the slot below the grip.
  cairo_rectangle(cr, slot_x - 3.5, kGripIndexY, 7, 70 - kGripIndexY);
  SetColour(cr, colour::kMetalDark);
  cairo_fill(cr);
  // The grip.
  const double left = slot_x - 27, top = kGripIndexY - 13, width = 54, height = 26;
  RoundedRectPath(cr, left, top, width, height, 8);
  cairo_pattern_t* grip = cairo_pattern_create_linear(0, top, 0, top + height);
  cairo_pattern_add_color_stop_rgb(grip, 0, 0.30, 0.30, 0.32);
  cairo_pattern_add_color_stop_rgb(grip, 0.35, 0.12, 0.12, 0.13);
  cairo_pattern_add_color_stop_rgb(grip, 1, 0.05, 0.05, 0.055);
  cairo_set_source(cr, grip);
  cairo_fill(cr);
  cairo_pattern_destroy(grip);
  // Ribs either side of the index.
  SetColour(cr, {0.20, 0.20, 0.21});
  cairo_set_line_width(cr, 1);
  for (double dy : {-8.0, -5.0, 5.0, 8.0}) {
    cairo_move_to(cr, left + 6, kGripIndexY + dy + 0.5);
    cairo_line_to(cr, left + width - 6, kGripIndexY + dy + 0.5);
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, left + 2, kGripIndexY - 1, width - 4, 2);
  SetColour(cr, colour::kMark);
  cairo_fill(cr);
  Text(c, engine, slot_x, kGripIndexY - 8, Legend(6, colour::kLegendDim));
}

// The autopilot engage button, 28 x 28, in the quadrant's socket.
void EngageButton(Canvas& c, bool lit) {
  const Point centre = {14, 14};
  if (lit)
    Lamp(c, centre, 13, colour::kGreen);
  else
    LampSocket(c, centre, 13, {0.06, 0.16, 0.08});
}

}  // namespace

PictureList ThrottlePictures() {
  return {
      Background(60, [](Canvas&) {}),  // Shut_Down: nothing to see
      Picture(3010, 111, 70, [](Canvas& c) { LeverHandle(c, 41, "1"); }),
      Picture(3020, 115, 70, [](Canvas& c) { LeverHandle(c, 67, "2"); }),
      Picture(3030, 28, 28, [](Canvas& c) { EngageButton(c, false); }),
      Picture(3031, 28, 28, [](Canvas& c) { EngageButton(c, true); }),
  };
}

}  // namespace art

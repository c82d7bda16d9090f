// Pictures of the flight-control position indicators, undercarriage and
// hook, airbrake, battery and lighting switches, drawn with the art toolkit
// (see README.md): the flap discs and the bezels over them, the flap lever in
// its four notches, the trim needles and their bezels, the lamps, the hook
// handle up and down, the speed-brake lever edge-on and tilted, the standby,
// generator and battery toggles, and the landing lamp switch's three plates.
// Backgrounds come from backgrounds/systems_backgrounds.cpp; the pictures
// here are placed on the fixed points those backgrounds set (collars, slots,
// notches, lamp sockets).
#include <cmath>

#include "resources/art/art_registry.h"
#include "resources/art/toolkit/draw.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kInk = {0.04, 0.04, 0.045};  // visible black
constexpr Rgb kHookYellow = {0.96, 0.80, 0.12};

void Circle(cairo_t* cr, Point centre, double radius) {
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * kPi);
}

// ---- Flight-control indicators ---------------------------------------

// The indicator disc, 124 x 124, turned about its centre: drawn with its
// index pointing right (its needle has a table), the yellow half on the
// counter-clockwise side of the index, so the yellow fills the window
// clockwise from the top as the flaps go down. The disc is seen only
// through the ring-shaped window between the centre cover (radius 30) and
// the bezel (radius 47), so the yellow reads as an arc, not a half moon.
constexpr double kDiscRadius = 48;
constexpr double kDiscCover = 30;
void IndicatorDisc(Canvas& c) {
  cairo_t* cr = c.cr();
  const Point centre = {62, 62};
  Circle(cr, centre, kDiscRadius);
  SetColour(cr, {0.10, 0.10, 0.11});
  cairo_fill(cr);
  cairo_move_to(cr, centre.x + kDiscRadius, centre.y);
  cairo_arc_negative(cr, centre.x, centre.y, kDiscRadius, 0, -kPi);
  cairo_close_path(cr);
  SetColour(cr, {0.90, 0.76, 0.16});
  cairo_fill(cr);
  // The index along the edge of the yellow half.
  cairo_rectangle(cr, centre.x + kDiscCover - 2, centre.y - 1.5, kDiscRadius - kDiscCover + 2, 3);
  SetColour(cr, colour::kMark);
  cairo_fill(cr);
}

// Over a disc: the bezel ring of its window and the centre cover with a
// small cap on the disc's pivot.
void DiscBezel(Canvas& c, Point centre) {
  BezelOverlay(c, centre, kDiscRadius + 4, kDiscRadius - 1);
  DialFace(c, centre, kDiscCover, {0.06, 0.06, 0.065});
  cairo_t* cr = c.cr();
  Circle(cr, centre, kDiscCover);
  SetColour(cr, {0.16, 0.16, 0.17});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Circle(cr, centre, 5);
  SetColour(cr, colour::kBezel);
  cairo_fill(cr);
  Circle(cr, centre, 2.2);
  SetColour(cr, colour::kMetal);
  cairo_fill(cr);
}

// The flap lever, 90 x 94, over the plate at (39, 15): its grip in the
// notch (plate y = 25, 51, 77, 103, so 10, 36, 62, 88 here), across the slot
// at x = 45, with the index line reaching to the notch mark.
Painter FlapLever(int notch) {
  return [notch](Canvas& c) {
    cairo_t* cr = c.cr();
    const double y = 10 + 26.0 * notch;
    // The lever arm in the slot, from the top of the slot to the grip.
    cairo_rectangle(cr, 42, 0, 6, y);
    SetColour(cr, colour::kMetalDark);
    cairo_fill(cr);
    // The grip.
    cairo_pattern_t* grip = cairo_pattern_create_linear(0, y - 7, 0, y + 7);
    cairo_pattern_add_color_stop_rgb(grip, 0, 0.80, 0.81, 0.83);
    cairo_pattern_add_color_stop_rgb(grip, 1, 0.30, 0.31, 0.33);
    RoundedRectPath(cr, 18, y - 7, 36, 14, 4);
    cairo_set_source(cr, grip);
    cairo_fill(cr);
    cairo_pattern_destroy(grip);
    RoundedRectPath(cr, 18.5, y - 6.5, 35, 13, 4);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 54, y - 1, 34, 2);
    SetColour(cr, colour::kOrange);
    cairo_fill(cr);
  };
}

// Tailplane trim needle, 106 x 14, pivot (30, 7), pointing right.
void PitchTrimNeedle(Canvas& c) {
  Pointer(c,
          {.pivot = {30, 7}, .length = 74, .tail = 26, .width = 5, .hub_radius = 6, .arrow = true});
}

// Aileron trim: the aircraft seen from the front, 94 x 25, pivot (47, 8).
// At neutral trim its needle points left (the table's 0 is at the dial's
// left), turning the picture half a turn, so the fin is drawn downwards to
// stand up on the dial.
void AircraftFromFront(Canvas& c) {
  cairo_t* cr = c.cr();
  SetColour(cr, colour::kMark);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 3, 9);
  cairo_line_to(cr, 91, 9);
  cairo_stroke(cr);
  // Fin (down here, up on the dial) and the fuselage seen end-on.
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, 47, 8);
  cairo_line_to(cr, 47, 22);
  cairo_stroke(cr);
  Circle(cr, {47, 8}, 5.5);
  cairo_fill(cr);
  // Engines under the wings (above them on the dial).
  for (double x : {33.0, 61.0}) {
    Circle(cr, {x, 5.5}, 3);
    cairo_fill(cr);
  }
}

// Rudder trim: the aircraft seen from above, 90 x 76, pivot (45, 38). Its
// needle points straight up at neutral trim, turning the picture a quarter
// turn back, so the nose is drawn to the right.
void AircraftFromAbove(Canvas& c) {
  cairo_t* cr = c.cr();
  SetColour(cr, colour::kMark);
  // Fuselage.
  RoundedRectPath(cr, 6, 34.5, 80, 7, 3.5);
  cairo_fill(cr);
  // Swept wings.
  cairo_move_to(cr, 56, 35);
  cairo_line_to(cr, 38, 3);
  cairo_line_to(cr, 31, 3);
  cairo_line_to(cr, 40, 35);
  cairo_close_path(cr);
  cairo_move_to(cr, 56, 41);
  cairo_line_to(cr, 38, 73);
  cairo_line_to(cr, 31, 73);
  cairo_line_to(cr, 40, 41);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Tailplane.
  cairo_move_to(cr, 18, 35);
  cairo_line_to(cr, 8, 22);
  cairo_line_to(cr, 4, 22);
  cairo_line_to(cr, 8, 35);
  cairo_close_path(cr);
  cairo_move_to(cr, 18, 41);
  cairo_line_to(cr, 8, 54);
  cairo_line_to(cr, 4, 54);
  cairo_line_to(cr, 8, 41);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A bezel ring over a trim dial's face edge, with the cap on the pivot.
Painter TrimBezel(Point centre, double face_radius, double cap_radius) {
  return [=](Canvas& c) {
    BezelOverlay(c, centre, face_radius * 1.1, face_radius);
    cairo_t* cr = c.cr();
    Circle(cr, centre, cap_radius);
    SetColour(cr, colour::kBezel);
    cairo_fill(cr);
    Circle(cr, centre, cap_radius * 0.45);
    SetColour(cr, colour::kMetal);
    cairo_fill(cr);
  };
}

// ---- Lamps ------------------------------------------------------------

// A lit lamp filling its square picture.
Painter LitLamp(double size, Rgb colour) {
  return [=](Canvas& c) { Lamp(c, {size / 2, size / 2}, size / 2 - 0.5, colour); };
}

// ---- Undercarriage and hook -------------------------------------------

// The striped hook handle, 60 x 117, over the housing's slot (x 25 to 35,
// y 16 to 102): up at the UP mark, down at the DN mark, narrow enough to
// leave both legends (right of x 46) in view.
Painter HookHandle(bool down) {
  return [down](Canvas& c) {
    cairo_t* cr = c.cr();
    const double y = down ? 88 : 30;
    // The shank in the slot, from the pivot at the top of the slot.
    cairo_rectangle(cr, 27, 18, 6, y - 18);
    SetColour(cr, colour::kMetalDark);
    cairo_fill(cr);
    // The handle: yellow and black stripes.
    RoundedRectPath(cr, 14, y - 8, 32, 16, 3);
    SetColour(cr, kHookYellow);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    SetColour(cr, kInk);
    for (double x = 0; x < 60; x += 10) {
      cairo_move_to(cr, x, y + 8);
      cairo_line_to(cr, x + 5, y + 8);
      cairo_line_to(cr, x + 13, y - 8);
      cairo_line_to(cr, x + 8, y - 8);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRectPath(cr, 14.5, y - 7.5, 31, 15, 3);
    SetColour(cr, {0.35, 0.30, 0.05});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  };
}

// ---- Switches ---------------------------------------------------------

// The speed-brake lever, 78 x 55, over the plate's slot at x = 39 (plate y
// 35 to 90). Edge-on its grip is a bar across the slot; tilted it leans up
// towards IN or down towards OUT, its end face showing.
Painter SpeedBrakeLever(int tilt) {  // 0 edge-on, -1 up (IN), +1 down (OUT)
  return [tilt](Canvas& c) {
    cairo_t* cr = c.cr();
    const double y = 27.5 + 13.0 * tilt;
    if (tilt != 0) {
      // The shaft from the slot to the grip.
      cairo_rectangle(cr, 36, std::min(y, 27.5), 6, std::fabs(y - 27.5));
      SetColour(cr, colour::kMetalDark);
      cairo_fill(cr);
    }
    const double height = tilt == 0 ? 9 : 16;
    cairo_pattern_t* grip = cairo_pattern_create_linear(0, y - height / 2, 0, y + height / 2);
    const double light = tilt < 0 ? 0.88 : 0.70;
    cairo_pattern_add_color_stop_rgb(grip, 0, light, light, light + 0.02);
    cairo_pattern_add_color_stop_rgb(grip, 1, 0.28, 0.29, 0.31);
    RoundedRectPath(cr, 12, y - height / 2, 54, height, 3);
    cairo_set_source(cr, grip);
    cairo_fill(cr);
    cairo_pattern_destroy(grip);
    RoundedRectPath(cr, 12.5, y - height / 2 + 0.5, 53, height - 1, 3);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Ridges on the grip's face.
    SetColour(cr, {0.22, 0.23, 0.25});
    for (double x = 20; x < 60; x += 6) cairo_rectangle(cr, x, y - height / 2 + 2, 1.2, height - 4);
    cairo_fill(cr);
  };
}

// A toggle lever standing from its collar at `base`: up, down, or pointing
// out of the panel (the centre position of a three-way switch).
enum class Lean { Up, Down, Out };

void Toggle(Canvas& c, Point base, double length, double width, Lean lean) {
  if (lean == Lean::Out) {
    // Seen end-on: the bat end over the collar.
    cairo_t* cr = c.cr();
    Circle(cr, base, width * 0.9);
    SetColour(cr, colour::kMetal);
    cairo_fill(cr);
    Circle(cr, {base.x - width * 0.25, base.y - width * 0.25}, width * 0.35);
    SetColour(cr, colour::kMetalLight);
    cairo_fill(cr);
    return;
  }
  ToggleLever(c, base, length, lean == Lean::Up ? 0 : 180, width);
}

// The AIRBRAKE STANDBY toggle, 72 x 79, collar at (36, 40) (the panel's
// (150, 80)): 0 OFF (centre), 1 IN (up), 2 OUT (down).
Painter StandbyToggle(Lean lean) {
  return [lean](Canvas& c) {
    ToggleCollar(c, {36, 40}, 11);
    Toggle(c, {36, 40}, 30, 11, lean);
  };
}

// The small generator and battery toggles, 64 x 74, collar at (32, 37):
// 0 off (down), 1 on (up).
Painter SmallToggle(bool on) {
  return [on](Canvas& c) {
    ToggleCollar(c, {32, 37}, 9);
    Toggle(c, {32, 37}, 26, 9, on ? Lean::Up : Lean::Down);
  };
}

// The landing lamp switch plate, 76 x 136, with its lever: OFF (down, also
// the gauge's background), TAXI (centre, never shown), LAND (up).
Painter LandingLampPlate(Lean lean) {
  return [lean](Canvas& c) {
    Plate(c, 0, 0, 76, 136, 4);
    Text(c, "LANDING", 38, 8, Legend(8));
    Text(c, "LAMP", 38, 18, Legend(8));
    Text(c, "LAND", 38, 38, Legend(8));
    Text(c, "TAXI", 62, 80, Legend(7));
    Text(c, "OFF", 38, 126, Legend(8));
    ToggleCollar(c, {38, 80}, 9);
    Toggle(c, {38, 80}, 30, 9, lean);
  };
}

PictureSpec Named(const char* name, int width, int height, Painter paint) {
  PictureSpec picture = Picture(0, width, height, std::move(paint));
  picture.name = name;
  return picture;
}

}  // namespace

PictureList AirframePictures() {
  return {
      // Flap, droop and tail-flap discs and their bezels.
      Picture(2350, 124, 124, IndicatorDisc),
      Picture(2340, 150, 150, [](Canvas& c) { DiscBezel(c, {75, 75}); }),
      Picture(2370, 300, 150,
              [](Canvas& c) {
                DiscBezel(c, {75, 75});
                DiscBezel(c, {225, 75});
              }),
      // Flap lever, notches 0 (up) to 3 (45).
      Picture(4030, 90, 94, FlapLever(0)),
      Picture(4031, 90, 94, FlapLever(1)),
      Picture(4032, 90, 94, FlapLever(2)),
      Picture(4033, 90, 94, FlapLever(3)),
      // Trim needles and bezels.
      Picture(2450, 106, 14, PitchTrimNeedle),
      Picture(2460, 200, 200, TrimBezel({100, 100}, 88, 9)),
      Picture(2390, 94, 25, AircraftFromFront),
      Picture(2400, 150, 150, TrimBezel({75, 75}, 64, 0)),
      Picture(2420, 90, 76, AircraftFromAbove),
      Picture(2430, 150, 150, TrimBezel({75, 75}, 64, 0)),
      // Lamps, lit (a dark lamp is the housing's socket).
      Picture(4100, 17, 17, LitLamp(17, colour::kAmber)),
      Picture(4101, 17, 17, LitLamp(17, colour::kYellow)),
      Picture(2090, 16, 16, LitLamp(16, colour::kGreen)),
      Picture(2091, 16, 16, LitLamp(16, colour::kRed)),
      Picture(3380, 12, 12, LitLamp(12, colour::kGreen)),
      Picture(3390, 12, 12, LitLamp(12, colour::kRed)),
      Picture(4120, 15, 15, LitLamp(15, colour::kGreen)),
      // Hook handle up and down.
      Picture(4080, 60, 117, HookHandle(false)),
      Picture(4081, 60, 117, HookHandle(true)),
      // Speed-brake lever edge-on, tilted up (IN) and down (OUT).
      Picture(4010, 78, 55, SpeedBrakeLever(0)),
      Named("BMP_CLOSE_SPOILERS_LEVER", 78, 55, SpeedBrakeLever(-1)),
      Named("BMP_OPEN_SPOILERS_LEVER", 78, 55, SpeedBrakeLever(1)),
      // Airbrake standby toggle OFF, IN, OUT; generator and battery toggles.
      Picture(4050, 72, 79, StandbyToggle(Lean::Out)),
      Picture(4051, 72, 79, StandbyToggle(Lean::Up)),
      Picture(4052, 72, 79, StandbyToggle(Lean::Down)),
      Picture(4060, 64, 74, SmallToggle(false)),
      Picture(4061, 64, 74, SmallToggle(true)),
      // Landing lamp switch: OFF (the background), TAXI, LAND.
      Background(490, LandingLampPlate(Lean::Down)),
      Picture(491, 76, 136, LandingLampPlate(Lean::Out)),
      Picture(492, 76, 136, LandingLampPlate(Lean::Up)),
  };
}

}  // namespace art

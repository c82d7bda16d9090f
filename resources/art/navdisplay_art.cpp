// Pictures of the navigation display and its NAV/GPS switch: the face and
// the bezel drawn over the moving parts (one painter, the bezel with its
// windows cut open), the compass card, the pointers, the ILS course arrow
// and deviation bar, the three range-ring pictures at 19, 10 and 1.2 pixels
// per nautical mile, the flags, the glide-slope pointer and cover, the
// source selector in its three positions, the HDG and CRS knobs and the
// NAV/GPS lever.
//
// The display centre is (194, 194). Pointers with a calibration table (the
// selected-heading bug, the ADF pointer, the station arrow and the bearing
// line) point right from their pivot; the others point up. Sprite windows
// (the pictures numbered one above their sprite) are the circular opening
// the sprite shows through, placed at (66, 66) for the card and (98, 98)
// for the rest.
#include <cmath>
#include <string>

#include "resources/art/art_registry.h"
#include "resources/art/toolkit/draw.h"

namespace art {
namespace {

constexpr Point kCentre = {194, 194};
constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kCourseYellow = {0.98, 0.80, 0.14};
constexpr Rgb kBugOrange = {0.98, 0.50, 0.12};
constexpr Rgb kTacGreen = {0.30, 0.88, 0.42};

// The windows of the face, which the bezel leaves open.
struct Opening {
  double x, y, w, h;
};
constexpr Opening kRangeWindow = {31, 26, 51, 19};
constexpr Opening kBeamWindow = {284, 22, 29, 15};
constexpr Opening kGlideWindow = {349, 74, 15, 28};
constexpr Opening kGlideScale = {24, 146, 15, 93};
constexpr double kDialRadius = 128;

void FaceWindow(Canvas& c, const Opening& window) {
  Window(c, window.x, window.y, window.w, window.h, 2);
}

// The face: panel, bezel ring round the dial, the fixed marks and lubber
// triangle, the range, flag and glide-scale windows, and the legends.
void NavFace(Canvas& c) {
  PanelPlate(c, colour::kCase);
  CornerScrews(c, 10, 4);
  Bezel(c, kCentre, 142, kDialRadius);
  DialFace(c, kCentre, kDialRadius);
  const DialScale fixed = LinearScale(kCentre, 0, 1);
  Ticks(c, fixed, 45, 315, 45, {143, 153, 3});
  cairo_t* cr = c.cr();
  const Point tip = Polar(kCentre, 0, 142);
  FillTriangle(c, tip, {tip.x - 7, tip.y - 12}, {tip.x + 7, tip.y - 12}, colour::kMark);

  Text(c, "RANGE N.M.", 57, 15, Legend(8));
  FaceWindow(c, kRangeWindow);
  Text(c, "BEAM", 298, 12, Legend(8));
  FaceWindow(c, kBeamWindow);
  Text(c, "GLIDE", 356, 64, Legend(7));
  FaceWindow(c, kGlideWindow);
  // Glide-slope scale: a dot every 19 pixels (half a unit) about its centre.
  FaceWindow(c, kGlideScale);
  SetColour(cr, colour::kMark);
  for (int dot = -2; dot <= 2; ++dot) {
    const double y = 193 + 19.0 * dot;
    if (dot == 0)
      cairo_rectangle(cr, 25, y - 1, 13, 2);
    else
      cairo_arc(cr, 31.5, y, 2.5, 0, 2 * kPi);
    cairo_fill(cr);
  }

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

void Open(Canvas& c, const Opening& window) {
  ClearRect(c, window.x, window.y, window.w, window.h);
}

// The bezel, drawn over the card, pointers, rings, flags and glide pointer:
// the face again with the dial and every window cut open.
void NavBezel(Canvas& c) {
  NavFace(c);
  ClearCircle(c, kCentre, kDialRadius);
  for (const Opening& window : {kRangeWindow, kBeamWindow, kGlideWindow, kGlideScale})
    Open(c, window);
}

// A sprite's circular window of radius `radius` in a square picture.
void CircularWindow(Canvas& c, double radius) {
  cairo_t* cr = c.cr();
  cairo_arc(cr, c.width() / 2.0, c.height() / 2.0, radius, 0, 2 * kPi);
  SetColour(cr, colour::kMark);
  cairo_fill(cr);
}

// Compass card: marks every 5 degrees, longer every 10, headings every 30
// degrees standing along the radius so that they read upright at the top.
void CompassCard(Canvas& c) {
  const Point centre = {128, 128};
  const DialScale card = LinearScale(centre, 0, 1);
  Ticks(c, card, 0, 355, 10, {111, 126, 2.2});
  Ticks(c, card, 5, 355, 10, {118, 126, 1.4});
  static const char* const kHeadings[] = {"N", "3",  "6",  "E", "12", "15",
                                          "S", "21", "24", "W", "30", "33"};
  cairo_t* cr = c.cr();
  for (int i = 0; i < 12; ++i) {
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, i * 30 * kPi / 180);
    cairo_translate(cr, -centre.x, -centre.y);
    Text(c, kHeadings[i], centre.x, centre.y - 96, Legend(i % 3 == 0 ? 17 : 14, colour::kMark));
    cairo_restore(cr);
  }
}

// Selected-heading bug at the end of its pointer, notched, pointing outwards.
void HeadingBug(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 178, 0.5);
  cairo_line_to(cr, 191.5, 0.5);
  cairo_line_to(cr, 191.5, 15.5);
  cairo_line_to(cr, 178, 15.5);
  cairo_line_to(cr, 184, 8);
  cairo_close_path(cr);
  SetColour(cr, kBugOrange);
  cairo_fill(cr);
}

// ADF pointer: a blue needle across the dial, its head at the right.
void AdfPointer(Canvas& c) {
  Pointer(c, {.pivot = {96, 5},
              .length = 92,
              .tail = 92,
              .width = 3,
              .colour = colour::kBlue,
              .aim = PointerAim::Right,
              .hub_radius = 4,
              .arrow = true});
}

// Course arrow: head and tail of the course pointer, the gap between them
// for the deviation bar, and the deviation dots across (60 pixels a unit).
void CourseArrow(Canvas& c) {
  cairo_t* cr = c.cr();
  SetColour(cr, kCourseYellow);
  cairo_move_to(cr, 96, 4);
  cairo_line_to(cr, 105, 24);
  cairo_line_to(cr, 99, 24);
  cairo_line_to(cr, 99, 58);
  cairo_line_to(cr, 93, 58);
  cairo_line_to(cr, 93, 24);
  cairo_line_to(cr, 87, 24);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, 93, 134, 6, 54);
  cairo_fill(cr);
  SetColour(cr, colour::kMark);
  for (int dot : {-2, -1, 1, 2}) {
    cairo_arc(cr, 96 + 30.0 * dot, 96, 3, 0, 2 * kPi);
    cairo_stroke(cr);
  }
}

// Deviation bar: the middle of the course pointer, moved sideways by the deviation.
void DeviationBar(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 93, 62, 6, 68);
  SetColour(cr, kCourseYellow);
  cairo_fill(cr);
}

// TO/FROM pointer: a white triangle near the centre, pointing up.
void ToFromPointer(Canvas& c) { FillTriangle(c, {12, 2}, {21, 18}, {3, 18}, colour::kMark); }

// Range rings round the station at the picture's centre, `pixels_per_nm`
// apart in miles: a ring every `step_nm` from `first_nm` to `last_nm`, every
// `strong_every` ring drawn heavier.
void RangeRings(Canvas& c, double pixels_per_nm, int first_nm, int last_nm, int step_nm,
                int strong_every) {
  cairo_t* cr = c.cr();
  const double mid = c.width() / 2.0;
  SetColour(cr, kTacGreen);
  for (int nm = first_nm, n = 1; nm <= last_nm; nm += step_nm, ++n) {
    cairo_arc(cr, mid, mid, nm * pixels_per_nm, 0, 2 * kPi);
    cairo_set_line_width(cr, n % strong_every == 0 ? 2.4 : 1.3);
    cairo_stroke(cr);
  }
  cairo_arc(cr, mid, mid, 3.5, 0, 2 * kPi);
  cairo_fill(cr);
}

// Station arrow: at the rim, pointing at a station beyond the rings.
void StationArrow(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 95.5, 6);
  cairo_line_to(cr, 76, 0.5);
  cairo_line_to(cr, 80, 6);
  cairo_line_to(cr, 76, 11.5);
  cairo_close_path(cr);
  SetColour(cr, kTacGreen);
  cairo_fill(cr);
}

// Bearing line: across the dial through the centre.
void BearingLine(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 200, 2);
  SetColour(cr, kTacGreen);
  cairo_fill(cr);
}

// A red warning flag with white stripes, or with a white letter.
void StripedFlag(Canvas& c) {
  Stripes(c, 0, 0, c.width(), c.height(), colour::kRed, colour::kMark, 4);
}

void LetterFlag(Canvas& c, const char* letter) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  SetColour(cr, colour::kRed);
  cairo_fill(cr);
  Text(c, letter, c.width() / 2.0, c.height() / 2.0, Legend(12, colour::kMark));
}

// Glide-slope pointer: a triangle pointing right, onto the scale's dots.
void GlidePointer(Canvas& c) { FillTriangle(c, {11.5, 5}, {0.5, 0.5}, {0.5, 9.5}, kCourseYellow); }

// Glide-scale cover: a plain shutter over the scale outside ILS mode.
void GlideScaleCover(Canvas& c) { Plate(c, 0, 0, c.width(), c.height(), 2, colour::kPanelDark); }

// Source selector: a bar knob pointing at CMP, ILS or TAC.
void SourceSelector(Canvas& c, double pointing_deg) {
  const Point centre = {29, 29.5};
  Knob(c, centre, 23, {.ridges = 30, .index_line = false});
  cairo_t* cr = c.cr();
  const Point back = Polar(centre, pointing_deg + 180, 12);
  const Point front = Polar(centre, pointing_deg, 21);
  cairo_move_to(cr, back.x, back.y);
  cairo_line_to(cr, front.x, front.y);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 7);
  SetColour(cr, colour::kBezel);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColour(cr, colour::kMark);
  cairo_stroke(cr);
  // A white dot at the pointing end.
  const Point dot = Polar(centre, pointing_deg, 17);
  cairo_arc(cr, dot.x, dot.y, 2.6, 0, 2 * kPi);
  cairo_fill(cr);
}

// HDG and CRS knobs: turned by their value, so their index points up.
void SettingKnob(Canvas& c) { Knob(c, {25, 25}, 23, {.ridges = 26}); }

// NAV/GPS lever: up for NAV, down for GPS.
void NavGpsLever(Canvas& c, double lean_deg) {
  ToggleCollar(c, {18, 41}, 6.5);
  ToggleLever(c, {18, 41}, 27, lean_deg, 7);
}

}  // namespace

PictureList NavDisplayPictures() {
  return {
      Background(4130, NavFace),
      Picture(4140, 15, 93, GlideScaleCover),
      Picture(4150, 12, 10, GlidePointer),
      Picture(4160, 15, 28, [](Canvas& c) { LetterFlag(c, "G"); }),
      Picture(4170, 58, 59, [](Canvas& c) { SourceSelector(c, -38); }),
      Picture(4171, 58, 59, [](Canvas& c) { SourceSelector(c, 0); }),
      Picture(4172, 58, 59, [](Canvas& c) { SourceSelector(c, 38); }),
      Picture(4180, 29, 15, [](Canvas& c) { LetterFlag(c, "B"); }),
      Picture(4190, 53, 15, StripedFlag),
      Picture(4200, 50, 50, SettingKnob),
      Picture(4210, 50, 50, SettingKnob),
      Picture(4220, 256, 256, CompassCard),
      Picture(4221, 256, 256, [](Canvas& c) { CircularWindow(c, 128); }),
      Picture(4230, 192, 192, CourseArrow),
      Picture(4240, 192, 192, DeviationBar),
      Picture(4241, 192, 192, [](Canvas& c) { CircularWindow(c, 96); }),
      Picture(4250, 24, 36, ToFromPointer),
      Picture(4260, 192, 16, HeadingBug),
      Picture(4270, 192, 10, AdfPointer),
      Picture(4280, 388, 427, NavBezel),
      Picture(4300, 200, 2, BearingLine),
      Picture(4310, 434, 434, [](Canvas& c) { RangeRings(c, 1.2, 20, 180, 20, 5); }),
      Picture(4311, 192, 192, [](Canvas& c) { CircularWindow(c, 96); }),
      Picture(4320, 402, 402, [](Canvas& c) { RangeRings(c, 10, 2, 20, 2, 5); }),
      Picture(4321, 192, 192, [](Canvas& c) { CircularWindow(c, 96); }),
      Picture(4330, 388, 388, [](Canvas& c) { RangeRings(c, 19, 1, 10, 1, 5); }),
      Picture(4331, 192, 192, [](Canvas& c) { CircularWindow(c, 96); }),
      Picture(4340, 96, 12, StationArrow),
      Picture(4380, 36, 82, [](Canvas& c) { NavGpsLever(c, 0); }),
      Picture(4381, 36, 82, [](Canvas& c) { NavGpsLever(c, 180); }),
  };
}

}  // namespace art

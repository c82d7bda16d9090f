// Pictures of the autopilot instruments, drawn with the art toolkit (see
// README.md). A picture listed here replaces the first drawing of the same
// id and language in backgrounds/.
//
// Autopilot_Selector: face 3470 and the knob 3480..3483 in its four
//   positions, both placed from one scale of the four marks.
// Autopilot_Heading: the toggle lever 4430..4432 (centred, pushed down,
//   pushed up) for the HEADING and HEIGHT TRIM switches.
// Autopilot_Light_Switch: the lamp faces OFF, RDY and ENG (4440..4442).
// AP_Tester: the small green lamps 7010 (LOC) and 7020 (FS).
#include <cmath>
#include <string>

#include "resources/art/art_registry.h"
#include "resources/art/toolkit/draw.h"

namespace art {
namespace {

// The selector: the knob's centre on the face (the icon stands at (14, 34)
// and is 114 x 112) and the four marks, a little over a tenth of a turn apart.
constexpr Point kSelectorPivot = {71, 90};
constexpr Point kKnobCentre = {57, 56};  // the same point in the knob picture
constexpr double kOffDirectionDeg = 307.5;
constexpr double kDegPerMark = 35;

DialScale SelectorMarks(Point pivot) { return LinearScale(pivot, kOffDirectionDeg, kDegPerMark); }

void SelectorFace(Canvas& c) {
  Plate(c, 0, 0, 155, 182, 5);
  CornerScrews(c, 7, 3);
  LampSocket(c, kSelectorPivot, 50, {0.12, 0.12, 0.13});
  const DialScale marks = SelectorMarks(kSelectorPivot);
  Ticks(c, marks, 0, 3, 1, {52, 60, 2.5});
  Numerals(c, marks, {{0, "OFF"}, {1, "MACH"}, {2, "BARO"}, {3, "RADIO"}}, 68, Legend(9));
  // HEIGHT over the two height-holding marks.
  ScaleArc(c, marks, 1.6, 3.4, 82, 1.5, colour::kLegend);
  const Point height = marks.At(2.5, 90);
  Text(c, "HEIGHT", height.x + 6, height.y, Legend(8));
  Text(c, "AUTOPILOT", 77.5, 168, Legend(11));
}

// The selector knob: a ridged skirt with a bar across it, the bar's white
// end pointing at the mark of `position`.
void SelectorKnob(Canvas& c, int position) {
  Knob(c, kKnobCentre, 42, {.ridges = 36, .index_line = false});
  const double direction_deg = SelectorMarks(kKnobCentre).DirectionOf(position);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, kKnobCentre.x, kKnobCentre.y);
  cairo_rotate(cr, direction_deg * M_PI / 180);
  // The bar, pointing up before the turn.
  RoundedRectPath(cr, -9, -44, 18, 88, 7);
  cairo_pattern_t* bar = cairo_pattern_create_linear(-9, 0, 9, 0);
  cairo_pattern_add_color_stop_rgb(bar, 0, 0.10, 0.10, 0.11);
  cairo_pattern_add_color_stop_rgb(bar, 0.45, 0.30, 0.30, 0.32);
  cairo_pattern_add_color_stop_rgb(bar, 1, 0.07, 0.07, 0.08);
  cairo_set_source(cr, bar);
  cairo_fill(cr);
  cairo_pattern_destroy(bar);
  cairo_move_to(cr, 0, -40);
  cairo_line_to(cr, 0, -14);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, colour::kMark);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The toggle lever of the heading panel, 29 x 79, standing in its collar at
// the picture's centre: 0 seen end-on (centred), 1 pushed down, 2 pushed up.
constexpr Point kLeverBase = {14.5, 39.5};
void ToggleLeverPicture(Canvas& c, int picture) {
  if (picture == 0) {
    cairo_t* cr = c.cr();
    cairo_arc(cr, kLeverBase.x, kLeverBase.y, 6.5, 0, 2 * M_PI);
    SetColour(cr, colour::kMetal);
    cairo_fill(cr);
    cairo_arc(cr, kLeverBase.x - 1.5, kLeverBase.y - 1.5, 3, 0, 2 * M_PI);
    SetColour(cr, colour::kMetalLight);
    cairo_fill(cr);
    return;
  }
  ToggleLever(c, kLeverBase, 31, picture == 1 ? 180 : 0, 9);
}

// The engage lamp faces: OFF unlit, RDY in amber, ENG lit green.
void LampFace(Canvas& c, int face) {
  switch (face) {
    case 0:
      LampButton(c, 0, 0, 81, 81, "OFF", colour::kLegendDim);
      break;
    case 1:
      LampButton(c, 0, 0, 81, 81, "RDY", colour::kAmber, {0.10, 0.08, 0.05});
      break;
    default:
      LampButton(c, 0, 0, 81, 81, "ENG", {0.70, 1.00, 0.72}, {0.07, 0.30, 0.10});
      break;
  }
}

// A small square green lamp of the test page, 8 x 8.
void PageLamp(Canvas& c, Rgb lens) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 8, 8);
  SetColour(cr, lens);
  cairo_fill(cr);
  cairo_rectangle(cr, 2, 2, 4, 4);
  SetColour(cr, {0.75, 1.00, 0.78});
  cairo_fill(cr);
}

}  // namespace

PictureList AutopilotPictures() {
  PictureList pictures = {Background(3470, SelectorFace)};
  for (int position = 0; position < 4; ++position)
    pictures.push_back(
        Picture(3480 + position, 114, 112, [position](Canvas& c) { SelectorKnob(c, position); }));
  for (int picture = 0; picture < 3; ++picture)
    pictures.push_back(
        Picture(4430 + picture, 29, 79, [picture](Canvas& c) { ToggleLeverPicture(c, picture); }));
  for (int face = 0; face < 3; ++face)
    pictures.push_back(Picture(4440 + face, 81, 81, [face](Canvas& c) { LampFace(c, face); }));
  pictures.push_back(Picture(7010, 8, 8, [](Canvas& c) { PageLamp(c, {0.15, 0.85, 0.25}); }));
  pictures.push_back(Picture(7020, 8, 8, [](Canvas& c) { PageLamp(c, {0.15, 0.95, 0.25}); }));
  return pictures;
}

}  // namespace art

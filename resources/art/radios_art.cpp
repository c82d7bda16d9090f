// Pictures of the radios: the COM and NAV panels' drums, knobs, switch and
// lamp; the ADF's drums, concentric knob, mode selector, TONE switch and
// lamp; the transponder's code drums, toggle lever, lamp and IDENT button;
// the radio altimeters' pointers, DH marker and knob, OFF flag and cover
// rings; the limit lamps. The panel faces and dials are the first drawings
// in backgrounds/radios_backgrounds.cpp (the dials' marks are placed from
// the needles' own tables there).
//
// Every COM/NAV and ADF drum moves 25 pixels per digit, the transponder's
// 17; knobs and pointers with a calibration table point right, the DH knob
// (no table) points up. Pure black is left where nothing is to show.
#include <cmath>
#include <string>
#include <vector>

#include "resources/art/art_registry.h"
#include "resources/art/toolkit/draw.h"

namespace art {
namespace {

constexpr double kCell = 25;  // drum cell height
constexpr Rgb kDrum = {0.07, 0.07, 0.07};

TextStyle DrumDigits() {
  TextStyle style;
  style.size = 15;
  style.bold = true;
  style.colour = colour::kMark;
  return style;
}

// Digits 0..count-1, one per cell (the tens drums: 0 to 3 on COM, 0 and 1 on NAV).
std::vector<std::string> FirstDigits(int count) {
  std::vector<std::string> cells;
  for (int digit = 0; digit < count; ++digit) cells.push_back(std::to_string(digit));
  return cells;
}

void DigitStrip(Canvas& c) { DrumStrip(c, DigitCells(), kCell, DrumDigits(), kDrum); }

// The COM hundredths drum shows the last two digits of the 25 kHz channel
// for the hundredths digit 0, 2, 5 or 7 of the frequency word; the cells
// between are dashes, seen only while the drum rolls.
void ChannelStrip(Canvas& c) {
  TextStyle pair = DrumDigits();
  pair.size = 10;
  DrumStrip(c, {"00", "-", "25", "-", "-", "50", "-", "75", "-", "-", "00"}, kCell, pair, kDrum);
}

// A drum window: the whole 13 x 25 opening shows the strip.
void DrumWindow(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  SetColour(cr, colour::kMark);
  cairo_fill(cr);
}

void HundredsDigit(Canvas& c) { DrumStrip(c, {"1"}, kCell, DrumDigits(), kDrum); }

// A tuning knob with its index line pointing right (a table needle),
// centred in its picture.
void TuningKnob(Canvas& c, int ridges, double radius) {
  const Point centre = {c.width() / 2.0, c.height() / 2.0};
  Knob(c, centre, radius, {.ridges = ridges, .index_line = false});
  cairo_t* cr = c.cr();
  cairo_move_to(cr, centre.x + radius * 0.25, centre.y);
  cairo_line_to(cr, centre.x + radius * 0.78, centre.y);
  cairo_set_line_width(cr, 2.2);
  SetColour(cr, colour::kMark);
  cairo_stroke(cr);
}

// The power switch: a slide in a slot under the OFF and ON legends, its
// thumb at `thumb_x`.
void PowerSlide(Canvas& c, double slot_from, double slot_to, double thumb_x) {
  cairo_t* cr = c.cr();
  const double h = c.height();
  RoundedRectPath(cr, slot_from, h * 0.3, slot_to - slot_from, h * 0.4, h * 0.2);
  SetColour(cr, {0.04, 0.04, 0.045});
  cairo_fill(cr);
  const double thumb_w = h < 9 ? 9 : 11;
  cairo_pattern_t* metal = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(metal, 0, colour::kMetalLight.r, colour::kMetalLight.g,
                                   colour::kMetalLight.b);
  cairo_pattern_add_color_stop_rgb(metal, 1, colour::kMetalDark.r, colour::kMetalDark.g,
                                   colour::kMetalDark.b);
  RoundedRectPath(cr, thumb_x - thumb_w / 2, 0.5, thumb_w, h - 1, 1.5);
  cairo_set_source(cr, metal);
  cairo_fill(cr);
  cairo_pattern_destroy(metal);
  cairo_move_to(cr, thumb_x, 1.5);
  cairo_line_to(cr, thumb_x, h - 1.5);
  cairo_set_line_width(cr, 1);
  SetColour(cr, colour::kFace);
  cairo_stroke(cr);
}

void PowerLamp(Canvas& c) { Lamp(c, {6.5, 6.5}, 6.4, colour::kYellow); }

// ---- ADF ----------------------------------------------------------------

constexpr double kPi = 3.14159265358979323846;

void SmallLamp(Canvas& c) { Lamp(c, {6, 6}, 5.9, colour::kYellow); }

void FillAll(Canvas& c, Rgb paint) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  SetColour(cr, paint);
  cairo_fill(cr);
}

// The decimal point between the units and the tenths drums.
void DecimalPoint(Canvas& c) {
  FillAll(c, kDrum);
  cairo_t* cr = c.cr();
  cairo_arc(cr, 2.5, 19, 1.4, 0, 2 * kPi);
  SetColour(cr, colour::kMark);
  cairo_fill(cr);
}

// The mode selector: a pointer knob turned to OFF (up-left) or ADF
// (up-right), towards the legends on the face.
void ModeSelector(Canvas& c, double pointer_deg) {
  const Point centre = {27, 27};
  Knob(c, centre, 19, {.ridges = 18, .index_line = false});
  cairo_t* cr = c.cr();
  const Point tip = Polar(centre, pointer_deg, 25);
  const Point left = Polar(centre, pointer_deg - 90, 4.5);
  const Point right = Polar(centre, pointer_deg + 90, 4.5);
  cairo_move_to(cr, left.x, left.y);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_line_to(cr, right.x, right.y);
  cairo_close_path(cr);
  SetColour(cr, colour::kMetalLight);
  cairo_fill(cr);
  const Point inner = Polar(centre, pointer_deg, 8);
  cairo_move_to(cr, inner.x, inner.y);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, {0.08, 0.08, 0.08});
  cairo_stroke(cr);
}

// ---- Transponder ----------------------------------------------------------

TextStyle CodeDigits() {
  TextStyle style;
  style.size = 11;
  style.bold = true;
  style.condensed = true;
  style.colour = colour::kMark;
  return style;
}

// The power toggle: a lever from the collar on the face (at 14, 34 in the
// picture), up at ON, down at OFF.
void PowerLever(Canvas& c, bool on) {
  ToggleLever(c, {14, 34}, 30, on ? 0 : 180, 8);
  ToggleCollar(c, {14, 34}, 6);
}

// IDENT: a square push button, raised or pressed.
void IdentButton(Canvas& c, bool pressed) {
  Button(c, 1, 1, 24, 30, pressed ? Rgb{0.42, 0.43, 0.44} : colour::kButton, pressed ? 1 : 2.5);
  Text(c, "ID", 13, 16, Legend(8, {0.08, 0.08, 0.08}));
}

// ---- Radio altimeters -----------------------------------------------------

// The ring over the pointers, matching the dial's bezel (face radius 132),
// with the cap on the pointers' pivot; the face inside stays clear.
void CoverRing(Canvas& c, Point hub) {
  Bezel(c, {150, 150}, 145.2, 132);
  HubCap(c, hub, 9);
}

// The DH marker: a red triangle at the face's edge, pointing at the scale,
// at the end of a clear bar from the pivot.
void DhMarker(Canvas& c) {
  FillTriangle(c, {131, 1.5}, {131, 16.5}, {118, 9}, colour::kRed);
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 131, 1.5);
  cairo_line_to(cr, 118, 9);
  cairo_line_to(cr, 131, 16.5);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, {0.06, 0.06, 0.06});
  cairo_stroke(cr);
}

// The OFF flag: red and white stripes with the word on a dark band.
void OffFlag(Canvas& c) {
  Stripes(c, 0, 0, 45, 18, colour::kRed, colour::kMark, 7);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 9, 3, 27, 12);
  SetColour(cr, {0.06, 0.06, 0.06});
  cairo_fill(cr);
  Text(c, "OFF", 22.5, 9, Legend(9, colour::kMark));
}

void LimitLamp(Canvas& c, Rgb colour) { Lamp(c, {9.5, 9.5}, 9.2, colour); }

}  // namespace

PictureList RadiosPictures() {
  return {
      // COM panels.
      Picture(3180, 50, 50, [](Canvas& c) { TuningKnob(c, 28, 24); }),
      Picture(3190, 50, 50, [](Canvas& c) { TuningKnob(c, 20, 21); }),
      Picture(3200, 13, 275, DigitStrip),
      Picture(3201, 13, 25, DrumWindow),
      Picture(3210, 13, 100,
              [](Canvas& c) { DrumStrip(c, FirstDigits(4), kCell, DrumDigits(), kDrum); }),
      Picture(3211, 13, 25, DrumWindow),
      Picture(3220, 13, 25, HundredsDigit),
      Picture(3230, 13, 275, ChannelStrip),
      Picture(3231, 13, 25, DrumWindow),
      Picture(3240, 39, 11, [](Canvas& c) { PowerSlide(c, 3, 36, 9); }),
      Picture(3241, 39, 11, [](Canvas& c) { PowerSlide(c, 3, 36, 30); }),
      Picture(3250, 13, 13, PowerLamp),
      // NAV panels.
      Picture(3280, 50, 50, [](Canvas& c) { TuningKnob(c, 28, 24); }),
      Picture(3290, 50, 50, [](Canvas& c) { TuningKnob(c, 20, 21); }),
      Picture(3300, 13, 275, DigitStrip),
      Picture(3301, 13, 25, DrumWindow),
      Picture(3310, 13, 50,
              [](Canvas& c) { DrumStrip(c, FirstDigits(2), kCell, DrumDigits(), kDrum); }),
      Picture(3311, 13, 25, DrumWindow),
      Picture(3320, 13, 25, HundredsDigit),
      Picture(3330, 54, 7, [](Canvas& c) { PowerSlide(c, 10, 52, 19); }),
      Picture(3331, 54, 7, [](Canvas& c) { PowerSlide(c, 10, 52, 46); }),
      Picture(3340, 13, 13, PowerLamp),
      // ADF: the concentric knob from the outside in, the drums, the
      // selector at OFF and at ADF, the TONE slide at OFF and ON.
      Picture(3090, 32, 32, [](Canvas& c) { TuningKnob(c, 14, 15); }),
      Picture(3100, 46, 46, [](Canvas& c) { TuningKnob(c, 22, 22); }),
      Picture(3110, 60, 60, [](Canvas& c) { TuningKnob(c, 30, 29); }),
      Picture(3120, 14, 275, DigitStrip),
      Picture(3121, 14, 25, DrumWindow),
      Picture(3130, 14, 25, [](Canvas& c) { DrumStrip(c, {"0"}, kCell, DrumDigits(), kDrum); }),
      Picture(3131, 14, 25, [](Canvas& c) { DrumStrip(c, {"1"}, kCell, DrumDigits(), kDrum); }),
      Picture(3140, 5, 25, DecimalPoint),
      Picture(3150, 54, 54, [](Canvas& c) { ModeSelector(c, 305); }),
      Picture(3151, 54, 54, [](Canvas& c) { ModeSelector(c, 53); }),
      Picture(3160, 12, 12, SmallLamp),
      Picture(3170, 24, 16, [](Canvas& c) { PowerSlide(c, 2, 22, 7); }),
      Picture(3171, 24, 16, [](Canvas& c) { PowerSlide(c, 2, 22, 17); }),
      // Transponder.
      Picture(3410, 9, 187, [](Canvas& c) { DrumStrip(c, DigitCells(), 17, CodeDigits(), kDrum); }),
      Picture(3411, 9, 17, DrumWindow),
      Picture(3420, 28, 68, [](Canvas& c) { PowerLever(c, false); }),
      Picture(3421, 28, 68, [](Canvas& c) { PowerLever(c, true); }),
      Picture(3430, 12, 12, SmallLamp),
      Picture(3440, 26, 32, [](Canvas& c) { IdentButton(c, false); }),
      Picture(3441, 26, 32, [](Canvas& c) { IdentButton(c, true); }),
      // Radio altimeters.
      Picture(2110, 196, 26,
              [](Canvas& c) {
                Pointer(c, {.pivot = {86, 13},
                            .length = 106,
                            .tail = 34,
                            .width = 7,
                            .hub_radius = 9,
                            .arrow = true});
              }),
      Picture(2120, 300, 300, [](Canvas& c) { CoverRing(c, {150, 153}); }),
      Picture(2140, 130, 28,
              [](Canvas& c) {
                Pointer(c, {.pivot = {14, 14},
                            .length = 112,
                            .tail = 10,
                            .width = 8,
                            .hub_radius = 10,
                            .arrow = true});
              }),
      Picture(2150, 142, 18, DhMarker),
      Picture(2170, 45, 18, OffFlag),
      Picture(2180, 50, 50, [](Canvas& c) { Knob(c, {25, 25}, 23, {.ridges = 26}); }),
      Picture(2190, 300, 300, [](Canvas& c) { CoverRing(c, {150, 150}); }),
      Picture(3050, 19, 19, [](Canvas& c) { LimitLamp(c, colour::kRed); }),
      Picture(3060, 19, 19, [](Canvas& c) { LimitLamp(c, colour::kGreen); }),
      Picture(3070, 19, 19, [](Canvas& c) { LimitLamp(c, colour::kAmber); }),
  };
}

}  // namespace art

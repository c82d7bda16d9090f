// Pictures of the COM and NAV radio panels: the digit drums and their
// windows, the COM channel strip, the fixed hundreds "1", the tuning knobs,
// the power switch in both positions and the lamp. The panel faces are the
// first drawings in backgrounds/radios_backgrounds.cpp.
//
// Every drum moves 25 pixels per digit behind a 13 x 25 window; the knobs
// are needles with a calibration table, so their index points right.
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

// A tuning knob with its index line pointing right (a table needle).
void TuningKnob(Canvas& c, int ridges, double radius) {
  const Point centre = {25, 25};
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
  };
}

}  // namespace art

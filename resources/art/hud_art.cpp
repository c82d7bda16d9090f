// Pictures of the head-up display and its controls, drawn with the art
// toolkit (see README.md). The housing (5000) comes from
// backgrounds/hud_backgrounds.cpp; everything above it is drawn here.
//
// The symbology is what the pilot sees on the combiner: thin lines and a
// stroke font, as a HUD's cathode-ray tube writes them, each line with a
// faint glow of its own colour. Every symbol is drawn once per brightness
// step in that step's colour (0 bright green, 1 medium, 2 dim, 3 red): the
// painters take the step and the list repeats them for steps 0 to 3.
//
// Fixed places the symbols share with the gauge's records:
// - symbol plate (5020..) and the sprite windows lie at (21, 12); the
//   boresight, the turning point of ladder and marker, is the plate's
//   (83, 72), the gauge's (104, 84);
// - the pitch ladder and the marker sprites are 221 x 441 with their centre
//   on that point, 6 pixels per degree;
// - the heading tape puts heading h at x = 60 + 3h, under the middle of its
//   121-pixel window at (44, 142);
// - the deviation diamond's slider moves 10 pixels per dot from plate x 83,
//   on the plate's row 149.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "resources/art/art_registry.h"
#include "resources/art/toolkit/draw.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

// ---- The four brightness steps -----------------------------------------

// The symbology's colour at each step, as the readouts' text colours.
constexpr Rgb kStepColour[] = {
    {8 / 255.0, 245 / 255.0, 57 / 255.0},  // bright green
    {0 / 255.0, 158 / 255.0, 29 / 255.0},  // medium green
    {1 / 255.0, 87 / 255.0, 17 / 255.0},   // dim green
    {255 / 255.0, 0 / 255.0, 0 / 255.0},   // red
};
constexpr int kSteps = 4;

Rgb Scaled(Rgb colour, double factor) {
  return {colour.r * factor, colour.g * factor, colour.b * factor};
}

// What the symbols are written with at one step: the line and its glow.
struct Ink {
  Rgb line;
  Rgb glow;
};
Ink StepInk(int step) { return {kStepColour[step], Scaled(kStepColour[step], 0.32)}; }

// Strokes whatever `path` lays down: the glow three pixels wide, then the
// line one pixel wide over it.
template <typename PathFn>
void Write(Canvas& c, const Ink& ink, PathFn path, double width = 1, bool glow = true) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  if (glow) {
    path(cr);
    cairo_set_line_width(cr, width + 2);
    SetColour(cr, ink.glow);
    cairo_stroke(cr);
  }
  path(cr);
  cairo_set_line_width(cr, width);
  SetColour(cr, ink.line);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Fills whatever `path` lays down, with a one-pixel glow around it.
template <typename PathFn>
void Fill(Canvas& c, const Ink& ink, PathFn path) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  path(cr);
  cairo_set_line_width(cr, 2);
  SetColour(cr, ink.glow);
  cairo_stroke(cr);
  path(cr);
  SetColour(cr, ink.line);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A point on a pixel's centre: lines one pixel wide along rows and columns
// then cover whole pixels.
Point Px(double x, double y) { return {x + 0.5, y + 0.5}; }

// ---- Stroke font --------------------------------------------------------

// Glyphs on a grid 4 wide and 6 high, as polylines; drawn one unit a pixel
// they are 5 x 7 pixels with their one-pixel line.
struct Stroke {
  std::vector<Point> points;
};
using Glyph = std::vector<Stroke>;

Glyph GlyphOf(char ch) {
  switch (ch) {
    case '0':
      return {{{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}}};
    case '1':
      return {{{{1, 1}, {2, 0}, {2, 6}}}, {{{1, 6}, {3, 6}}}};
    case '2':
      return {{{{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 6}, {4, 6}}}};
    case '3':
      return {{{{0, 0}, {4, 0}, {4, 6}, {0, 6}}}, {{{1, 3}, {4, 3}}}};
    case '4':
      return {{{{0, 0}, {0, 3}, {4, 3}}}, {{{4, 0}, {4, 6}}}};
    case '5':
      return {{{{4, 0}, {0, 0}, {0, 3}, {4, 3}, {4, 6}, {0, 6}}}};
    case '6':
      return {{{{4, 0}, {0, 0}, {0, 6}, {4, 6}, {4, 3}, {0, 3}}}};
    case '7':
      return {{{{0, 0}, {4, 0}, {4, 6}}}};
    case '8':
      return {{{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}}, {{{0, 3}, {4, 3}}}};
    case '9':
      return {{{{4, 3}, {0, 3}, {0, 0}, {4, 0}, {4, 6}, {0, 6}}}};
    default:
      return {};
  }
}

constexpr double kGlyphAdvance = 6;  // 4 units, its line and one pixel of space

double StrokeTextWidth(const std::string& text, double scale = 1) {
  return text.empty() ? 0 : (text.size() * kGlyphAdvance - 2) * scale;
}

// Writes `text` in the stroke font centred on (x, y) at `scale` pixels a unit.
void StrokeText(Canvas& c, const Ink& ink, const std::string& text, double x, double y,
                double scale = 1) {
  const double left = std::round(x - StrokeTextWidth(text, scale) / 2);
  const double top = std::round(y - 3 * scale);
  Write(c, ink, [&](cairo_t* cr) {
    for (size_t i = 0; i < text.size(); ++i) {
      const double x0 = left + i * kGlyphAdvance * scale;
      for (const Stroke& stroke : GlyphOf(text[i])) {
        for (size_t k = 0; k < stroke.points.size(); ++k) {
          const Point p = Px(x0 + stroke.points[k].x * scale, top + stroke.points[k].y * scale);
          if (k == 0)
            cairo_move_to(cr, p.x, p.y);
          else
            cairo_line_to(cr, p.x, p.y);
        }
      }
    }
  });
}

// A tiny pixel font for the NAV legends, 5 rows high.
const std::vector<std::string>& PixelGlyph(char ch) {
  static const std::vector<std::string> kN = {"X..X", "XX.X", "X.XX", "X..X", "X..X"};
  static const std::vector<std::string> kA = {".X.", "X.X", "XXX", "X.X", "X.X"};
  static const std::vector<std::string> kV = {"X.X", "X.X", "X.X", "X.X", ".X."};
  static const std::vector<std::string> k1 = {".X.", "XX.", ".X.", ".X.", "XXX"};
  static const std::vector<std::string> k2 = {"XX.", "..X", ".X.", "X..", "XXX"};
  static const std::vector<std::string> kSpace = {".", ".", ".", ".", "."};
  switch (ch) {
    case 'N':
      return kN;
    case 'A':
      return kA;
    case 'V':
      return kV;
    case '1':
      return k1;
    case '2':
      return k2;
    default:
      return kSpace;
  }
}

void PixelText(Canvas& c, Rgb colour, const std::string& text, int x, int y) {
  cairo_t* cr = c.cr();
  SetColour(cr, colour);
  for (char ch : text) {
    const auto& glyph = PixelGlyph(ch);
    for (size_t row = 0; row < glyph.size(); ++row)
      for (size_t col = 0; col < glyph[row].size(); ++col)
        if (glyph[row][col] == 'X') cairo_rectangle(cr, x + col, y + row, 1, 1);
    x += static_cast<int>(glyph[0].size()) + 1;
  }
  cairo_fill(cr);
}

// ---- Combiner glass ---------------------------------------------------

constexpr Rgb kFrame = {0.13, 0.135, 0.145};
constexpr Rgb kFrameLight = {0.30, 0.31, 0.33};

// The glass folded down onto the housing, seen edge on, between the posts.
void CombinerStowed(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 8, 166, 194, 10);
  SetColour(cr, kFrame);
  cairo_fill(cr);
  // The glass edge: a thin greenish line along the folded pane.
  cairo_rectangle(cr, 12, 169, 186, 3);
  SetColour(cr, {0.20, 0.27, 0.26});
  cairo_fill(cr);
  cairo_rectangle(cr, 12, 169, 186, 1);
  SetColour(cr, {0.42, 0.50, 0.49});
  cairo_fill(cr);
  cairo_rectangle(cr, 8, 166, 194, 1);
  SetColour(cr, kFrameLight);
  cairo_fill(cr);
  // Hinge knuckles on the posts.
  for (double x : {9.0, 201.0}) {
    cairo_arc(cr, x, 171, 4, 0, 2 * kPi);
    SetColour(cr, colour::kMetalDark);
    cairo_fill(cr);
    cairo_arc(cr, x, 171, 1.5, 0, 2 * kPi);
    SetColour(cr, colour::kMetal);
    cairo_fill(cr);
  }
}

// The glass raised in its frame: a smoked pane with the reflections of
// the cockpit in it, rails up from the posts and a top bar.
void CombinerRaised(Canvas& c) {
  cairo_t* cr = c.cr();
  // The pane.
  cairo_rectangle(cr, 12, 8, 186, 168);
  cairo_pattern_t* pane = cairo_pattern_create_linear(0, 8, 0, 176);
  cairo_pattern_add_color_stop_rgb(pane, 0, 0.085, 0.115, 0.125);
  cairo_pattern_add_color_stop_rgb(pane, 0.55, 0.060, 0.082, 0.090);
  cairo_pattern_add_color_stop_rgb(pane, 1, 0.050, 0.068, 0.072);
  cairo_set_source(cr, pane);
  cairo_fill(cr);
  cairo_pattern_destroy(pane);
  // Two soft diagonal reflections across the glass.
  cairo_save(cr);
  cairo_rectangle(cr, 12, 8, 186, 168);
  cairo_clip(cr);
  const struct {
    double x, width, strength;
  } kReflections[] = {{40, 22, 0.035}, {78, 8, 0.025}, {150, 30, 0.02}};
  for (const auto& r : kReflections) {
    cairo_move_to(cr, r.x, 8);
    cairo_line_to(cr, r.x + r.width, 8);
    cairo_line_to(cr, r.x + r.width - 70, 176);
    cairo_line_to(cr, r.x - 70, 176);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.085 + r.strength, 0.115 + r.strength, 0.125 + r.strength);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // A lit edge along the top of the glass.
  cairo_rectangle(cr, 12, 8, 186, 1);
  SetColour(cr, {0.30, 0.38, 0.38});
  cairo_fill(cr);
  // Frame: rails from the posts and the top bar.
  for (double x : {6.0, 198.0}) {
    cairo_rectangle(cr, x, 3, 6, 173);
    SetColour(cr, kFrame);
    cairo_fill(cr);
    cairo_rectangle(cr, x + 1, 3, 1, 173);
    SetColour(cr, kFrameLight);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 6, 2, 198, 6);
  SetColour(cr, kFrame);
  cairo_fill(cr);
  cairo_rectangle(cr, 6, 2, 198, 1);
  SetColour(cr, kFrameLight);
  cairo_fill(cr);
  for (double x : {9.0, 201.0}) {
    Screw(c, {x, 5}, 2.2);
    Screw(c, {x, 168}, 2.2);
  }
}

// ---- Symbol plate -------------------------------------------------------

constexpr Point kBoresight = {83.5, 72.5};  // pixel (83, 72) of the plate
constexpr double kDeviationRow = 149.5;     // the dots' row, the diamond's middle

Point FromBoresight(double angle_deg, double radius) {
  return {kBoresight.x + radius * std::sin(angle_deg * kDeg),
          kBoresight.y - radius * std::cos(angle_deg * kDeg)};
}

void SymbolPlate(Canvas& c, int step) {
  const Ink ink = StepInk(step);
  // Bank scale: 10 and 20 short, 30 long, and a triangle at 0.
  Write(c, ink, [](cairo_t* cr) {
    for (int side : {-1, 1}) {
      for (int deg : {10, 20, 30}) {
        const double inner = deg == 30 ? 63 : 66;
        const Point a = FromBoresight(side * deg, inner);
        const Point b = FromBoresight(side * deg, 71);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
      }
    }
  });
  Fill(c, ink, [](cairo_t* cr) {
    cairo_move_to(cr, kBoresight.x, kBoresight.y - 66);
    cairo_line_to(cr, kBoresight.x - 3, kBoresight.y - 71);
    cairo_line_to(cr, kBoresight.x + 3, kBoresight.y - 71);
    cairo_close_path(cr);
  });
  // Boresight: the waterline mark, wings level with the plate's row 72.
  Write(c, ink, [](cairo_t* cr) {
    const double x = kBoresight.x, y = kBoresight.y;
    cairo_move_to(cr, x - 10, y);
    cairo_line_to(cr, x - 5, y);
    cairo_line_to(cr, x - 2.5, y + 3);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + 2.5, y + 3);
    cairo_line_to(cr, x + 5, y);
    cairo_line_to(cr, x + 10, y);
  });
  // Readout boxes round the airspeed (gauge (30, 80) 18 x 9) and altitude
  // (gauge (155, 80) 30 x 9) strings.
  Write(c, ink, [](cairo_t* cr) {
    cairo_rectangle(cr, Px(6, 66).x, Px(6, 66).y, 22, 12);
    cairo_rectangle(cr, Px(131, 66).x, Px(131, 66).y, 34, 12);
  });
  // Deviation scale: a ring and four dots either side, 10 pixels apart, and
  // the index triangle above the ring, pointing at the heading tape.
  Write(c, ink, [](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, kBoresight.x, kDeviationRow, 3, 0, 2 * kPi);
  });
  Fill(c, ink, [](cairo_t* cr) {
    for (int k = 1; k <= 4; ++k) {
      for (int side : {-1, 1}) {
        const double x = kBoresight.x + side * 10 * k;
        cairo_rectangle(cr, x - 1, kDeviationRow - 1, 2, 2);
      }
    }
  });
  Fill(c, ink, [](cairo_t* cr) {
    cairo_move_to(cr, kBoresight.x, 143.5);
    cairo_line_to(cr, kBoresight.x + 2.5, 146);
    cairo_line_to(cr, kBoresight.x - 2.5, 146);
    cairo_close_path(cr);
  });
}

// ---- Bank pointer, 72 x 7, pivot (0, 3), pointing right ----------------

void BankPointer(Canvas& c, int step) {
  const Ink ink = StepInk(step);
  // Only the bar's outer part is drawn, so the pointer never crosses the
  // ladder; its triangle stops just short of the bank scale's marks.
  Write(c, ink, [](cairo_t* cr) {
    cairo_move_to(cr, 48, 3.5);
    cairo_line_to(cr, 58, 3.5);
  });
  Fill(c, ink, [](cairo_t* cr) {
    cairo_move_to(cr, 65, 3.5);
    cairo_line_to(cr, 58.5, 0.5);
    cairo_line_to(cr, 58.5, 6.5);
    cairo_close_path(cr);
  });
}

// ---- Pitch ladder and flight-path marker, 221 x 441 --------------------

constexpr Point kSpriteCentre = {110.5, 220.5};
constexpr double kPixelsPerDegree = 6;

void PitchLadder(Canvas& c, int step) {
  const Ink ink = StepInk(step);
  const double cx = kSpriteCentre.x, cy = kSpriteCentre.y;
  // Horizon: long, with a gap for the boresight.
  Write(c, ink, [&](cairo_t* cr) {
    for (int side : {-1, 1}) {
      cairo_move_to(cr, cx + side * 11, cy);
      cairo_line_to(cr, cx + side * 100, cy);
    }
  });
  for (int deg = -30; deg <= 30; deg += 5) {
    if (deg == 0) continue;
    const double y = cy - deg * kPixelsPerDegree;
    const double tick = deg > 0 ? 3 : -3;  // the bar's inner end turns toward the horizon
    Write(c, ink, [&](cairo_t* cr) {
      for (int side : {-1, 1}) {
        if (deg > 0) {
          cairo_move_to(cr, cx + side * 13, y + tick);
          cairo_line_to(cr, cx + side * 13, y);
          cairo_line_to(cr, cx + side * 31, y);
        } else {  // dashed below the horizon
          cairo_move_to(cr, cx + side * 13, y + tick);
          cairo_line_to(cr, cx + side * 13, y);
          cairo_line_to(cr, cx + side * 17, y);
          for (double x = 21; x < 31; x += 7) {
            cairo_move_to(cr, cx + side * x, y);
            cairo_line_to(cr, cx + side * std::min(x + 3.0, 31.0), y);
          }
        }
      }
    });
    const std::string number = std::to_string(std::abs(deg));
    for (int side : {-1, 1}) StrokeText(c, ink, number, cx + side * 38, y);
  }
}

void FlightPathMarker(Canvas& c, int step) {
  const Ink ink = StepInk(step);
  const double cx = kSpriteCentre.x, cy = kSpriteCentre.y;
  Write(c, ink, [&](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 3.5, 0, 2 * kPi);
    cairo_move_to(cr, cx - 3.5, cy);
    cairo_line_to(cr, cx - 11, cy);
    cairo_move_to(cr, cx + 3.5, cy);
    cairo_line_to(cr, cx + 11, cy);
    cairo_move_to(cr, cx, cy - 3.5);
    cairo_line_to(cr, cx, cy - 7.5);
  });
}

// The sprites' window (167 x 130 at gauge (21, 12)): all the glass it can
// reach above the heading tape (gauge row 136), so that a banked bar is
// seen out to the glass's edge, less the two readout boxes (gauge (30, 80)
// 22 x 12 and (155, 80) 34 x 12, with a pixel's margin), which the ladder
// never crosses.
void PitchWindow(Canvas& c) {
  cairo_t* cr = c.cr();
  RoundedRectPath(cr, 0, 0, 167, 136 - 12, 4);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 30 - 21 - 2, 80 - 12 - 2, 22 + 4, 12 + 4);
  cairo_rectangle(cr, 155 - 21 - 2, 80 - 12 - 2, 34 + 4, 12 + 4);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// ---- Heading tape, 1201 x 14 -----------------------------------------

double TapeX(int heading) { return 60 + 3 * heading + 0.5; }

void HeadingTape(Canvas& c, int step) {
  const Ink ink = StepInk(step);
  Write(c, ink, [](cairo_t* cr) {
    for (int h = -20; h <= 380; h += 5) {
      const double x = TapeX(h);
      cairo_move_to(cr, x, h % 10 == 0 ? 8.5 : 10.5);
      cairo_line_to(cr, x, 13);
    }
  });
  for (int h = -20; h <= 380; h += 10) {
    const int tens = ((h % 360 + 360) % 360) / 10;
    char label[4];
    std::snprintf(label, sizeof label, "%02d", tens);
    StrokeText(c, ink, label, TapeX(h) - 0.5, 3);
  }
}

void TapeWindow(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 121, 15);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

// ---- NAV symbols ------------------------------------------------------

// Deviation diamond, 5 x 9.
void DeviationDiamond(Canvas& c, int step) {
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 2.5, 0);
  cairo_line_to(cr, 5, 4.5);
  cairo_line_to(cr, 2.5, 9);
  cairo_line_to(cr, 0, 4.5);
  cairo_close_path(cr);
  SetColour(cr, kStepColour[step]);
  cairo_fill(cr);
}

// NAV 1 and NAV 2 legends, 21 x 6.
void SourceLegend(Canvas& c, int step, int receiver) {
  PixelText(c, kStepColour[step], receiver == 1 ? "NAV 1" : "NAV 2", 2, 0);
}

// TO (up) and FROM (down) arrows, 9 x 13.
void ToFromArrow(Canvas& c, int step, bool to) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  if (!to) {  // the FROM arrow is the TO arrow upside down
    cairo_translate(cr, 0, 13);
    cairo_scale(cr, 1, -1);
  }
  cairo_move_to(cr, 4.5, 0);
  cairo_line_to(cr, 9, 5);
  cairo_line_to(cr, 0, 5);
  cairo_close_path(cr);
  cairo_rectangle(cr, 4, 5, 1, 8);
  SetColour(cr, kStepColour[step]);
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---- Controls ---------------------------------------------------------

// The main switch's lever, down (off) or up (on), from the base's collar.
void MainswitchLever(Canvas& c, bool up) {
  ToggleLever(c, {15, 25.5}, 12, up ? 0 : 180, 7);
  ToggleCollar(c, {15, 25.5}, 4);
}

// Dimming knob positions: 0 at 315 degrees (towards BRT), 30 degrees a step.
constexpr Point kDimmingKnob = {56, 56};  // on the plate, gauge pixels
double DimmingAngle(int position) { return 315 + 30 * position; }

void DimmingPlate(Canvas& c) {
  Plate(c, 0, 0, 96, 88, 4);
  CornerScrews(c, 6, 2.5);
  Text(c, "HUD", 20, 14, Legend(10));
  const DialScale positions = LinearScale(kDimmingKnob, DimmingAngle(0), 30);
  ScaleArc(c, positions, -0.3, 3.3, 37, 1.5, colour::kLegendDim);
  cairo_t* cr = c.cr();
  for (int step = 0; step < kSteps; ++step) {
    const Point p = positions.At(step, 31);
    cairo_arc(cr, p.x, p.y, 2.8, 0, 2 * kPi);
    SetColour(cr, kStepColour[step]);
    cairo_fill(cr);
  }
  Text(c, "BRT", 16, 40, Legend(7));
  Text(c, "RED", 82, 20, Legend(7));
  LampSocket(c, kDimmingKnob, 29, {0.12, 0.12, 0.13});
}

// The knob (60 x 60, centre (30, 30)) turned to a position: a fluted skirt
// with a pointer bar and a white index line.
void DimmingKnob(Canvas& c, int position) {
  cairo_t* cr = c.cr();
  const Point centre = {30, 30};
  Knob(c, centre, 22, {.ridges = 28, .index_line = false});
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_rotate(cr, DimmingAngle(position) * kDeg);
  RoundedRectPath(cr, -5, -21, 10, 42, 4);
  cairo_pattern_t* bar = cairo_pattern_create_linear(-5, 0, 5, 0);
  cairo_pattern_add_color_stop_rgb(bar, 0, 0.10, 0.10, 0.11);
  cairo_pattern_add_color_stop_rgb(bar, 0.45, 0.30, 0.31, 0.33);
  cairo_pattern_add_color_stop_rgb(bar, 1, 0.08, 0.08, 0.09);
  cairo_set_source(cr, bar);
  cairo_fill(cr);
  cairo_pattern_destroy(bar);
  cairo_move_to(cr, 0, -19);
  cairo_line_to(cr, 0, -6);
  cairo_set_line_width(cr, 2);
  SetColour(cr, colour::kMark);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The OBS button face, 26 x 26: a ridged knob lettered OBS with an index
// mark. The needle's table turns the picture's rightward axis straight up
// at course 0, so the index is drawn at the right and the lettering turned
// to read upright there.
void ObsButton(Canvas& c) {
  cairo_t* cr = c.cr();
  Knob(c, {13, 13}, 12.5, {.ridges = 18, .index_line = false});
  cairo_save(cr);
  cairo_translate(cr, 13, 13);
  cairo_rotate(cr, 90 * kDeg);
  cairo_translate(cr, -13, -13);
  Text(c, "OBS", 13, 14.5, Legend(7, colour::kMark));
  cairo_restore(cr);
  cairo_move_to(cr, 18.5, 13);
  cairo_line_to(cr, 24, 13);
  cairo_set_line_width(cr, 2);
  SetColour(cr, colour::kMark);
  cairo_stroke(cr);
}

// A picture for each step: ids `first`, `first + spacing` ... for steps 0 to 3.
template <typename StepPainter>
void AddSteps(PictureList& list, int first, int spacing, int width, int height, StepPainter paint) {
  for (int step = 0; step < kSteps; ++step)
    list.push_back(
        Picture(first + spacing * step, width, height, [=](Canvas& c) { paint(c, step); }));
}

}  // namespace

PictureList HudPictures() {
  PictureList list = {
      Picture(5010, 210, 210, CombinerStowed),
      Picture(5011, 210, 210, CombinerRaised),
      Picture(4360, 30, 51, [](Canvas& c) { MainswitchLever(c, false); }),
      Picture(4361, 30, 51, [](Canvas& c) { MainswitchLever(c, true); }),
      Background(4390, DimmingPlate),
      Background(4410, ObsButton),
  };
  for (int position = 0; position < kSteps; ++position)
    list.push_back(Picture(4400 + position, 60, 60, [=](Canvas& c) { DimmingKnob(c, position); }));
  AddSteps(list, 5020, 1, 167, 156, SymbolPlate);
  AddSteps(list, 5030, 1, 72, 7, BankPointer);
  AddSteps(list, 5040, 10, 221, 441, PitchLadder);
  AddSteps(list, 5041, 10, 167, 130, [](Canvas& c, int) { PitchWindow(c); });
  AddSteps(list, 5080, 10, 221, 441, FlightPathMarker);
  AddSteps(list, 5081, 10, 167, 130, [](Canvas& c, int) { PitchWindow(c); });
  AddSteps(list, 5120, 10, 1201, 14, HeadingTape);
  AddSteps(list, 5121, 10, 121, 15, [](Canvas& c, int) { TapeWindow(c); });
  AddSteps(list, 5160, 10, 5, 9, DeviationDiamond);
  AddSteps(list, 5200, 1, 21, 6, [](Canvas& c, int step) { SourceLegend(c, step, 1); });
  AddSteps(list, 5204, 1, 21, 6, [](Canvas& c, int step) { SourceLegend(c, step, 2); });
  AddSteps(list, 5210, 1, 9, 13, [](Canvas& c, int step) { ToFromArrow(c, step, true); });
  AddSteps(list, 5214, 1, 9, 13, [](Canvas& c, int step) { ToFromArrow(c, step, false); });
  return list;
}

}  // namespace art

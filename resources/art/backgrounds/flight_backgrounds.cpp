// Backgrounds of the flight instruments: airspeed, altimeters, vertical
// speed, angle of attack, cabin altitude, attitude and heading gyros,
// accelerometer, slip ball, clock and magnetic compass. Dial marks are
// placed from the needles' calibration tables in the gauge records.
#include <cmath>

#include "frame/units.h"
#include "resources/art/art_registry.h"
#include "resources/art/backgrounds/instrument_style.h"

namespace art {
namespace {

using backgrounds::DialBody;
using backgrounds::Every;
using backgrounds::MarksFor;

// Two scales share one face. The outer one prints tens of knots near the rim. The inner one is
// kept within radius 70 so that it clears the outer numerals, which MarksFor(132) puts at radius
// 86.
void Airspeed(Canvas& c) {
  const Point centre = {150, 150};
  DialBody(c, centre, 132);
  const auto m = MarksFor(132);
  const DialScale tens = ScaleFor("Airspeed", 1340);
  // Minor, medium and major ticks share the outer radius 128 and differ only in how far they reach
  // inward: to 120, 114 and 106. The longer ones can therefore be drawn straight over the shorter
  // ones at the same value, and the order minor to major leaves the boldest mark on top.
  Ticks(c, tens, 0, 99, 1, m.minor);
  Ticks(c, tens, 5, 95, 10, m.medium);
  Ticks(c, tens, 0, 90, 10, m.major);
  // The last argument divides only the printed text, not the position: the label at 70 reads 7.
  Numerals(c, tens, Every(0, 90, 10, 10), m.numeral_radius, m.numerals);
  // Inner ring: hundreds of knots, one turn per 1000 kt.
  const DialScale hundreds = ScaleFor("Airspeed", 1350);
  ScaleArc(c, hundreds, 100, 700, 70, 1.5, colour::kMark);
  // The ticks end on the arc at radius 70 and grow inward, 8 pixels at the fifties and 12 at the
  // hundreds. The numerals at 46 stay inside both.
  Ticks(c, hundreds, 100, 700, 50, {62, 70, 1.5});
  Ticks(c, hundreds, 100, 700, 100, {58, 70, 2.5});
  TextStyle inner = m.numerals;
  inner.size = 13;
  Numerals(c, hundreds, Every(100, 700, 100), 46, inner);
  Text(c, "KT", 150, 104, m.legend);
}

// The face is 134 but the marks are sized for 132, so their proportions stay at full scale (k = 1)
// and they end at radius 128, 6 pixels short of the edge.
void StandbyAirspeed(Canvas& c) {
  DialBody(c, {150, 150}, 134);
  const auto m = MarksFor(132);
  const DialScale s = ScaleFor("Standby_Airspeed", 460);
  // The graduation coarsens as speed rises: every 5 kt up to 200, every 10 up to 300, every 25 up
  // to 700. The ranges meet at 200 and 300, where the second pass only repaints the same mark.
  Ticks(c, s, 80, 200, 5, m.minor);
  Ticks(c, s, 200, 300, 10, m.minor);
  Ticks(c, s, 300, 700, 25, m.minor);
  Ticks(c, s, 100, 300, 10, m.medium);
  // The major marks are spaced unevenly (20, 50, then 100 kt apart), so they are listed by hand
  // rather than stepped by Ticks.
  for (double v : {80.0, 100.0, 150.0, 200.0, 250.0, 300.0, 400.0, 500.0, 600.0, 700.0}) {
    Tick(c, s, v, m.major);
  }
  // 80 kt has its mark but no numeral: the scale is too close there.
  Numerals(c, s,
           {{100, "10"},
            {150, "15"},
            {200, "20"},
            {250, "25"},
            {300, "30"},
            {400, "40"},
            {500, "50"},
            {600, "60"},
            {700, "70"}},
           m.numeral_radius, m.numerals);
  Text(c, "KT x10", 150, 200, m.legend);
}

// Piecewise bar length of the strip airspeed indicator, pixels from the
// bar window's left edge (23).
double LinearAirspeedX(double knots) {
  // The two tables are read in pairs and must keep the same length, with the speeds rising. The
  // last pixel value, 354, is the width of the bar window, so 700 kt ends exactly at its right
  // edge.
  static constexpr double kKnots[] = {0, 80, 100, 200, 300, 400, 500, 600, 700};
  static constexpr double kPixels[] = {6, 31, 47, 141, 202, 255, 292, 325, 354};
  // Takes the first segment whose upper end is not below the speed and interpolates within it. For
  // 250 kt that is 200 to 300: 141 + 50 * 61 / 100 = 171.5, plus the window's 23, gives x = 194.5.
  // The loop stops at 8 because nine points make eight segments. A negative speed would run on
  // along the first segment's slope.
  for (int i = 0; i < 8; ++i) {
    if (knots <= kKnots[i + 1]) {
      return 23 + kPixels[i] +
             (knots - kKnots[i]) * (kPixels[i + 1] - kPixels[i]) / (kKnots[i + 1] - kKnots[i]);
    }
  }
  // Above 700 kt the position is held at the window's right edge, x = 377.
  return 23 + 354;
}

void LinearAirspeed(Canvas& c) {
  PanelPlate(c, colour::kCase);
  Plate(c, 4, 4, 392, 85, 6, colour::kFace);
  // This window has to agree with LinearAirspeedX, which has the left edge 23 and the width 354
  // built in. Moving or resizing it means changing the function and its pixel table too.
  Window(c, 23, 39, 354, 13);
  Window(c, 131, 52, 247, 21);
  cairo_t* cr = c.cr();
  SetColour(cr, colour::kMark);
  for (int knots = 50; knots <= 700; knots += 10) {
    const double x = LinearAirspeedX(knots);
    // All marks stand on y = 37, two pixels above the bar window, and a smaller top makes a taller
    // mark: 15 pixels at the hundreds, 9 at the fifties, 5 elsewhere.
    const double top = knots % 100 == 0 ? 22 : knots % 50 == 0 ? 28 : 32;
    // Below 100 kt only 50 and 80 get a mark. From 100 kt on there is one every 10 kt.
    if (knots < 100 && knots % 50 != 0 && knots != 80) continue;
    cairo_rectangle(cr, std::round(x) - (knots % 100 == 0 ? 1 : 0.5), top, knots % 100 == 0 ? 2 : 1,
                    37 - top);
  }
  // The loop only gathers rectangles into one path, and this single fill paints them all in the
  // colour set before it.
  cairo_fill(cr);
  TextStyle numerals;
  numerals.size = 13;
  numerals.bold = true;
  for (int knots = 100; knots <= 600; knots += 100) {
    Text(c, std::to_string(knots / 10), LinearAirspeedX(knots), 14, numerals);
  }
  TextStyle legend = Legend(8);
  Text(c, "KT", 13.5, 45, legend);
  Text(c, "x10", 13.5, 56, legend);
  Text(c, "MACH", 104, 62, legend);
  Screw(c, {10, 10}, 2.5);
  Screw(c, {390, 10}, 2.5);
  Screw(c, {10, 83}, 2.5);
  Screw(c, {390, 83}, 2.5);
}

void Altimeter(Canvas& c) {
  const Point pivot = {162, 138};
  PanelPlate(c, colour::kCase);
  CornerScrews(c, 10, 4);
  Bezel(c, pivot, 136, 128);
  DialFace(c, pivot, 128);
  const DialScale s = ScaleFor("Altimeter", 1010);
  // Marks stop at 990 and numerals at 900, so nothing is drawn at 1000, where the dial comes round
  // to 0 again.
  Ticks(c, s, 0, 990, 10, {120, 127, 1.2});
  Ticks(c, s, 50, 950, 100, {117, 127, 2.0});
  Ticks(c, s, 0, 900, 100, {113, 127, 3.0});
  TextStyle numerals;
  numerals.size = 16;
  numerals.bold = true;
  Numerals(c, s, Every(0, 900, 100, 100), 104, numerals);
  // Drum windows: ten-thousands, thousands, hundreds (taller), tens.
  Window(c, 92, 102, 24, 36);
  Window(c, 127, 102, 24, 36);
  // The hundreds window is 52 high against 36 for the others but starts 8 pixels higher, so all
  // four are centred on y = 120 and the digits line up.
  Window(c, 173, 94, 24, 52);
  Window(c, 205, 102, 24, 36);
  Window(c, 189, 44, 21, 21);   // failure flag
  Window(c, 136, 210, 52, 23);  // pressure setting
  TextStyle legend = Legend(9);
  Text(c, "FEET", 162, 160, legend);
  Text(c, "mb", 196, 222, legend);
  // Socket of the setting knob at the lower left.
  LampSocket(c, {25, 275}, 27, {0.12, 0.12, 0.13});
}

void StandbyAltimeter(Canvas& c) {
  const Point centre = {150, 150};
  DialBody(c, centre, 132);
  const auto m = MarksFor(132);
  const DialScale s = ScaleFor("Standby_Altimeter", 1220);
  Ticks(c, s, 0, 990, 10, m.minor);
  Ticks(c, s, 50, 950, 100, m.medium);
  Ticks(c, s, 0, 900, 100, m.major);
  TextStyle numerals = m.numerals;
  numerals.size = 21;
  // Smaller numerals than MarksFor gives (21 instead of 24) are set further out, at radius 100
  // instead of 86, which leaves more room for the pressure window and legends inside them.
  Numerals(c, s, Every(0, 900, 100, 100), 100, numerals);
  Window(c, 62, 128, 45, 44, 3);
  Text(c, "mb", 84, 184, m.legend);
  Text(c, "ALT", 150, 96, m.legend);
  TextStyle small = m.legend;
  small.size = 9;
  Text(c, "100 FT", 150, 206, small);
  LampSocket(c, {48, 267}, 30, {0.12, 0.12, 0.13});
}

// Vertical speed in the variable's unit (1/256 metre per second).
double VsUnits(double feet_per_minute) { return feet_per_minute / kFeetPerMetre / 60.0 * 256.0; }

// Marks are chosen in feet per minute and converted by VsUnits just before they are placed,
// because the scale works in the variable's unit. For example 1000 ft/min is 5.08 m/s, or about
// 1300 units.
void VerticalSpeed(Canvas& c) {
  const Point centre = {130, 130};
  DialBody(c, centre, 114);
  const auto m = MarksFor(114);
  const DialScale s = ScaleFor("Vertical_Speed", 390);
  // Climb and descent are the same set of marks with the sign turned. The spacing widens from 100
  // to 250 to 500 ft/min, and the major marks come last so that they cover the minor ones at the
  // same value.
  for (int side : {-1, 1}) {
    for (int fpm = 0; fpm <= 1000; fpm += 100) Tick(c, s, VsUnits(side * fpm), m.minor);
    for (int fpm = 1000; fpm <= 2000; fpm += 250) Tick(c, s, VsUnits(side * fpm), m.minor);
    for (int fpm = 2000; fpm <= 6000; fpm += 500) Tick(c, s, VsUnits(side * fpm), m.minor);
    for (int fpm : {500, 1500}) Tick(c, s, VsUnits(side * fpm), m.medium);
    for (int fpm : {0, 1000, 2000, 3000, 4000, 5000, 6000})
      Tick(c, s, VsUnits(side * fpm), m.major);
    // The numerals carry no sign: -2000 and 2000 both read 2, and the UP and DOWN legends tell
    // them apart. 3000 and 5000 have a major mark but no numeral.
    for (int fpm : {1000, 2000, 4000, 6000}) {
      Numerals(c, s, {{VsUnits(side * fpm), std::to_string(fpm / 1000)}}, m.numeral_radius,
               m.numerals);
    }
  }
  // Zero is labelled outside the loop, which would otherwise print it once for each side.
  Numerals(c, s, {{0, "0"}}, m.numeral_radius, m.numerals);
  Text(c, "UP", 62, 96, m.legend);
  Text(c, "DOWN", 66, 164, m.legend);
  TextStyle small = m.legend;
  small.size = 9;
  Text(c, "VERTICAL SPEED", 146, 112, small);
  Text(c, "FT/MIN x1000", 146, 148, small);
}

void AngleOfAttack(Canvas& c) {
  const Point centre = {100, 100};
  DialBody(c, centre, 88);
  const auto m = MarksFor(88);
  const DialScale s = ScaleFor("Angle_Of_Attack", 1470);
  constexpr double kPerUnit = 0.006;  // 20 on the dial is 0.12
  // The band covers 20 to 25 on the dial, 0.12 to 0.15 in the scale's unit. It is painted before
  // the ticks so that they stay visible on top of it.
  ScaleBand(c, s, 20 * kPerUnit, 25 * kPerUnit, m.minor.inner_radius - 4, m.major.outer_radius,
            colour::kOrange);
  Ticks(c, s, 0, 30 * kPerUnit, kPerUnit, m.minor);
  Ticks(c, s, 0, 30 * kPerUnit, 5 * kPerUnit, m.major);
  std::vector<Label> labels;
  for (int u = 0; u <= 30; u += 5) labels.push_back({u * kPerUnit, std::to_string(u)});
  Numerals(c, s, labels, m.numeral_radius, m.numerals);
  Text(c, "AOA", 100, 132, m.legend);
}

void CabinAltitude(Canvas& c) {
  const Point centre = {100, 100};
  DialBody(c, centre, 88);
  const auto m = MarksFor(88);
  const DialScale s = ScaleFor("Cabin_Altitude", 5230);
  // Up to 10000 ft the minor marks are 2000 ft apart, so 5000 has none. Above that they are 1000
  // ft apart with a major mark every 5000, of which 35000 and 45000 go without a numeral.
  Ticks(c, s, 0, 10000, 2000, m.minor);
  Ticks(c, s, 10000, 50000, 1000, m.minor);
  Ticks(c, s, 10000, 50000, 5000, m.major);
  Tick(c, s, 0, m.major);
  TextStyle numerals = m.numerals;
  numerals.size = 15;
  Numerals(c, s,
           {{10000, "10"},
            {15000, "15"},
            {20000, "20"},
            {25000, "25"},
            {30000, "30"},
            {40000, "40"},
            {50000, "50"}},
           m.numeral_radius, numerals);
  TextStyle legend = m.legend;
  legend.size = 9;
  Text(c, "CABIN ALT", 100, 126, legend);
  Text(c, "FT x1000", 100, 138, legend);
}

// The attitude face under the sphere: black sky, brown earth, pitch marks.
void IfisFace(Canvas& c, const char* legend) {
  const Point centre = {124, 125};
  PanelPlate(c, colour::kCase);
  CornerScrews(c, 8, 3.5);
  Bezel(c, centre, 114, 104);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // The clip trims sky, earth and pitch bars to the round face, so they can be drawn as plain
  // rectangles wider than the circle. Clipping also clears the arc from the path.
  cairo_arc(cr, centre.x, centre.y, 104, 0, 2 * 3.14159265358979);
  cairo_clip(cr);
  SetColour(cr, {0.06, 0.06, 0.065});
  cairo_paint(cr);
  cairo_rectangle(cr, 0, centre.y, 250, 130);
  SetColour(cr, colour::kEarth);
  cairo_fill(cr);
  SetColour(cr, colour::kMark);
  cairo_rectangle(cr, 0, centre.y - 1, 250, 2);
  cairo_fill(cr);
  for (int pitch = -20; pitch <= 20; pitch += 5) {
    if (pitch == 0) continue;
    // The factors come to about 1.34 pixels a degree. Positive pitch is subtracted because y grows
    // downward: 10 degrees up lands about 13 pixels above the horizon, near y = 111.6.
    const double y = centre.y - pitch * 1.35 * 0.45 * 2.2;
    const double half = pitch % 10 == 0 ? 22 : 11;
    cairo_rectangle(cr, centre.x - half, y - 0.75, 2 * half, 1.5);
  }
  cairo_fill(cr);
  // The clip must be lifted before the index is drawn: its base lies 108 pixels above the centre,
  // outside the 104 radius of the face, and would be cut off.
  cairo_restore(cr);
  // Fixed index at the top of the bank scale.
  FillTriangle(c, {centre.x, centre.y - 96}, {centre.x - 7, centre.y - 108},
               {centre.x + 7, centre.y - 108}, colour::kMark);
  // In the lower left corner: under the bezel ring it would be hidden.
  Text(c, legend, 36, 238, Legend(7));
}

void StandbyAttitude(Canvas& c) {
  const Point centre = {198, 197};
  PanelPlate(c, colour::kCase);
  CornerScrews(c, 12, 5);
  Bezel(c, centre, 166, 150);
  DialFace(c, centre, 150);
  // The sphere's poles, seen past the moving sphere's picture when it is
  // pitched far: sky above, ground below, in its colours a shade deeper.
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_arc(cr, centre.x, centre.y, 112, 0, 2 * 3.14159265358979);
  cairo_clip(cr);
  cairo_rectangle(cr, centre.x - 112, centre.y - 112, 224, 112);
  SetColour(cr, {0.12, 0.23, 0.36});
  cairo_fill(cr);
  cairo_rectangle(cr, centre.x - 112, centre.y, 224, 112);
  SetColour(cr, {0.28, 0.18, 0.09});
  cairo_fill(cr);
  // Ends the clip at radius 112. The bank marks start at 114 and would not show at all if it were
  // still in force.
  cairo_restore(cr);
  // Bank marks at the bottom: the bank pointer hangs straight down at zero.
  const DialScale bank = ScaleFor("Standby_Attitude", 1290);
  for (double b : {-20.0, -10.0, 10.0, 20.0}) Tick(c, bank, b, {114, 126, 2.5});
  for (double b : {-45.0, 45.0}) Tick(c, bank, b, {114, 129, 2.5});
  for (double b : {-90.0, -60.0, -30.0, 30.0, 60.0, 90.0}) Tick(c, bank, b, {114, 133, 4});
  // The zero mark is a triangle with its tip inward, its corners taken from the scale at -4, 0 and
  // 4. It therefore follows the calibration like the ticks around it.
  const Point zero_tip = bank.At(0, 114);
  const Point zero_left = bank.At(-4, 134);
  const Point zero_right = bank.At(4, 134);
  FillTriangle(c, zero_tip, zero_left, zero_right, colour::kMark);
  TextStyle numerals;
  numerals.size = 12;
  numerals.bold = true;
  numerals.size = 11;
  Numerals(c, bank, {{-30, "30"}, {30, "30"}, {-60, "60"}, {60, "60"}}, 142, numerals);
  // Socket of the push knob at the lower left, with its legend.
  LampSocket(c, {58, 320}, 34, {0.12, 0.12, 0.13});
  TextStyle legend = Legend(10);
  Text(c, "FAST ERECT", 58, 366, legend);
  Text(c, "STBY", 350, 40, legend);
}

void Accelerometer(Canvas& c) {
  const Point pivot = {131, 131};
  DialBody(c, pivot, 110);
  const auto m = MarksFor(110);
  const DialScale s = ScaleFor("Accelerometer", 420);
  // Scale units in one g: the dial runs from -3120 (-5 g) to 6240 (10 g), with a minor mark at
  // each half g.
  constexpr double kG = 624;
  Ticks(c, s, -5 * kG, 10 * kG, kG / 2, m.minor);
  Ticks(c, s, -5 * kG, 10 * kG, kG, m.major);
  TextStyle numerals = m.numerals;
  numerals.size = 15;
  std::vector<Label> labels;
  // Numerals begin at -4, so the mark at -5 g stands without one.
  for (int g = -4; g <= 10; ++g) labels.push_back({g * kG, std::to_string(g)});
  Numerals(c, s, labels, m.numeral_radius + 3, numerals);
  TextStyle legend = m.legend;
  legend.size = 9;
  Text(c, "ACCELERATION", 131, 168, legend);
  Text(c, "g UNITS", 131, 180, legend);
  // Reset knob at the lower left.
  Knob(c, {27, 235}, 20, {.ridges = 18, .index_line = false});
  TextStyle small = legend;
  small.size = 7;
  Text(c, "RESET", 27, 208, small);
}

void Ball(Canvas& c) {
  PanelPlate(c, colour::kCase);
  cairo_t* cr = c.cr();
  // Glass tube in its clamp.
  RoundedRectPath(cr, 8, 8, 146, 33, 15);
  SetColour(cr, {0.08, 0.08, 0.085});
  cairo_fill(cr);
  cairo_pattern_t* glass = cairo_pattern_create_linear(0, 10, 0, 39);
  cairo_pattern_add_color_stop_rgb(glass, 0, 0.30, 0.31, 0.30);
  cairo_pattern_add_color_stop_rgb(glass, 0.25, 0.12, 0.12, 0.12);
  cairo_pattern_add_color_stop_rgb(glass, 1, 0.16, 0.16, 0.15);
  RoundedRectPath(cr, 10, 10, 142, 29, 14);
  cairo_set_source(cr, glass);
  cairo_fill(cr);
  cairo_pattern_destroy(glass);
  // Reference wires either side of the centred ball.
  SetColour(cr, colour::kMark);
  // The wires leave 22 pixels between them, from x = 70 to 92, centred on 81, which is also the
  // middle of the tube.
  cairo_rectangle(cr, 68, 9, 2, 31);
  cairo_rectangle(cr, 92, 9, 2, 31);
  cairo_fill(cr);
  Screw(c, {4, 24}, 2.5);
  Screw(c, {158, 24}, 2.5);
}

void Clock(Canvas& c) {
  const Point pivot = {153, 150};
  PanelPlate(c, colour::kCase);
  CornerScrews(c, 10, 4);
  Bezel(c, pivot, 140, 128);
  DialFace(c, pivot, 128);
  const DialScale minutes = ScaleFor("Clock", 1120);
  // The scale counts seconds. Marks run from 0 to 59 minutes, while the numerals below run from 5
  // to 60, so the mark drawn at 0 is labelled by the 60 placed at 3600. This relies on the scale
  // closing its turn at 3600.
  Ticks(c, minutes, 0, 3540, 60, {114, 124, 1.5});
  Ticks(c, minutes, 0, 3300, 300, {106, 124, 3.2});
  // Minutes small just inside their marks, hours well inside them, so that
  // 50 and 10 (and every such pair) stand apart.
  TextStyle small = Legend(10);
  std::vector<Label> minute_labels;
  for (int minute = 5; minute <= 60; minute += 5)
    minute_labels.push_back({minute * 60.0, std::to_string(minute)});
  Numerals(c, minutes, minute_labels, 98, small);
  const DialScale hours = ScaleFor("Clock", 1130);
  TextStyle numerals;
  numerals.size = 20;
  numerals.bold = true;
  std::vector<Label> hour_labels;
  for (int hour = 1; hour <= 12; ++hour)
    hour_labels.push_back({hour * 3600.0, std::to_string(hour)});
  Numerals(c, hours, hour_labels, 73, numerals);
  TextStyle brand = small;
  brand.size = 9;
  Text(c, "KESTROVAN", 153, 196, brand);
}

void WhiskeyCompass(Canvas& c) {
  cairo_t* cr = c.cr();
  // Mounting bracket and the black case.
  Plate(c, 38, 2, 41, 22, 3, colour::kPanelDark);
  Screw(c, {46, 10}, 2.5);
  Screw(c, {71, 10}, 2.5);
  RoundedRectPath(cr, 4, 18, 109, 110, 14);
  SetColour(cr, {0.09, 0.09, 0.10});
  cairo_fill(cr);
  RoundedRectPath(cr, 6, 20, 105, 106, 12);
  SetColour(cr, {0.13, 0.13, 0.14});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Glass over the card window.
  Window(c, 20, 50, 76, 23, 3);
  RoundedRectPath(cr, 14, 42, 88, 39, 8);
  SetColour(cr, {0.22, 0.23, 0.25});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Lubber line above and below the card window.
  SetColour(cr, colour::kOrange);
  // The two pieces stop a pixel short of the card window, which spans y = 50 to 73, and so leave
  // the window itself clear.
  cairo_rectangle(cr, 57, 36, 3, 13);
  cairo_rectangle(cr, 57, 74, 3, 12);
  cairo_fill(cr);
  // Compensator screws and the deviation card.
  Screw(c, {30, 104}, 4);
  Screw(c, {87, 104}, 4);
  TextStyle tiny = Legend(7);
  Text(c, "N-S", 30, 94, tiny);
  Text(c, "E-W", 87, 94, tiny);
  Plate(c, 14, 130, 89, 21, 2, {0.80, 0.79, 0.74});
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, {0.25, 0.25, 0.25});
  // Three lines split the 89-pixel card into four columns of 22.25. The 89.0 keeps the division in
  // floating point; whole numbers would drop the fraction.
  for (int col = 1; col < 4; ++col) {
    cairo_move_to(cr, 14 + col * 89.0 / 4, 132);
    cairo_line_to(cr, 14 + col * 89.0 / 4, 149);
  }
  cairo_move_to(cr, 16, 140.5);
  cairo_line_to(cr, 101, 140.5);
  cairo_stroke(cr);
  TextStyle card = Legend(6.5, {0.04, 0.04, 0.04});
  const char* heads[] = {"N", "E", "S", "W"};
  const char* steers[] = {"359", "091", "181", "270"};
  for (int col = 0; col < 4; ++col) {
    // The half column centres the text between the lines: column 0 at x = 25.1, column 3 at 91.9.
    // Headings go above the middle line and the matching readings below it.
    Text(c, heads[col], 14 + (col + 0.5) * 89 / 4, 136, card);
    Text(c, steers[col], 14 + (col + 0.5) * 89 / 4, 145, card);
  }
}

}  // namespace

PictureList FlightBackgrounds() {
  PictureList list = {
      Background(1330, Airspeed),
      Background(450, StandbyAirspeed),
      Background(240, LinearAirspeed),
      Background(1000, Altimeter),
      Background(1200, StandbyAltimeter),
      Background(380, VerticalSpeed),
      Background(1460, AngleOfAttack),
      Background(5220, CabinAltitude),
      Background(2000, [](Canvas& c) { IfisFace(c, "ASSIETTE"); }),
      Background(1270, StandbyAttitude),
      Background(410, Accelerometer),
      Background(1430, Ball),
      Background(1100, Clock),
      Background(330, WhiskeyCompass),
  };
  // The second picture has the same id, and so the same size and painter, and differs only in
  // legend and language. The language must be changed before it joins the list: id and language
  // together identify a picture, and a list naming one twice is rejected by AllPictures.
  PictureSpec ifis_us = Background(2000, [](Canvas& c) { IfisFace(c, "ATTITUDE"); });
  ifis_us.language = kUsEnglish;
  list.push_back(ifis_us);
  return list;
}

}  // namespace art

// Backgrounds of the engine and airframe instruments and switches: spool
// speeds, gas temperature, pressure ratio, fuel flow, blowing pressure,
// throttle quadrant, flap, trim and airbrake indicators, undercarriage and
// hook lamps and levers, and the switch plates.
#include <cmath>

#include "resources/art/art_registry.h"
#include "resources/art/backgrounds/instrument_style.h"

namespace art {
namespace {

using backgrounds::DialBody;
using backgrounds::Every;
using backgrounds::MarksFor;

constexpr double kPi = 3.14159265358979323846;
// The trim scales are read in radians while their faces are marked in degrees. The sign is kept,
// so -10 degrees stays on its own side of zero.
double Radians(double degrees) { return degrees * kPi / 180.0; }

void ThrustLevers(Canvas& c) {
  PanelPlate(c);
  CornerScrews(c, 8, 3.5);
  cairo_t* cr = c.cr();
  // The two lever slots, with a mark every tenth of the travel: a lever
  // handle's grip centre runs from y = 236 at idle to y = 36 at full.
  for (double x : {41.0, 179.0}) {
    // The slot is 12 wide and centred on x, from y = 22 to 254, so it runs past both ends of the
    // 36 to 236 travel.
    RoundedRectPath(cr, x - 6, 22, 12, 232, 6);
    SetColour(cr, {0.05, 0.05, 0.055});
    cairo_fill(cr);
    // The marks face inwards: right of the left slot, starting at 51, and left of the right slot,
    // ending at 169. Both leave 10 pixels to the slot's centre line.
    const double mark_x = x < 100 ? x + 10 : x - 18;
    SetColour(cr, colour::kMark);
    for (int tenth = 0; tenth <= 10; ++tenth) {
      // Twenty pixels a tenth, counted upwards from idle: tenth 5 gives y = 136 and tenth 10 gives
      // 36. These numbers must follow the lever's travel, or the marks no longer agree with the
      // handle.
      const double y = 236 - 20.0 * tenth;
      // Idle, half and full get the longer mark. On the right slot 8 - w is added to the start, so
      // a short mark runs from 164 to 169 and keeps its slot end in line with the long ones.
      const double w = tenth % 5 == 0 ? 8 : 5;
      cairo_rectangle(cr, x < 100 ? mark_x : mark_x + 8 - w, y - 0.75, w, 1.5);
    }
    // The eleven rectangles gather in one path and are filled together.
    cairo_fill(cr);
  }
  Text(c, "THROTTLE", 110, 12, Legend(9));
  Text(c, "MAX", 110, 36, Legend(8));
  Text(c, "GROUND", 110, 231, Legend(7));
  Text(c, "IDLING", 110, 240, Legend(7));
  Text(c, "GROUND START", 41, 263, Legend(7));
  Text(c, "GROUND START", 179, 263, Legend(7));
  // The autopilot engage button's socket.
  Text(c, "AUTO-PILOT", 110, 84, Legend(7));
  Text(c, "ENGAGE", 110, 136, Legend(7));
  LampSocket(c, {110, 110}, 17, {0.10, 0.10, 0.11});
}

// A round indicator window for the turning half-yellow discs (the disc's
// bezel, radius 52, comes over it), with marks and numerals on the face
// around it at the disc's table directions, clear of the bezel.
void DiscWindow(Canvas& c, const DialScale& s, const std::vector<Label>& labels) {
  // Face, marks and numerals all take their centre from the scale's pivot, so the window follows
  // the disc if its record moves.
  const Point centre = s.pivot();
  DialFace(c, centre, 72, colour::kFace);
  Bezel(c, centre, 74, 72);
  // Inner radius, outer radius and width: the marks start one pixel outside the disc's bezel at
  // 52, and the numerals at 64 still fit within the face radius of 72.
  for (const Label& label : labels) Tick(c, s, label.value, {53, 58, 2});
  TextStyle numerals;
  numerals.size = 9;
  numerals.bold = true;
  Numerals(c, s, labels, 64, numerals);
}

void TailFlaps(Canvas& c) {
  PanelPlate(c, colour::kCase);
  const DialScale s = ScaleFor("Tail_Flaps_Position", 2350);
  // The value places the mark and the text is printed as given. The values are evenly spaced by
  // 5460 but the last numeral rises by only 5, so the text can't be worked out from the value.
  DiscWindow(c, s, {{0, "0"}, {5460, "10"}, {10920, "20"}, {16380, "25"}});
  Text(c, "TAIL", 16, 10, Legend(7));
  Text(c, "FLAP", 16, 19, Legend(7));
  Screw(c, {8, 142}, 3);
  Screw(c, {142, 142}, 3);
}

void FlapsAileronsDroop(Canvas& c) {
  PanelPlate(c, colour::kCase);
  const DialScale droop = ScaleFor("Flaps_Ailerons_Droop_Position", 2350);
  // Both scales name the same gauge and id; the last argument picks the other needle entry. The
  // two windows use equal values with different numerals: 10920 reads 30 for the flaps and 20 for
  // the droop.
  const DialScale flaps = ScaleFor("Flaps_Ailerons_Droop_Position", 2350, 1);
  DiscWindow(c, flaps, {{0, "0"}, {5460, "15"}, {10920, "30"}, {16380, "45"}});
  DiscWindow(c, droop, {{0, "0"}, {5460, "10"}, {10920, "20"}, {16380, "25"}});
  Text(c, "FLAPS", 20, 10, Legend(7));
  TextLines(c, {"AILERON", "DROOP"}, 272, 14, 9, Legend(7));
  Screw(c, {8, 142}, 3);
  Screw(c, {292, 142}, 3);
  Screw(c, {150, 10}, 3);
  Screw(c, {150, 140}, 3);
}

void RollTrim(Canvas& c) {
  DialBody(c, {75, 75}, 64);
  const DialScale s = ScaleFor("Roll_Trim_Indicator", 2390);
  // Both wing tips of the aircraft symbol read the trim: marks either side.
  for (int degrees = -10; degrees <= 15; degrees += 5) {
    const double width = degrees == 0 ? 2.5 : 1.6;
    // The zero mark is thicker and starts 4 pixels nearer the pivot, so level trim stands out.
    const double inner = degrees == 0 ? 50 : 54;
    const double d = s.DirectionOf(Radians(degrees));
    // Adding 180 degrees repeats the mark straight across the pivot, so each of the six values
    // gives two marks. Every mark is stroked on its own because the width changes at zero.
    for (double side : {0.0, 180.0}) {
      const Point a = Polar(s.pivot(), d + side, inner);
      const Point b = Polar(s.pivot(), d + side, 62);
      cairo_t* cr = c.cr();
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, b.x, b.y);
      cairo_set_line_width(cr, width);
      SetColour(cr, colour::kMark);
      cairo_stroke(cr);
    }
  }
  Text(c, "AILERONS", 75, 112, Legend(8));
}

void RudderTrim(Canvas& c) {
  DialBody(c, {75, 75}, 64);
  const DialScale s = ScaleFor("Rudder_Trim_Indicator", 2420);
  Ticks(c, s, Radians(-10), Radians(10), Radians(2.5), {56, 62, 1.4});
  // These run from 52 to 62 and so cover the finer marks, which start at 56, wherever the two
  // steps meet.
  Ticks(c, s, Radians(-10), Radians(10), Radians(5), {52, 62, 2.2});
  TextStyle letters = Legend(8, colour::kMark);
  // The letters stand at the two ends of the scale, at radius 44, inside the longest marks.
  Text(c, "L", s.At(Radians(-10), 44).x, s.At(Radians(-10), 44).y, letters);
  Text(c, "R", s.At(Radians(10), 44).x, s.At(Radians(10), 44).y, letters);
  // Below the tail, which reaches 41 pixels under the pivot.
  Text(c, "RUDDER", 75, 128, Legend(7));
}

void PitchTrim(Canvas& c) {
  const Point pivot = {100, 100};
  DialBody(c, pivot, 88);
  const auto m = MarksFor(88);
  const DialScale s = ScaleFor("Pitch_Trim_Indicator", 2450);
  Ticks(c, s, Radians(20), Radians(-8), Radians(1), m.minor);
  // The major marks are 5 degrees apart above zero but 4 apart below it, hence the written list.
  // 15 and 5 have a mark without a numeral.
  for (int degrees : {20, 15, 10, 5, 0, -4, -8}) Tick(c, s, Radians(degrees), m.major);
  TextStyle numerals = m.numerals;
  numerals.size = 14;
  // The numerals below zero are printed without their sign, -8 as 8; the NOSE UP and NOSE DOWN
  // legends tell the two sides apart.
  Numerals(c, s,
           {{Radians(20), "20"},
            {Radians(10), "10"},
            {Radians(0), "0"},
            {Radians(-4), "4"},
            {Radians(-8), "8"}},
           m.numeral_radius, numerals);
  // The legends inside the scale, clear of its numerals: NOSE UP under 10
  // and 20, NOSE DOWN under the pivot, left of 4 and above 8.
  Text(c, "NOSE UP", 78, 80, Legend(8));
  Text(c, "NOSE DOWN", 100, 121, Legend(7.5));
  TextLines(c, {"TAIL", "PLANE"}, 72, 146, 10, Legend(8));
}

// The plate takes the size of the canvas, so the lamps that share this differ only in socket and
// lettering. The callers write their legends afterwards, since the plate would cover them.
void LampHousing(Canvas& c, Point lamp, double lamp_radius) {
  Plate(c, 0, 0, c.width(), c.height(), 4, colour::kPanelDark);
  LampSocket(c, lamp, lamp_radius);
}

void SpeedBrakeLight(Canvas& c) {
  LampHousing(c, {21.5, 14.5}, 10.5);
  Text(c, "AIRBRAKE", 22, 35, Legend(7));
}

void ArrestorHookLight(Canvas& c) {
  LampHousing(c, {21.5, 14.5}, 10);
  Text(c, "ARR.HOOK", 22, 35, Legend(7));
}

void GearLight(Canvas& c) {
  LampHousing(c, {15, 32}, 10);
  Text(c, "U/C", 16.5, 9, Legend(7));
  Text(c, "WARNING", 16.5, 53, Legend(6));
}

void SixGearLights(Canvas& c) {
  cairo_t* cr = c.cr();
  // Only a disc is painted here, with no plate behind it, so the corners of the picture stay as
  // they were. The light rim at radius 48 lies wholly within the disc's 49.5.
  cairo_arc(cr, 50, 50, 49.5, 0, 2 * kPi);
  SetColour(cr, colour::kPanelDark);
  cairo_fill(cr);
  cairo_arc(cr, 50, 50, 48, 0, 2 * kPi);
  SetColour(cr, colour::kPanelLight);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Sockets under the green (down) and red (in transit) lamps of each leg.
  for (Point p : {Point{45, 81}, Point{74, 70}, Point{20, 62}})
    LampSocket(c, p, 7.5, {0.06, 0.12, 0.07});
  for (Point p : {Point{56, 19}, Point{80, 39}, Point{26, 30}})
    LampSocket(c, p, 7.5, {0.14, 0.05, 0.05});
  // Each letter stands at about the mean height of its leg's two lamps: for R these are at 70 and
  // 39, and the letter is at 54.
  TextStyle letter = Legend(7, colour::kLegendDim);
  Text(c, "N", 50, 50, letter);
  Text(c, "L", 33, 48, letter);
  Text(c, "R", 67, 54, letter);
}

// Notches of the flap lever, top (up) to bottom (45): y = 25, 51, 77, 103.
void FlapsLever(Canvas& c) {
  Plate(c, 0, 0, 171, 109, 4);
  cairo_t* cr = c.cr();
  RoundedRectPath(cr, 79, 14, 10, 94, 5);
  SetColour(cr, {0.04, 0.04, 0.045});
  cairo_fill(cr);
  SetColour(cr, colour::kMark);
  // Each mark is centred on its notch, so 51 covers 50.25 to 51.75. The numerals 15, 30 and 45
  // repeat the same y values below, so a notch that moves needs both changed.
  for (double y : {25.0, 51.0, 77.0, 103.0}) cairo_rectangle(cr, 92, y - 0.75, 36, 1.5);
  cairo_fill(cr);
  Text(c, "FLAP", 20, 10, Legend(9));
  Text(c, "15", 145, 51, Legend(9));
  Text(c, "30", 145, 77, Legend(9));
  Text(c, "45", 145, 103, Legend(9));
  TextLines(c, {"TAKE", "OFF"}, 20, 51, 9, Legend(7));
  Text(c, "DOWN", 20, 103, Legend(7));
  TextLines(c, {"AILERON", "DROOP"}, 150, 12, 8, Legend(6));
  Screw(c, {8, 30}, 2.5);
  Screw(c, {8, 80}, 2.5);
}

void GearUpButton(Canvas& c) {
  // A wheel-shaped gear knob: pale rubber tyre, dark hub, marked UP.
  cairo_t* cr = c.cr();
  // Between save and restore the origin is the hub and x is stretched by 1.3, so the circle of
  // radius 31 becomes an oval about 81 wide and 62 high. The restore must come before the
  // lettering, or UP would be shifted and stretched too.
  cairo_save(cr);
  cairo_translate(cr, 42.5, 32);
  cairo_scale(cr, 1.3, 1.0);
  // The inner circle lies up and to the left of the hub, which puts the highlight there and makes
  // the tyre look round.
  cairo_pattern_t* tyre = cairo_pattern_create_radial(-6, -8, 2, 0, 0, 31);
  cairo_pattern_add_color_stop_rgb(tyre, 0, 0.97, 0.97, 0.95);
  cairo_pattern_add_color_stop_rgb(tyre, 1, 0.62, 0.62, 0.60);
  cairo_arc(cr, 0, 0, 31, 0, 2 * kPi);
  cairo_set_source(cr, tyre);
  cairo_fill(cr);
  // The context holds its own reference to the source, so this gives up only the one from the
  // create call.
  cairo_pattern_destroy(tyre);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, {0.35, 0.35, 0.34});
  // Twenty-four tread lines, 15 degrees apart, run over the outer 4 units of the tyre. They form
  // one path for a single stroke, and the hub of radius 19 painted next does not reach them.
  for (int i = 0; i < 24; ++i) {
    const double a = 2 * kPi * i / 24;
    cairo_move_to(cr, 27 * std::cos(a), 27 * std::sin(a));
    cairo_line_to(cr, 31 * std::cos(a), 31 * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_arc(cr, 0, 0, 19, 0, 2 * kPi);
  SetColour(cr, {0.80, 0.80, 0.78});
  cairo_fill(cr);
  cairo_restore(cr);
  Text(c, "UP", 42.5, 32, Legend(17, {0.10, 0.10, 0.10}));
}

void GearDownButton(Canvas& c) {
  cairo_t* cr = c.cr();
  // The dark shape goes down first; the face is inset by 3 pixels on every side, and what remains
  // visible is the border.
  RoundedRectPath(cr, 1, 1, 50, 45, 8);
  SetColour(cr, {0.45, 0.28, 0.04});
  cairo_fill(cr);
  // The gradient runs from y = 3 to 44, just beyond the face's 4 to 43, so it shades the full
  // height from light to dark.
  cairo_pattern_t* face = cairo_pattern_create_linear(0, 3, 0, 44);
  cairo_pattern_add_color_stop_rgb(face, 0, 1.0, 0.80, 0.35);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.88, 0.52, 0.06);
  RoundedRectPath(cr, 4, 4, 44, 39, 6);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  Text(c, "DOWN", 26, 23.5, Legend(12, {0.12, 0.08, 0.02}));
}

void ArrestorHookLever(Canvas& c) {
  Plate(c, 0, 0, 60, 117, 4, colour::kPanelDark);
  cairo_t* cr = c.cr();
  // The slot runs from y = 16 to 102, and UP and DN stand 10 pixels inside its ends.
  RoundedRectPath(cr, 25, 16, 10, 86, 5);
  SetColour(cr, {0.04, 0.04, 0.045});
  cairo_fill(cr);
  Text(c, "ARRESTER", 30, 7, Legend(7));
  Text(c, "HOOK", 30, 110, Legend(7));
  Text(c, "UP", 52, 26, Legend(7));
  Text(c, "DN", 52, 92, Legend(7));
}

void AirbrakeSwitch(Canvas& c) {
  Plate(c, 0, 0, 78, 120, 4);
  cairo_t* cr = c.cr();
  // The slot is centred on the plate, 34 to 44 of 78, and IN and OUT stand 6 pixels inside its
  // ends.
  RoundedRectPath(cr, 34, 16, 10, 94, 5);
  SetColour(cr, {0.04, 0.04, 0.045});
  cairo_fill(cr);
  Text(c, "SPEED BRAKE", 39, 7, Legend(7));
  Text(c, "IN", 62, 22, Legend(8));
  Text(c, "OUT", 62, 104, Legend(8));
  Screw(c, {8, 112}, 2.5);
  Screw(c, {70, 112}, 2.5);
}

void BatteryAirbrakeSwitch(Canvas& c) {
  PanelPlate(c);
  CornerScrews(c, 7, 3);
  cairo_t* cr = c.cr();
  // Group frames: airbrake standby at the top, generators and battery below.
  SetColour(cr, colour::kLegendDim);
  cairo_set_line_width(cr, 1);
  // The half-pixel edges let a line of width 1 fill whole pixels: one centred on 8.5 covers 8 to
  // 9, while one on 8 would blur over two. The three frames are stroked together.
  RoundedRectPath(cr, 8.5, 14.5, 201, 124, 4);
  RoundedRectPath(cr, 3.5, 146.5, 126, 118, 4);
  RoundedRectPath(cr, 138.5, 146.5, 74, 118, 4);
  cairo_stroke(cr);
  TextLines(c, {"AIRBRAKE", "STANDBY"}, 58, 80, 13, Legend(10));
  Text(c, "IN", 150, 30, Legend(8));
  Text(c, "OFF", 199, 80, Legend(8));
  Text(c, "OUT", 150, 128, Legend(8));
  // The collar is level with OFF at y = 80, and IN and OUT stand about 50 pixels above and below
  // it.
  ToggleCollar(c, {150, 80}, 11);
  Text(c, "A.C. GENERATORS", 66, 156, Legend(8));
  Text(c, "PORT", 33, 170, Legend(8));
  Text(c, "STBD.", 92, 170, Legend(8));
  Text(c, "BATTERY", 175, 154, Legend(8));
  Text(c, "MASTER", 175, 165, Legend(8));
  // Only the two generator columns read ON; the battery's upper position reads FLIGHT, so its
  // legends are written apart. The last loop gives all three columns the same collar.
  for (double x : {33.0, 92.0}) {
    Text(c, "ON", x, 181, Legend(6));
    Text(c, "OFF", x, 260, Legend(6));
  }
  Text(c, "FLIGHT", 173, 181, Legend(6));
  Text(c, "OFF", 173, 260, Legend(6));
  for (double x : {33.0, 92.0, 173.0}) ToggleCollar(c, {x, 222}, 9);
}

}  // namespace

// The ids here belong to the faces, while those passed to ScaleFor belong to the needles: RollTrim
// paints picture 2380 but reads the scale of 2390. Renumbering one does not change the other.
PictureList SystemsBackgrounds() {
  PictureList list = {
      Background(3000, ThrustLevers),       Background(2330, TailFlaps),
      Background(2360, FlapsAileronsDroop), Background(2380, RollTrim),
      Background(2410, RudderTrim),         Background(2440, PitchTrim),
      Background(4090, SpeedBrakeLight),    Background(4020, FlapsLever),
      Background(2080, GearLight),          Background(3370, SixGearLights),
      Background(3450, GearUpButton),       Background(3460, GearDownButton),
      Background(4070, ArrestorHookLever),  Background(4110, ArrestorHookLight),
      Background(4000, AirbrakeSwitch),     Background(4040, BatteryAirbrakeSwitch),
  };
  return list;
}

}  // namespace art

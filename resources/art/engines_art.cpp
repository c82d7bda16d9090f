// Pictures of the engine instruments (spool speeds, gas temperature, pressure ratio and its switch,
// fuel flow, blowing pressures), drawn with the art toolkit (see README.md). A picture listed here
// replaces the first drawing of the same id and language in backgrounds/.
//
// Every dial face takes its marks and numerals from its needles' own tables in the gauge records
// (ScaleFor), so a mark sits where the needle points for its value. Needles point right from
// their pivot, as needles with a table do; the bezel rings are drawn over the needles with the hub
// caps of their pivots, and stay clear inside.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/art/art_registry.h"
#include "resources/art/toolkit/draw.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Rankine(double celsius) { return 491.67 + 1.8 * celsius; }

// Marks and numerals of a round dial of face radius r, in proportion.
struct DialMarks {
  TickStyle major, medium, minor;
  TextStyle numerals;
  double numeral_radius;
};

DialMarks MarksFor(double r) {
  const double k = r / 132.0;
  DialMarks m;
  m.major = {r - 24 * k, r - 3 * k, 3.4 * k};
  m.medium = {r - 16 * k, r - 3 * k, 2.2 * k};
  m.minor = {r - 10 * k, r - 3 * k, 1.4 * k};
  m.numerals.size = 22 * k;
  m.numerals.bold = true;
  m.numeral_radius = r - 44 * k;
  return m;
}

// Labels v, v + step, ... to `to`, printed as v / divisor.
std::vector<Label> Every(double from, double to, double step, double divisor = 1,
                         const char* format = "%g") {
  std::vector<Label> labels;
  const long n = static_cast<long>((to - from) / step + 0.5);
  for (long i = 0; i <= n; ++i) {
    const double v = from + step * static_cast<double>(i);
    char text[32];
    std::snprintf(text, sizeof text, format, v / divisor);
    labels.push_back({v, text});
  }
  return labels;
}

// A small dial within a face: its ring, its darker face and a lip of light.
void SubDial(Canvas& c, Point centre, double radius) {
  cairo_new_path(c.cr());  // no line from where the lettering before it ended
  Bezel(c, centre, radius + 3, radius);
  DialFace(c, centre, radius, {0.085, 0.085, 0.095});
}

// A bezel ring over a dial, the inside clear, with the hub caps of its needles.
Painter RingOver(Point centre, double face_radius, std::vector<std::pair<Point, double>> hubs) {
  return [=](Canvas& c) {
    BezelOverlay(c, centre, face_radius + 13, face_radius);
    for (const auto& [hub, radius] : hubs) HubCap(c, hub, radius);
  };
}

// A white needle pointing right from its pivot: a blade tapering to the tip across the picture
// but for a pixel, and a short narrower counterweight tail, so the tip is plain at a glance.
Painter Needle(Point pivot, double width, Rgb colour = colour::kMark) {
  return [=](Canvas& c) {
    const double length = c.width() - pivot.x - 1;
    const double tail = std::min(pivot.x - 1, 0.22 * length);
    const double w = width / 2;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, pivot.x, pivot.y);
    cairo_move_to(cr, 0, -w);
    cairo_line_to(cr, length - width, -w * 0.35);
    cairo_line_to(cr, length, 0);
    cairo_line_to(cr, length - width, w * 0.35);
    cairo_line_to(cr, 0, w);
    cairo_line_to(cr, -tail, w * 0.6);
    cairo_line_to(cr, -tail, -w * 0.6);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, w * 1.2, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
  };
}

// ---- Engine_LP_RPM and Engine_HP_RPM --------------------------------------

constexpr Point kSpoolPivot = {151, 152};
constexpr double kSpoolFace = 130;

void SpoolSpeedFace(Canvas& c) {
  RoundInstrument(c, kSpoolPivot, kSpoolFace, 13);
  const DialMarks m = MarksFor(kSpoolFace);
  const DialScale main = ScaleFor("Engine_LP_RPM", 310);
  // Above 100 % the spool runs on a red sector up to the 105 stop.
  ScaleBand(c, main, 100, 105, m.minor.inner_radius, m.major.outer_radius, colour::kRed);
  Ticks(c, main, 0, 100, 1, m.minor);
  Ticks(c, main, 5, 95, 10, m.medium);
  Ticks(c, main, 0, 100, 10, m.major);
  Tick(c, main, 105, m.major);
  TextStyle numerals = m.numerals;
  numerals.size = 20;
  Numerals(c, main, Every(0, 90, 10), m.numeral_radius, numerals);
  Numerals(c, main, {{100, "100"}}, m.numeral_radius - 4, numerals);

  // Units of percent: one turn per 10 %.
  const DialScale units = ScaleFor("Engine_LP_RPM", 300);
  SubDial(c, units.pivot(), 29);
  Ticks(c, units, 0, 9.5, 0.5, {25, 29, 1.0});
  Ticks(c, units, 0, 9, 1, {22, 29, 1.6});
  TextStyle small = m.numerals;
  small.size = 9.5;
  // Every other unit numbered: all ten crowd the small dial.
  Numerals(c, units, Every(0, 8, 2), 16, small);

  Text(c, "PERCENT", 151, 200, Legend(12));
  Text(c, "RPM", 151, 215, Legend(12));
}

// ---- Turbine_Gas_Temp ------------------------------------------------------

constexpr Point kTemperatureCentre = {150, 150};
constexpr double kTemperatureFace = 132;

void GasTemperatureFace(Canvas& c) {
  RoundInstrument(c, kTemperatureCentre, kTemperatureFace, 13);
  const DialMarks m = MarksFor(kTemperatureFace);
  const DialScale s = ScaleFor("Turbine_Gas_Temp", 360);
  // The limit: a red sector over the last 25 degrees before 800.
  ScaleBand(c, s, Rankine(775), Rankine(800), m.minor.inner_radius, m.major.outer_radius,
            colour::kRed);
  for (int celsius = 0; celsius <= 800; celsius += 25) Tick(c, s, Rankine(celsius), m.minor);
  for (int celsius = 50; celsius <= 750; celsius += 100) Tick(c, s, Rankine(celsius), m.medium);
  for (int celsius = 0; celsius <= 800; celsius += 100) Tick(c, s, Rankine(celsius), m.major);
  std::vector<Label> labels;
  for (int celsius = 200; celsius <= 800; celsius += 100) {
    labels.push_back({Rankine(celsius), std::to_string(celsius / 100)});
  }
  Numerals(c, s, labels, m.numeral_radius, m.numerals);
  Text(c, "T.G.T.", 151, 190, Legend(14));
  Text(c, "\u00B0C x 100", 151, 207, Legend(11));
}

// ---- Engine_Pressure_Ratio ------------------------------------------------

constexpr Point kRatioCentre = {151, 151};
constexpr double kRatioFace = 132;

void PressureRatioFace(Canvas& c) {
  RoundInstrument(c, kRatioCentre, kRatioFace, 12);
  const DialMarks m = MarksFor(kRatioFace);
  const DialScale main = ScaleFor("Engine_Pressure_Ratio", 1390);
  Ticks(c, main, 1.2, 3.4, 0.05, m.minor);
  Ticks(c, main, 1.2, 3.4, 0.1, m.medium);
  const std::vector<Label> labels = {{1.2, "1.2"}, {1.5, "1.5"}, {2.0, "2.0"},
                                     {2.5, "2.5"}, {3.0, "3.0"}, {3.4, "3.4"}};
  for (const Label& label : labels) Tick(c, main, label.value, m.major);
  TextStyle numerals = m.numerals;
  numerals.size = 18;
  Numerals(c, main, labels, m.numeral_radius, numerals);

  // Hundredths: one turn per 0.1, 0 at the top.
  const DialScale hundredths = ScaleFor("Engine_Pressure_Ratio", 1380);
  SubDial(c, hundredths.pivot(), 23);
  Ticks(c, hundredths, 0, 0.095, 0.005, {20, 23, 0.9});
  Ticks(c, hundredths, 0, 0.09, 0.01, {17, 23, 1.4});
  TextStyle small = m.numerals;
  small.size = 9;
  Numerals(c, hundredths, {{0, "0"}, {0.02, "2"}, {0.04, "4"}, {0.06, "6"}, {0.08, "8"}}, 11,
           small);

  Text(c, "PRESS", 151, 198, Legend(12));
  Text(c, "RATIO", 151, 213, Legend(12));
}

// ---- EPR_Switch ------------------------------------------------------------

// The switch plate, its lever leaning towards PORT (left) or STBD (right).
void EprSwitchPlate(Canvas& c, bool towards_port) {
  Plate(c, 0, 0, 95, 29, 3);
  Text(c, "ENGINE THRUST", 47.5, 5.5, Legend(6.5));
  Text(c, "PORT", 14, 19, Legend(8, towards_port ? colour::kMark : colour::kLegendDim));
  Text(c, "STBD", 81, 19, Legend(8, towards_port ? colour::kLegendDim : colour::kMark));
  // The lever: a bright bar leaning 70 degrees to its side, a ball at its end.
  const Point base = {47.5, 19};
  const double lean = (towards_port ? -70.0 : 70.0) * kPi / 180;
  const Point tip = {base.x + 17 * std::sin(lean), base.y - 17 * std::cos(lean)};
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, base.x, base.y);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_set_line_width(cr, 5);
  SetColour(cr, colour::kMetalDark);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, colour::kMetalLight);
  cairo_stroke(cr);
  ToggleCollar(c, base, 5.5);
  cairo_new_path(cr);
  cairo_arc(cr, tip.x, tip.y, 3.2, 0, 2 * kPi);
  SetColour(cr, colour::kMetalLight);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, colour::kMetalDark);
  cairo_stroke(cr);
}

// ---- Fuel_Flow ---------------------------------------------------------------

constexpr Point kFuelCentre = {152, 152};
constexpr double kFuelFace = 130;

void FuelFlowFace(Canvas& c, bool english) {
  RoundInstrument(c, kFuelCentre, kFuelFace, 13);
  const DialMarks m = MarksFor(kFuelFace);
  const DialScale s = ScaleFor("Fuel_Flow", 2480);
  // Marked in hundreds of pounds a minute: 6000 lb/h a mark, 600 a tenth.
  Ticks(c, s, 0, 18000, 600, m.minor);
  Ticks(c, s, 3000, 15000, 6000, m.medium);
  Ticks(c, s, 0, 18000, 6000, m.major);
  Numerals(c, s, Every(0, 18000, 6000, 6000), m.numeral_radius, m.numerals);
  Text(c, english ? "FUEL FLOW" : "D\u00C9BIT", 152, 198, Legend(12));
  Text(c, "lb / min x100", 152, 214, Legend(11));
}

// ---- Blowing_Pressure_Left and _Right ----------------------------------------

constexpr Point kBlowingCentre = {150, 150};
constexpr double kBlowingFace = 132;

void BlowingPressureFace(Canvas& c) {
  RoundInstrument(c, kBlowingCentre, kBlowingFace, 12);
  const DialMarks m = MarksFor(kBlowingFace);
  const DialScale s = ScaleFor("Blowing_Pressure_Left", 5260);
  Ticks(c, s, 0, 120, 5, m.minor);
  Ticks(c, s, 10, 110, 20, m.medium);
  Ticks(c, s, 0, 120, 20, m.major);
  TextStyle numerals = m.numerals;
  numerals.size = 20;
  Numerals(c, s, Every(0, 120, 20), m.numeral_radius, numerals);
  Text(c, "BLOWING", 150, 198, Legend(11));
  Text(c, "P.S.I.", 150, 214, Legend(13));
}

// The blowing-pressure needle: a broad hub disc and a tapering pointer.
void BlowingNeedle(Canvas& c) {
  const Point pivot = {21, 21};
  Needle(pivot, 7)(c);
  cairo_t* cr = c.cr();
  cairo_arc(cr, pivot.x, pivot.y, 13, 0, 2 * kPi);
  SetColour(cr, {0.16, 0.16, 0.17});
  cairo_fill(cr);
  cairo_arc(cr, pivot.x, pivot.y, 13, 0, 2 * kPi);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, colour::kMark);
  cairo_stroke(cr);
}

}  // namespace

PictureList EnginePictures() {
  PictureSpec fuel_us = Background(2470, [](Canvas& c) { FuelFlowFace(c, true); });
  fuel_us.language = kUsEnglish;
  return {
      // Spool speeds.
      Background(290, SpoolSpeedFace),
      Picture(300, 40, 6, Needle({12, 3}, 4)),
      Picture(310, 158, 18, Needle({37, 9}, 8)),
      Picture(320, 300, 300, RingOver(kSpoolPivot, kSpoolFace, {{kSpoolPivot, 9}, {{93, 94}, 4}})),
      // Gas temperature.
      Background(350, GasTemperatureFace),
      Picture(360, 157, 12, Needle({44, 6}, 7)),
      Picture(370, 300, 300, RingOver(kTemperatureCentre, kTemperatureFace, {{{151, 146}, 9}})),
      // Pressure ratio and its switch.
      Background(1370, PressureRatioFace),
      Picture(1380, 35, 6, Needle({14, 3}, 4)),
      Picture(1390, 156, 12, Needle({34, 6}, 7)),
      Picture(1400, 300, 300,
              RingOver(kRatioCentre, kRatioFace, {{kRatioCentre, 9}, {{243, 151}, 3.5}})),
      Background(1410, [](Canvas& c) { EprSwitchPlate(c, true); }),
      Picture(1420, 95, 29, [](Canvas& c) { EprSwitchPlate(c, false); }),
      // Fuel flow.
      Background(2470, [](Canvas& c) { FuelFlowFace(c, false); }),
      fuel_us,
      Picture(2480, 138, 20, Needle({33, 10}, 8)),
      Picture(2490, 300, 300, RingOver(kFuelCentre, kFuelFace, {{kFuelCentre, 9}})),
      // Blowing pressure.
      Background(5250, BlowingPressureFace),
      Picture(5260, 131, 42, BlowingNeedle),
      Picture(5270, 300, 300, RingOver(kBlowingCentre, kBlowingFace, {{kBlowingCentre, 6}})),
  };
}

}  // namespace art

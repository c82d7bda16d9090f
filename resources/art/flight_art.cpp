// Pictures of the flight instruments, drawn with the art toolkit (see
// README.md): pointers, cards, drums, strips, flags, knobs, windows and
// overlays. Backgrounds come from backgrounds/flight_backgrounds.cpp.
//
// Conventions kept here:
// - pointers whose needle has a calibration table point right from their
//   pivot, the one knob without a table points up;
// - windows (picture id + 1) are opaque where the moving picture shows;
// - dial marks come from the needles' own tables (ScaleFor), strips and
//   drums from the pitch their element's range gives them;
// - sprites drawn at a picture scale factor other than 1 are painted in the
//   gauge's own pixels through the inverse scale, so the host's stretch
//   gives them back their shape.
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

constexpr Rgb kInk = {0.05, 0.05, 0.05};        // visible black
constexpr Rgb kSkyBlack = {0.07, 0.07, 0.075};  // the attitude sphere's upper half
constexpr Rgb kDrum = {0.09, 0.09, 0.09};
constexpr Rgb kHoldPointer = {0.96, 0.52, 0.10};
constexpr Rgb kSymbol = {0.98, 0.72, 0.10};  // aircraft symbols and bugs
constexpr Rgb kCommandBar = {0.95, 0.36, 0.86};
constexpr Rgb kSecondsHand = {0.90, 0.22, 0.16};

// ---- Shared pieces ------------------------------------------------------

void FillAll(Canvas& c, Rgb colour) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  SetColour(cr, colour);
  cairo_fill(cr);
}

// A window picture: the moving picture shows where it is painted.
void WholeOpening(Canvas& c) { FillAll(c, {1, 1, 1}); }

void CircleOpening(Canvas& c, Point centre, double radius) {
  cairo_t* cr = c.cr();
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * kPi);
  SetColour(cr, {1, 1, 1});
  cairo_fill(cr);
}

Painter Circle(Point centre, double radius) {
  return [=](Canvas& c) { CircleOpening(c, centre, radius); };
}

// A bezel ring over the needles with the pivot's cap; inside stays clear.
Painter RingOverlay(Point centre, double outer, double inner, Point hub, double hub_radius) {
  return [=](Canvas& c) {
    BezelOverlay(c, centre, outer, inner);
    if (hub_radius > 0) HubCap(c, hub, hub_radius);
  };
}

// A knob whose index line points along its needle's zero: up without a
// table, right where a table turns the picture's rightward axis.
void IndexedKnob(Canvas& c, Point centre, double radius, PointerAim aim) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  if (aim == PointerAim::Right) cairo_rotate(cr, 90 * kDeg);
  cairo_translate(cr, -centre.x, -centre.y);
  Knob(c, centre, radius);
  cairo_restore(cr);
}

// A triangle from a base across the picture's x axis at `base_x` to an apex
// at `apex_x`, centred on y = `axis_y`.
void Wedge(Canvas& c, double base_x, double apex_x, double axis_y, double half_width, Rgb colour) {
  cairo_t* cr = c.cr();
  cairo_move_to(cr, base_x, axis_y - half_width);
  cairo_line_to(cr, apex_x, axis_y);
  cairo_line_to(cr, base_x, axis_y + half_width);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, kInk);
  cairo_stroke(cr);
}

// A drum strip: one label per step from the top, the first centred in the
// window when the strip stands at its top position, one step every `pitch`
// pixels after it.
void Drum(Canvas& c, const std::vector<std::string>& labels, double window_height, double pitch,
          const TextStyle& style) {
  FillAll(c, kDrum);
  for (size_t i = 0; i < labels.size(); ++i) {
    Text(c, labels[i], c.width() / 2.0, window_height / 2 + pitch * static_cast<double>(i), style);
  }
}

TextStyle DrumDigits(double size, bool condensed = false) {
  TextStyle style;
  style.size = size;
  style.bold = true;
  style.condensed = condensed;
  return style;
}

// Lettering turned clockwise by `turn_deg` about its own centre.
void TurnedText(Canvas& c, const std::string& text, Point at, double turn_deg,
                const TextStyle& style) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_rotate(cr, turn_deg * kDeg);
  Text(c, text, 0, 0, style);
  cairo_restore(cr);
}

// A striped failure flag with its legend.
void OffFlag(Canvas& c, double legend_size) {
  Stripes(c, 0, 0, c.width(), c.height(), colour::kRed, colour::kMark, 5);
  const double w = c.width() * 0.7;
  const double h = legend_size * 1.5;
  cairo_t* cr = c.cr();
  RoundedRectPath(cr, (c.width() - w) / 2, (c.height() - h) / 2, w, h, 2);
  SetColour(cr, kInk);
  cairo_fill(cr);
  TextStyle legend = DrumDigits(legend_size);
  Text(c, "OFF", c.width() / 2.0, c.height() / 2.0, legend);
}

// ---- IFIS_Attitude ----------------------------------------------------

constexpr Point kIfisCentre = {124, 125};

// The sphere is drawn by the host at 1 / 0.7 across and 1 / 0.45 down; it is
// painted here in gauge pixels, 1.35 per degree of pitch, sky above.
void IfisSphere(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, 0.7, 0.45);
  const double w = c.width() / 0.7;
  const double h = c.height() / 0.45;
  const double horizon = h / 2;
  const double mid = w / 2;
  cairo_rectangle(cr, 0, 0, w, horizon);
  SetColour(cr, kSkyBlack);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  SetColour(cr, colour::kEarth);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, horizon - 2, w, 4);
  SetColour(cr, colour::kMark);
  cairo_fill(cr);
  // 13.5 pixels per 10 degrees: a bar every 10, a short one at the fives up
  // to 30, numbers every 20. Lines are 3 pixels, over one picture row.
  TextStyle numerals = DrumDigits(10);
  for (int pitch_deg = -90; pitch_deg <= 90; pitch_deg += 5) {
    if (pitch_deg == 0 || (pitch_deg % 10 != 0 && std::abs(pitch_deg) > 30)) continue;
    const double y = horizon - 1.35 * pitch_deg;
    const double half = pitch_deg % 10 == 0 ? 20 : 8;
    cairo_rectangle(cr, mid - half, y - 1.5, 2 * half, 3);
    SetColour(cr, colour::kMark);
    cairo_fill(cr);
    if (pitch_deg % 20 == 0) {
      const std::string text = std::to_string(std::abs(pitch_deg));
      Text(c, text, mid - half - 11, y, numerals);
      Text(c, text, mid + half + 11, y, numerals);
    }
  }
}

// Marks for the bank pointer at the sphere's rim, from the pointer's table,
// on a ring whose inner lip (a shadowed step down to the glass, radius 98
// to 104) takes the sphere's edge: a ladder bar leaving the window goes
// under the lip instead of ending in a sliver cut by the window's edge.
void IfisBankScale(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_arc(cr, kIfisCentre.x, kIfisCentre.y, 116, 0, 2 * kPi);
  cairo_arc_negative(cr, kIfisCentre.x, kIfisCentre.y, 104, 2 * kPi, 0);
  SetColour(cr, {0.10, 0.10, 0.11});
  cairo_fill(cr);
  cairo_pattern_t* lip = cairo_pattern_create_radial(kIfisCentre.x, kIfisCentre.y, 98,
                                                     kIfisCentre.x, kIfisCentre.y, 104);
  cairo_pattern_add_color_stop_rgb(lip, 0, 0.03, 0.03, 0.035);
  cairo_pattern_add_color_stop_rgb(lip, 1, 0.09, 0.09, 0.10);
  cairo_arc(cr, kIfisCentre.x, kIfisCentre.y, 104.5, 0, 2 * kPi);
  cairo_arc_negative(cr, kIfisCentre.x, kIfisCentre.y, 98, 2 * kPi, 0);
  cairo_set_source(cr, lip);
  cairo_fill(cr);
  cairo_pattern_destroy(lip);
  const DialScale bank = ScaleFor("IFIS_Attitude", 2020);
  for (double b : {-20.0, -10.0, 10.0, 20.0, -45.0, 45.0}) Tick(c, bank, b, {105, 111, 2});
  for (double b : {-90.0, -60.0, -30.0, 30.0, 60.0, 90.0}) Tick(c, bank, b, {105, 116, 3});
  const Point tip = bank.At(0, 104);
  const Point left = bank.At(-4, 115);
  const Point right = bank.At(4, 115);
  FillTriangle(c, tip, left, right, colour::kMark);
}

// Wings and centre dot; the symbol's centre (60, 10) sits on the sphere's.
void IfisAircraftSymbol(Canvas& c) {
  cairo_t* cr = c.cr();
  auto bar = [&](double x0, double x1, double drop_x) {
    cairo_rectangle(cr, x0, 8, x1 - x0, 4);
    cairo_rectangle(cr, drop_x, 8, 4, 10);
  };
  bar(4, 44, 40);
  bar(76, 116, 76);
  cairo_arc(cr, 60, 10, 3.5, 0, 2 * kPi);
  SetColour(cr, kSymbol);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, kInk);
  cairo_stroke(cr);
}

// Two command bars crossing at the picture's centre.
void IfisCommandBars(Canvas& c) {
  cairo_t* cr = c.cr();
  const double mid = c.width() / 2.0;
  cairo_rectangle(cr, mid - 1.5, mid - 90, 3, 180);
  cairo_rectangle(cr, mid - 90, mid - 1.5, 180, 3);
  SetColour(cr, kCommandBar);
  cairo_fill(cr);
}

void IfisOverlay(Canvas& c) { BezelOverlay(c, kIfisCentre, 124, 115); }

// ---- Standby_Attitude -------------------------------------------------

// The sphere with its horizon bar, drawn by the host at 1 / 0.8 down:
// painted in gauge pixels, 1.3 per degree of pitch; sky above, ground
// below, turning and moving with the aircraft behind the round window.
void StandbyHorizonBar(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_scale(cr, 1.0, 0.8);
  const double mid_x = c.width() / 2.0;
  const double mid_y = c.height() / 0.8 / 2;
  cairo_rectangle(cr, 0, 0, c.width(), mid_y);
  SetColour(cr, {0.16, 0.30, 0.46});
  cairo_fill(cr);
  cairo_rectangle(cr, 0, mid_y, c.width(), mid_y);
  SetColour(cr, {0.36, 0.23, 0.12});
  cairo_fill(cr);
  SetColour(cr, colour::kMark);
  cairo_rectangle(cr, 0, mid_y - 1, c.width(), 2);
  cairo_rectangle(cr, mid_x - 108, mid_y - 3, 80, 6);
  cairo_rectangle(cr, mid_x + 28, mid_y - 3, 80, 6);
  for (int pitch_deg : {-20, -10, 10, 20}) {
    const double half = pitch_deg % 20 == 0 ? 18 : 10;
    cairo_rectangle(cr, mid_x - half, mid_y - 1.3 * pitch_deg - 1, 2 * half, 2);
  }
  cairo_fill(cr);
}

void StandbyAircraftSymbol(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 6, 11, 50, 5);
  cairo_rectangle(cr, 104, 11, 50, 5);
  cairo_move_to(cr, 79, 13);
  cairo_line_to(cr, 64, 28);
  cairo_line_to(cr, 94, 28);
  cairo_close_path(cr);
  SetColour(cr, kSymbol);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, kInk);
  cairo_stroke(cr);
}

void StandbyBezel(Canvas& c) {
  BezelOverlay(c, {198, 197}, 166, 150);
  Knob(c, {58, 320}, 31, {.ridges = 28, .index_line = false});
  TextStyle legend = DrumDigits(9);
  legend.colour = colour::kLegend;
  Text(c, "PUSH", 58, 320, legend);
}

// ---- Standby_Direct_Gyro ----------------------------------------------

// Compass card: numbered every 30 degrees, the numbers turning with it so
// that each reads upright at the top index.
void GyroCard(Canvas& c) {
  const Point centre = {135, 135};
  cairo_t* cr = c.cr();
  cairo_arc(cr, centre.x, centre.y, 134, 0, 2 * kPi);
  SetColour(cr, {0.08, 0.08, 0.085});
  cairo_fill(cr);
  const DialScale rose = LinearScale(centre, 0, 1);
  Ticks(c, rose, 0, 355, 5, {124, 134, 1.3});
  Ticks(c, rose, 0, 350, 10, {117, 134, 2.2});
  TextStyle numerals = DrumDigits(19);
  for (int heading_deg = 0; heading_deg < 360; heading_deg += 30) {
    TurnedText(c, std::to_string(heading_deg / 10), Polar(centre, heading_deg, 102), heading_deg,
               numerals);
  }
}

// Selected-heading pointer: a yellow triangle at the card's rim on a bar from
// the pivot, drawn pointing right.
void GyroSelectedHeadingPointer(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 40, 6, 80, 2);
  SetColour(cr, kSymbol);
  cairo_fill(cr);
  Wedge(c, 116, 134, 7, 6.5, kSymbol);
}

// The fixed index at the top and the aircraft line over the card, inside a
// thin lip at the card's edge (the bezel itself, with its HDG legend, is the
// face's).
void GyroBezel(Canvas& c) {
  const Point centre = {150, 150};
  cairo_t* cr = c.cr();
  cairo_set_line_width(cr, 2);
  cairo_arc(cr, centre.x, centre.y, 135, 0, 2 * kPi);
  SetColour(cr, {0.03, 0.03, 0.035});
  cairo_stroke(cr);
  FillTriangle(c, {centre.x, centre.y - 116}, {centre.x - 7, centre.y - 134},
               {centre.x + 7, centre.y - 134}, colour::kOrange);
  // Aircraft: fuselage along the lubber line, wings and tail.
  cairo_rectangle(cr, centre.x - 2, centre.y - 32, 4, 62);
  cairo_rectangle(cr, centre.x - 28, centre.y - 10, 56, 4);
  cairo_rectangle(cr, centre.x - 12, centre.y + 22, 24, 3);
  SetColour(cr, colour::kOrange);
  cairo_fill(cr);
}

// The gyro's face, as the first drawing has it but with the HDG legend
// moved clear of the card (which covers everything within 135 pixels of the
// centre) and of the knob.
void GyroFace(Canvas& c) {
  const Point centre = {150, 150};
  PanelPlate(c, colour::kCase);
  CornerScrews(c, 10, 4);
  Bezel(c, centre, 148, 135);
  DialFace(c, centre, 135);
  LampSocket(c, {32, 268}, 32, {0.12, 0.12, 0.13});
  TextStyle legend = DrumDigits(11);
  legend.colour = colour::kLegend;
  Text(c, "HDG", 17, 224, legend);
  Text(c, "DG", 278, 282, legend);
}

// ---- Airspeed indicators ------------------------------------------------

void AirspeedLongPointer(Canvas& c) {
  Pointer(c, {.pivot = {38, 10}, .length = 112, .tail = 34, .width = 7});
}

void AirspeedShortPointer(Canvas& c) {
  Pointer(c, {.pivot = {25, 15},
              .length = 58,
              .tail = 22,
              .width = 13,
              .colour = {0.78, 0.78, 0.74},
              .arrow = true});
}

void StandbyAirspeedPointer(Canvas& c) {
  Pointer(c, {.pivot = {35, 13}, .length = 116, .tail = 32, .width = 8});
}

// ---- Linear_Airspeed ----------------------------------------------------

// Left half a white bar ending in a tick; the right half shows nothing, so
// the bar's window shows as much bar as the airspeed gives.
void AirspeedBar(Canvas& c) {
  cairo_t* cr = c.cr();
  const double half = c.width() / 2.0;
  cairo_rectangle(cr, 0, 3, half - 2, 7);
  cairo_rectangle(cr, half - 3, 0, 3, c.height());
  SetColour(cr, colour::kMark);
  cairo_fill(cr);
}

// 389 pixels per unit of Mach from 0 at the left end: ticks every 0.05 up to
// 0.7 and every 0.01 beyond, numbered every tenth.
void MachStrip(Canvas& c) {
  constexpr double kPxPerMach = 389;
  FillAll(c, {0.10, 0.10, 0.105});
  cairo_t* cr = c.cr();
  SetColour(cr, colour::kMark);
  const int last = static_cast<int>(c.width() / kPxPerMach * 100);
  for (int hundredths = 0; hundredths <= last; ++hundredths) {
    const bool tenth = hundredths % 10 == 0;
    const bool twentieth = hundredths % 5 == 0;
    if (hundredths < 70 && !twentieth) continue;
    const double x = kPxPerMach * hundredths / 100.0;
    const double height = tenth ? 9 : twentieth ? 6 : 3.5;
    cairo_rectangle(cr, x - (tenth ? 1 : 0.5), 0, tenth ? 2 : 1, height);
  }
  cairo_fill(cr);
  TextStyle numerals = DrumDigits(9);
  for (int tenths = 1; tenths * kPxPerMach / 10 < c.width() - 6; ++tenths) {
    char text[24];
    if (tenths < 10)
      std::snprintf(text, sizeof text, ".%d", tenths);
    else
      std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    Text(c, text, kPxPerMach * tenths / 10, 15.5, numerals);
  }
}

// Frame over the strips: the plate's rim and the lips of both windows. The
// Mach window fades out at both ends, so that a numeral passing an end
// dims away instead of being cut by a hard edge; the picture has no
// partial transparency, so the fade is an ordered dither of the window's
// own black, which the smooth scaling of the panel blends.
void LinearAirspeedFrame(Canvas& c) {
  cairo_t* cr = c.cr();
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  constexpr int kFade = 14, kLeft = 131, kRight = 378, kTop = 52, kBottom = 73;
  SetColour(cr, {0.035, 0.035, 0.035});
  for (int y = kTop; y < kBottom; ++y) {
    for (int d = 0; d < kFade; ++d) {
      const double cover = 1.0 - (d + 0.5) / kFade;
      for (int x : {kLeft + d, kRight - 1 - d}) {
        if ((kBayer[y % 4][x % 4] + 0.5) / 16 < cover) cairo_rectangle(cr, x, y, 1, 1);
      }
    }
  }
  cairo_fill(cr);
  cairo_set_line_width(cr, 3);
  RoundedRectPath(cr, 2.5, 2.5, c.width() - 5, c.height() - 5, 7);
  SetColour(cr, colour::kBezelLight);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, {0.03, 0.03, 0.035});
  cairo_rectangle(cr, 22.25, 38.25, 355.5, 14.5);
  cairo_rectangle(cr, 130.25, 51.25, 248.5, 22.5);
  cairo_stroke(cr);
}

// Reference cursor: an orange bug above the bar with a line down across it;
// at its base position the line stands 23 pixels right of the slider's x.
void ReferenceCursor(Canvas& c) {
  cairo_t* cr = c.cr();
  const double x = 23;
  cairo_rectangle(cr, x - 1, 16, 2, 38);
  SetColour(cr, colour::kOrange);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, x - 9, 4);
  cairo_line_to(cr, x + 9, 4);
  cairo_line_to(cr, x + 9, 11);
  cairo_line_to(cr, x, 17);
  cairo_line_to(cr, x - 9, 11);
  cairo_close_path(cr);
  cairo_stroke(cr);
}

// ---- Altimeter ----------------------------------------------------------

constexpr Point kAltimeterPivot = {162, 138};

std::vector<std::string> TensOfFeetCells() {
  std::vector<std::string> cells;
  for (int i = 0; i <= 10; ++i) cells.push_back(std::to_string((10 - i) % 10) + "0");
  return cells;
}

void AltimeterPointer(Canvas& c) {
  Pointer(c, {.pivot = {7, 7}, .length = 112, .width = 7, .arrow = true});
}

void AltimeterOverlay(Canvas& c) {
  BezelOverlay(c, kAltimeterPivot, 136, 124);
  HubCap(c, kAltimeterPivot, 7);
  LampSocket(c, {25, 275}, 27, {0.12, 0.12, 0.13});
}

// The hatched flag over the ten-thousands drum below 10000 ft.
void TenThousandsHatch(Canvas& c) {
  Stripes(c, 0, 0, c.width(), c.height(), colour::kMark, kInk, 4);
}

void OrangeFlag(Canvas& c) {
  cairo_t* cr = c.cr();
  RoundedRectPath(cr, 0.5, 0.5, c.width() - 1, c.height() - 1, 2);
  SetColour(cr, colour::kOrange);
  cairo_fill(cr);
}

// ---- Standby_Altimeter --------------------------------------------------

// Pressure-setting disc: 950 to 1080 hPa every 5, ten degrees per 5 hPa.
// The host turns it counter-clockwise two degrees per hPa above 1000 and the
// window lies at its left, so the mark for s is drawn 2 (s - 1000) degrees
// clockwise of straight left, turned so it reads upright in the window.
void PressureDisc(Canvas& c) {
  const Point centre = {128, 128};
  cairo_t* cr = c.cr();
  cairo_arc(cr, centre.x, centre.y, 127, 0, 2 * kPi);
  SetColour(cr, {0.12, 0.12, 0.125});
  cairo_fill(cr);
  const DialScale disc = LinearScale(centre, 270 - 2000, 2);
  Ticks(c, disc, 950, 1080, 1, {104, 112, 1});
  Ticks(c, disc, 950, 1080, 5, {100, 118, 1.8});
  TextStyle numerals = DrumDigits(11, true);
  for (int setting = 950; setting <= 1080; setting += 5) {
    TurnedText(c, std::to_string(setting), disc.At(setting, 84), 2.0 * (setting - 1000), numerals);
  }
}

void StandbyAltimeterOverlay(Canvas& c) {
  BezelOverlay(c, {150, 150}, 145.2, 132);
  HubCap(c, {150, 150}, 8);
  // Reading index at the disc window's left edge, level with the disc's centre.
  Wedge(c, 62, 69, 152, 3.5, colour::kOrange);
}

void StandbyAltimeterThinPointer(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 13, 112, 2);
  SetColour(cr, colour::kMark);
  cairo_fill(cr);
  Wedge(c, 108, 131, 14, 9, colour::kMark);
}

// ---- Other dials ------------------------------------------------------

void VerticalSpeedPointer(Canvas& c) {
  Pointer(c, {.pivot = {42, 10}, .length = 108, .tail = 38, .width = 7, .hub_radius = 8});
}

void AngleOfAttackPointer(Canvas& c) {
  Pointer(c, {.pivot = {15, 5}, .length = 80, .tail = 13, .width = 5});
}

void CabinAltitudePointer(Canvas& c) {
  Pointer(c, {.pivot = {32, 18}, .length = 74, .tail = 28, .width = 8});
}

void AccelerometerMainPointer(Canvas& c) {
  Pointer(c, {.pivot = {42, 15}, .length = 104, .tail = 36, .width = 7});
}

void AccelerometerHoldPointer(Canvas& c) {
  Pointer(c, {.pivot = {43, 15}, .length = 96, .width = 4, .colour = kHoldPointer});
}

// The ball in the tube, centred between the wires at zero.
void BalanceBall(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* ball = cairo_pattern_create_radial(8, 10, 1, 11, 14, 11);
  cairo_pattern_add_color_stop_rgb(ball, 0, 0.42, 0.42, 0.44);
  cairo_pattern_add_color_stop_rgb(ball, 1, 0.04, 0.04, 0.045);
  cairo_arc(cr, 11, 14.5, 10.5, 0, 2 * kPi);
  cairo_set_source(cr, ball);
  cairo_fill(cr);
  cairo_pattern_destroy(ball);
}

// Wires and the glass's reflection over the ball.
void BallOverlay(Canvas& c) {
  cairo_t* cr = c.cr();
  SetColour(cr, colour::kMark);
  cairo_rectangle(cr, 68, 9, 2, 31);
  cairo_rectangle(cr, 92, 9, 2, 31);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, {0.55, 0.56, 0.56});
  cairo_move_to(cr, 20, 14);
  cairo_line_to(cr, 64, 14);
  cairo_move_to(cr, 98, 14);
  cairo_line_to(cr, 142, 14);
  cairo_stroke(cr);
}

void ClockSecondsHand(Canvas& c) {
  Pointer(c, {.pivot = {53, 8},
              .length = 100,
              .tail = 50,
              .width = 2.5,
              .colour = kSecondsHand,
              .hub_radius = 4});
}

void ClockMinuteHand(Canvas& c) {
  Pointer(c, {.pivot = {12, 12}, .length = 102, .tail = 10, .width = 7});
}

void ClockHourHand(Canvas& c) {
  Pointer(c, {.pivot = {12, 12}, .length = 74, .tail = 10, .width = 10});
}

// ---- Whiskey_Compass ----------------------------------------------------

// Card strip: 0.6 pixels per degree, headings growing leftwards, N at x = 254
// and again at x = 38; a tick every 10 degrees, a mark every 30.
void CompassCard(Canvas& c) {
  FillAll(c, {0.10, 0.10, 0.10});
  cairo_t* cr = c.cr();
  const char* kNames[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
  SetColour(cr, colour::kMark);
  for (int heading_deg = -100; heading_deg <= 460; heading_deg += 10) {
    const double x = 254 - 0.6 * heading_deg;
    if (x < -2 || x > c.width() + 2) continue;
    const bool named = heading_deg % 30 == 0;
    cairo_rectangle(cr, x - 0.5, 0, 1, named ? 6 : 4);
  }
  cairo_fill(cr);
  for (int heading_deg = -90; heading_deg <= 450; heading_deg += 30) {
    const double x = 254 - 0.6 * heading_deg;
    if (x < -10 || x > c.width() + 10) continue;
    const int index = ((heading_deg / 30) % 12 + 12) % 12;
    const bool cardinal = index % 3 == 0;
    TextStyle style = DrumDigits(cardinal ? 12 : 9);
    Text(c, kNames[index], x, 14.5, style);
  }
}

// Spare knob of the standby attitude indicator (the gauge draws its knob on
// the bezel).
void StandbyAttitudeKnob(Canvas& c) { Knob(c, {32, 32}, 30, {.ridges = 28, .index_line = false}); }

}  // namespace

PictureList FlightPictures() {
  PictureList list = {
      // IFIS_Attitude.
      Picture(2010, 256, 252, IfisSphere),
      Picture(2011, 250, 250, Circle(kIfisCentre, 104)),
      Picture(2020, 103, 12, [](Canvas& c) { Wedge(c, 89, 102, 6, 5.5, colour::kMark); }),
      Picture(2030, 250, 250, IfisBankScale),
      Picture(2040, 75, 30, [](Canvas& c) { OffFlag(c, 13); }),
      Picture(2050, 120, 25, IfisAircraftSymbol),
      Picture(2060, 250, 250, IfisOverlay),
      Picture(2070, 408, 408, IfisCommandBars),
      Picture(2071, 250, 250, Circle(kIfisCentre, 102)),
      // Standby_Attitude.
      Picture(1280, 256, 256, StandbyHorizonBar),
      Picture(1281, 224, 224, Circle({111, 112}, 111)),
      Picture(1290, 110, 10, [](Canvas& c) { Wedge(c, 96, 109, 5, 4.5, colour::kMark); }),
      Picture(1300, 160, 33, StandbyAircraftSymbol),
      Picture(1310, 393, 377, StandbyBezel),
      Picture(1320, 37, 50, [](Canvas& c) { OffFlag(c, 10); }),
      // Standby_Direct_Gyro.
      Background(1150, GyroFace),
      Picture(1160, 270, 270, GyroCard),
      Picture(1161, 270, 270, Circle({135, 135}, 135)),
      Picture(1170, 64, 64, [](Canvas& c) { IndexedKnob(c, {32, 32}, 30, PointerAim::Up); }),
      Picture(1180, 135, 14, GyroSelectedHeadingPointer),
      Picture(1190, 300, 300, GyroBezel),
      // Airspeed, Standby_Airspeed.
      Picture(1340, 152, 20, AirspeedLongPointer),
      Picture(1350, 85, 30, AirspeedShortPointer),
      Picture(1360, 300, 300, RingOverlay({150, 150}, 145.2, 132, {150, 150}, 8)),
      Picture(460, 153, 26, StandbyAirspeedPointer),
      Picture(470, 300, 300, RingOverlay({150, 150}, 147.4, 134, {151, 153}, 8)),
      // Linear_Airspeed.
      Picture(250, 708, 13, AirspeedBar),
      Picture(251, 354, 13, WholeOpening),
      Picture(260, 724, 21, MachStrip),
      Picture(261, 247, 21, WholeOpening),
      Picture(270, 400, 93, LinearAirspeedFrame),
      Picture(280, 46, 93, ReferenceCursor),
      // Altimeter: drums with their windows, flags, pointer, knob.
      Picture(1010, 120, 14, AltimeterPointer),
      Picture(1020, 300, 300, AltimeterOverlay),
      Picture(1030, 13, 253,
              [](Canvas& c) { Drum(c, DigitCells(true), 23, 23, DrumDigits(14, true)); }),
      Picture(1031, 13, 23, WholeOpening),
      Picture(1040, 24, 296,
              [](Canvas& c) { Drum(c, TensOfFeetCells(), 36, 26, DrumDigits(13, true)); }),
      Picture(1041, 24, 36, WholeOpening),
      Picture(1050, 24, 412, [](Canvas& c) { Drum(c, DigitCells(true), 52, 36, DrumDigits(28)); }),
      Picture(1051, 24, 52, WholeOpening),
      Picture(1060, 24, 396, [](Canvas& c) { Drum(c, DigitCells(true), 36, 36, DrumDigits(24)); }),
      Picture(1061, 24, 36, WholeOpening),
      Picture(1070, 24, 36, TenThousandsHatch),
      Picture(1080, 50, 50, [](Canvas& c) { IndexedKnob(c, {25, 25}, 23, PointerAim::Right); }),
      Picture(1090, 21, 21, OrangeFlag),
      // Standby_Altimeter.
      Picture(1210, 256, 256, PressureDisc),
      Picture(1211, 45, 44, WholeOpening),
      Picture(1220, 149, 26,
              [](Canvas& c) {
                Pointer(c, {.pivot = {35, 13}, .length = 112, .tail = 33, .width = 8});
              }),
      Picture(1230, 98, 28,
              [](Canvas& c) {
                Pointer(c, {.pivot = {33, 14}, .length = 62, .tail = 30, .width = 13});
              }),
      Picture(1240, 132, 28, StandbyAltimeterThinPointer),
      Picture(1250, 300, 300, StandbyAltimeterOverlay),
      Picture(1260, 64, 64, [](Canvas& c) { IndexedKnob(c, {32, 32}, 30, PointerAim::Right); }),
      // Vertical_Speed, Angle_Of_Attack, Cabin_Altitude.
      Picture(390, 156, 20, VerticalSpeedPointer),
      Picture(1470, 100, 10, AngleOfAttackPointer),
      Picture(1480, 200, 200, RingOverlay({100, 100}, 96.8, 88, {100, 100}, 6)),
      Picture(5230, 110, 36, CabinAltitudePointer),
      Picture(5240, 200, 200, RingOverlay({100, 100}, 96.8, 88, {100, 100}, 7)),
      // Accelerometer, Ball, Clock, Whiskey_Compass.
      Picture(420, 148, 30, AccelerometerMainPointer),
      Picture(430, 142, 30, AccelerometerHoldPointer),
      Picture(440, 260, 260, RingOverlay({131, 131}, 121, 110, {131, 131}, 8)),
      Picture(1440, 22, 27, BalanceBall),
      Picture(1450, 162, 49, BallOverlay),
      Picture(1110, 155, 15, ClockSecondsHand),
      Picture(1120, 116, 23, ClockMinuteHand),
      Picture(1130, 88, 23, ClockHourHand),
      Picture(1140, 300, 300, RingOverlay({153, 150}, 140, 128, {153, 150}, 6)),
      Picture(340, 292, 23, CompassCard),
      Picture(341, 76, 23, WholeOpening),
  };
  // The sphere and the overlay also exist in US English.
  for (int id : {2010, 2060}) {
    for (const PictureSpec& picture : PictureList(list)) {
      if (picture.id != id) continue;
      PictureSpec us = picture;
      us.language = kUsEnglish;
      list.push_back(us);
    }
  }
  PictureSpec knob = Picture(0, 64, 64, StandbyAttitudeKnob);
  knob.name = "BMP_SBY_ATTITUDE_KNOB";
  list.push_back(knob);
  return list;
}

}  // namespace art

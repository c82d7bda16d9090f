// Drawing toolkit for instrument pictures: lettering, dial scales placed
// from calibration tables, faces, bezels and overlays, screws, knobs,
// lamps, pointers, drum strips, toggle levers, buttons and windows.
//
// Coordinates are picture pixels, origin top-left, y down. Angles are
// degrees clockwise from straight up, as on the host's dials.
#pragma once

#include <string>
#include <vector>

#include "resources/art/toolkit/canvas.h"
#include "resources/art/toolkit/dial_scale.h"
#include "resources/art/toolkit/palette.h"

namespace art {

// ---- Lettering --------------------------------------------------------

enum class Align { Left, Centre, Right };

inline constexpr const char* kLegendFont = "Liberation Sans";
inline constexpr const char* kSegmentFont = "DSEG7 Classic";

struct TextStyle {
  double size = 12;  // pixels
  bool bold = false;
  Rgb colour = colour::kMark;
  Align align = Align::Centre;
  const char* family = kLegendFont;
  bool condensed = false;  // Liberation Sans Narrow
};

// A filled triangle: index marks, lubber marks, pointer heads.
void FillTriangle(Canvas& canvas, Point a, Point b, Point c, Rgb colour);

// Bold panel lettering of the given size: legends on plates and faces.
inline TextStyle Legend(double size, Rgb colour = colour::kLegend) {
  TextStyle style;
  style.size = size;
  style.bold = true;
  style.colour = colour;
  return style;
}

// Draws `text` with its ink box centred vertically on y and placed
// horizontally on x by the style's alignment.
void Text(Canvas& canvas, const std::string& text, double x, double y, const TextStyle& style);

// Text drawn along a vertical line, one line per entry, centred on (x, y).
void TextLines(Canvas& canvas, const std::vector<std::string>& lines, double x, double y,
               double line_height, const TextStyle& style);

// Width in pixels that `text` takes in `style`.
double TextWidth(Canvas& canvas, const std::string& text, const TextStyle& style);

// ---- Dial scales --------------------------------------------------------

struct TickStyle {
  double inner_radius;
  double outer_radius;
  double width;
  Rgb colour = colour::kMark;
};

// A mark at every `step` from `from` to `to` (both included) at the
// directions the scale gives for those values.
void Ticks(Canvas& canvas, const DialScale& scale, double from, double to, double step,
           const TickStyle& style);

// One mark at `value`.
void Tick(Canvas& canvas, const DialScale& scale, double value, const TickStyle& style);

struct Label {
  double value;
  std::string text;
};

// Numerals standing upright, centred at `radius` in the direction of their value.
void Numerals(Canvas& canvas, const DialScale& scale, const std::vector<Label>& labels,
              double radius, const TextStyle& style);

// A band between two radii over a range of values (coloured sectors).
void ScaleBand(Canvas& canvas, const DialScale& scale, double from, double to, double inner_radius,
               double outer_radius, Rgb colour);

// A line following the scale at `radius` over a range of values.
void ScaleArc(Canvas& canvas, const DialScale& scale, double from, double to, double radius,
              double width, Rgb colour);

// A scale of evenly spaced directions (no table): value v points to
// start_deg + v * deg_per_unit. Handy for clock rings and compass roses.
DialScale LinearScale(Point pivot, double start_deg, double deg_per_unit, double radius = 100);

// ---- Plates, faces and bezels -----------------------------------------

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);

// Fills the whole picture with panel paint, with a faint bevel at its edges.
void PanelPlate(Canvas& canvas, Rgb paint = colour::kPanel);

// A rounded plate inside the picture (switch and lamp housings).
void Plate(Canvas& canvas, double x, double y, double w, double h, double radius,
           Rgb paint = colour::kPanel);

// A slotted screw head.
void Screw(Canvas& canvas, Point centre, double radius, double slot_deg = 35);

// Four screws in the corners, `inset` pixels from each edge.
void CornerScrews(Canvas& canvas, double inset, double radius);

// A round dial face.
void DialFace(Canvas& canvas, Point centre, double radius, Rgb paint = colour::kFace);

// A dark metal bezel ring between two radii with a lit upper edge.
void Bezel(Canvas& canvas, Point centre, double outer_radius, double inner_radius);

// The dark cap with a metal centre over a needle's pivot.
void HubCap(Canvas& canvas, Point centre, double radius);

// The usual round instrument: panel plate, corner screws, bezel and face.
// Returns nothing; the face has radius `face_radius`.
void RoundInstrument(Canvas& canvas, Point centre, double face_radius, double bezel_width = 12);

// A bezel ring whose inside stays pure black, so what lies under it shows
// (overlays drawn over needles).
void BezelOverlay(Canvas& canvas, Point centre, double outer_radius, double inner_radius);

// Makes a circle or rectangle pure black again (nothing drawn there).
void ClearCircle(Canvas& canvas, Point centre, double radius);
void ClearRect(Canvas& canvas, double x, double y, double w, double h);

// ---- Controls and lamps -----------------------------------------------

struct KnobStyle {
  int ridges = 24;
  Rgb body = {0.16, 0.16, 0.17};
  Rgb rim = {0.34, 0.35, 0.37};
  bool index_line = true;  // white line pointing up (turned knobs)
};

// A ridged round knob seen from the front.
void Knob(Canvas& canvas, Point centre, double radius, const KnobStyle& style = {});

// A lamp lens, lit in its colour with a bright centre.
void Lamp(Canvas& canvas, Point centre, double radius, Rgb colour);

// An unlit lamp socket: a dark lens in a metal ring.
void LampSocket(Canvas& canvas, Point centre, double radius, Rgb lens_tint = {0.10, 0.10, 0.10});

// A square push-button lamp face with a legend.
void LampButton(Canvas& canvas, double x, double y, double w, double h, const std::string& legend,
                Rgb legend_colour, Rgb glass = {0.07, 0.07, 0.075});

// A bevelled rectangular button.
void Button(Canvas& canvas, double x, double y, double w, double h, Rgb face = colour::kButton,
            double bevel = 2);

// A recessed dark window (drum counters, flags, readouts).
void Window(Canvas& canvas, double x, double y, double w, double h, double corner = 1.5);

// A bat-handle toggle lever from its collar at `base`, leaning `lean_deg`
// from straight up (0 up, 180 down).
void ToggleLever(Canvas& canvas, Point base, double length, double lean_deg, double width = 7);

// The round collar nut a toggle lever stands in.
void ToggleCollar(Canvas& canvas, Point centre, double radius);

// ---- Moving parts -----------------------------------------------------

enum class PointerAim { Right, Up };

struct PointerStyle {
  Point pivot;       // the needle's centre in its picture
  double length;     // pivot to tip
  double tail = 0;   // pivot to the back end
  double width = 5;  // at the hub
  Rgb colour = colour::kMark;
  PointerAim aim = PointerAim::Right;  // table needles point right, others up
  double hub_radius = 0;               // 0: no hub cap
  bool arrow = false;                  // a triangular tip
};

// A pointer drawn along the picture's rightward or upward axis from its pivot.
void Pointer(Canvas& canvas, const PointerStyle& style);

// A drum strip: cells of `cell_height` pixels top to bottom, one label each.
void DrumStrip(Canvas& canvas, const std::vector<std::string>& cells, double cell_height,
               const TextStyle& style, Rgb drum = {0.07, 0.07, 0.07});

// Digits 0..9 then 0 again, as most drums carry.
std::vector<std::string> DigitCells(bool descending = false);

// Diagonal stripes in a rectangle (OFF flags, hatched flags).
void Stripes(Canvas& canvas, double x, double y, double w, double h, Rgb a, Rgb b, double pitch);

}  // namespace art

/*
 * Paints the parts of cockpit instrument pictures with cairo: lettering, scale marks, plates,
 * bezels, knobs, lamps, levers, pointers and drum strips. The drawing functions paint straight
 * onto the context held by the Canvas, so later calls cover earlier ones and the caller's order
 * decides what shows. Marks and numerals get their place from DialScale::At, and lettering goes
 * through Text, which also reports the ink box it drew to the Canvas. HubCap and FillTriangle
 * aside, shapes are painted between cairo_save and cairo_restore, so colours, line widths, clips
 * and rotations do not leak into the next shape. The path is not part of that saved state; the
 * fill or stroke that ends a shape clears it.
 */
#include "resources/art/toolkit/draw.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// For cairo's own arcs and rotations, which take radians from the rightward axis. Polar takes
// degrees from straight up, so the two kinds of angle must not be mixed.
constexpr double kPi = 3.14159265358979323846;

// Changes the context's font face, size and options and leaves them set, so callers wrap it in
// cairo_save and cairo_restore. Text and TextWidth both select through here, which keeps a
// measured width true to what is drawn.
void SelectFont(cairo_t* cr, const TextStyle& style) {
  // The condensed flag wins over style.family: a condensed style is drawn in the narrow face
  // whatever family it names.
  const char* family = style.condensed ? "Liberation Sans Narrow" : style.family;
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_set_font_options(cr, options);
  // The context keeps its own copy of the options, so the ones created here must be released.
  cairo_font_options_destroy(options);
}

// Straight blend per channel: t = 0 gives a, t = 1 gives b. A channel of 0.2 mixed with white at t
// = 0.25 becomes 0.2 + 0.8 * 0.25 = 0.4. t is not clamped, so values outside 0 to 1 overshoot the
// two colours.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void AddStop(cairo_pattern_t* pattern, double offset, Rgb c) {
  cairo_pattern_add_color_stop_rgb(pattern, offset, c.r, c.g, c.b);
}

}  // namespace

// ---- Lettering ----------------------------------------------------------

void Text(Canvas& canvas, const std::string& text, double x, double y, const TextStyle& style) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  SelectFont(cr, style);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, text.c_str(), &ink);
  // x_bearing is the gap from the pen origin to the first ink, so taking it off puts the ink
  // itself, not the origin, at x. With x = 100, x_bearing = 2 and width = 40, the ink covers 100
  // to 140 for Left, 80 to 120 for Centre and 60 to 100 for Right.
  double left = x - ink.x_bearing;
  if (style.align == Align::Centre) left = x - ink.x_bearing - ink.width / 2;
  if (style.align == Align::Right) left = x - ink.x_bearing - ink.width;
  // Centre on the ink of capitals and digits, so a row of legends lines up
  // whatever letters it holds.
  cairo_text_extents_t capital;
  cairo_text_extents(cr, "0", &capital);
  // y_bearing is negative for ink above the baseline. If "0" has y_bearing -14 and height 14, then
  // y = 50 gives a baseline of 50 + 14 - 7 = 57, and the digit covers 43 to 57, centred on 50.
  const double baseline = y - capital.y_bearing - capital.height / 2;
  cairo_move_to(cr, left, baseline);
  SetColour(cr, style.colour);
  cairo_show_text(cr, text.c_str());
  // The ink box as it lands on the picture, however the text is turned.
  const double ink_x = left + ink.x_bearing, ink_y = baseline + ink.y_bearing;
  // Starts inside out, so the first corner replaces all four limits. All four corners are needed
  // because under a rotation any of them can be the outermost; the result is the upright box
  // around the turned text, in device coordinates.
  TextBox box{.text = text, .x0 = 1e9, .y0 = 1e9, .x1 = -1e9, .y1 = -1e9, .colour = style.colour};
  for (double cx : {ink_x, ink_x + ink.width}) {
    for (double cy : {ink_y, ink_y + ink.height}) {
      double dx = cx, dy = cy;
      cairo_user_to_device(cr, &dx, &dy);
      box.x0 = std::min(box.x0, dx);
      box.y0 = std::min(box.y0, dy);
      box.x1 = std::max(box.x1, dx);
      box.y1 = std::max(box.y1, dy);
    }
  }
  // Text without ink, such as an empty string or blanks, is not reported. The box is moved from
  // here and must not be used afterwards.
  if (!text.empty() && ink.width > 0) canvas.NoteText(std::move(box));
  cairo_restore(cr);
}

void TextLines(Canvas& canvas, const std::vector<std::string>& lines, double x, double y,
               double line_height, const TextStyle& style) {
  const double top = y - line_height * (static_cast<double>(lines.size()) - 1) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    Text(canvas, lines[i], x, top + line_height * static_cast<double>(i), style);
  }
}

double TextWidth(Canvas& canvas, const std::string& text, const TextStyle& style) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  SelectFont(cr, style);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, text.c_str(), &ink);
  cairo_restore(cr);
  // This is the pen advance, which includes side bearings and trailing blanks. Text aligns by ink
  // width instead, so the two can differ by a few pixels.
  return ink.x_advance;
}

// ---- Dial scales --------------------------------------------------------

void Tick(Canvas& canvas, const DialScale& scale, double value, const TickStyle& style) {
  cairo_t* cr = canvas.cr();
  const Point a = scale.At(value, style.inner_radius);
  const Point b = scale.At(value, style.outer_radius);
  cairo_save(cr);
  SetColour(cr, style.colour);
  cairo_set_line_width(cr, style.width);
  // Butt caps end the mark exactly at the two radii; round or square caps would lengthen it by
  // half its width at each end.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The direction comes from `from` and `to` alone and the sign of step is ignored, so 10 to 0 by 2
// marks 10, 8, 6, 4, 2, 0. The step should divide the span evenly, since the number of steps is
// rounded and the last mark lands on `to` only then.
void Ticks(Canvas& canvas, const DialScale& scale, double from, double to, double step,
           const TickStyle& style) {
  if (step == 0) return;
  const double span = to - from;
  // Rounding absorbs floating-point error that would lose the last mark if the quotient were cut
  // off. From 0 to 10 by 2.5 gives 4 steps and so 5 marks.
  const long count = std::lround(std::abs(span / step));
  const double signed_step = span >= 0 ? std::abs(step) : -std::abs(step);
  for (long i = 0; i <= count; ++i) {
    // Each value is computed from the index rather than by repeated adding, so rounding error does
    // not build up along the scale.
    Tick(canvas, scale, from + signed_step * static_cast<double>(i), style);
  }
}

void Numerals(Canvas& canvas, const DialScale& scale, const std::vector<Label>& labels,
              double radius, const TextStyle& style) {
  for (const Label& label : labels) {
    const Point p = scale.At(label.value, radius);
    TextStyle centred = style;
    // The style's own alignment is overridden, because the numeral has to sit centred on its point
    // at any direction round the dial.
    centred.align = Align::Centre;
    Text(canvas, label.text, p.x, p.y, centred);
  }
}

void ScaleBand(Canvas& canvas, const DialScale& scale, double from, double to, double inner_radius,
               double outer_radius, Rgb colour) {
  cairo_t* cr = canvas.cr();
  constexpr int kSamples = 96;
  cairo_save(cr);
  for (int i = 0; i <= kSamples; ++i) {
    // Samples evenly in value and lets the scale give each direction, so the edge follows an
    // uneven scale where a single cairo arc could not. A range of 0 to 48 is sampled every 0.5.
    const Point p = scale.At(from + (to - from) * i / kSamples, outer_radius);
    if (i == 0) {
      cairo_move_to(cr, p.x, p.y);
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
  }
  // The inner edge is walked backwards so that both edges form one ring-shaped outline. Walking it
  // forwards would make the outline cross itself.
  for (int i = kSamples; i >= 0; --i) {
    const Point p = scale.At(from + (to - from) * i / kSamples, inner_radius);
    cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Same sampling as ScaleBand, but left open and stroked, so the line is centred on radius and
// spreads half of width to either side.
void ScaleArc(Canvas& canvas, const DialScale& scale, double from, double to, double radius,
              double width, Rgb colour) {
  cairo_t* cr = canvas.cr();
  constexpr int kSamples = 96;
  cairo_save(cr);
  for (int i = 0; i <= kSamples; ++i) {
    const Point p = scale.At(from + (to - from) * i / kSamples, radius);
    if (i == 0) {
      cairo_move_to(cr, p.x, p.y);
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
  }
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}

DialScale LinearScale(Point pivot, double start_deg, double deg_per_unit, double radius) {
  // Two points a quarter turn apart, continued past the ends at the same
  // rate: the host's rule for a table without repeated end points.
  const Point a = Polar(pivot, start_deg, radius);
  // The second point lies 90 degrees on, so its value is 90 / deg_per_unit: at 30 degrees per unit
  // it is 3, at 6 degrees per unit 15. deg_per_unit must not be zero.
  const Point b = Polar(pivot, start_deg + 90.0, radius);
  return DialScale(pivot, {{a.x, a.y, 0.0}, {b.x, b.y, 90.0 / deg_per_unit}});
}

// ---- Plates, faces and bezels -----------------------------------------

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 40 by 10 box asked for radius 8 gets 5, which makes
  // its short ends half circles. Radius 0 gives square corners.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, a current point left by earlier drawing, such as shown text, would be
  // joined to the first corner by a line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void PanelPlate(Canvas& canvas, Rgb paint) {
  Plate(canvas, 0, 0, canvas.width(), canvas.height(), 0, paint);
}

void Plate(Canvas& canvas, double x, double y, double w, double h, double radius, Rgb paint) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, y, 0, y + h);
  AddStop(shade, 0, Mix(paint, {1, 1, 1}, 0.06));
  AddStop(shade, 1, Mix(paint, {0, 0, 0}, 0.12));
  RoundedRectPath(cr, x, y, w, h, radius);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  // cairo_set_source took its own reference, so this gives up only the one from creation. The same
  // pairing holds for the other patterns here.
  cairo_pattern_destroy(shade);
  // Edge bevel: light top-left, dark bottom-right.
  const double e = std::max(1.0, std::min(w, h) / 60);
  cairo_set_line_width(cr, e);
  // A stroke spreads half its width to each side, so insetting by e / 2 keeps the dark line inside
  // the plate, covering 0 to e. The light line that follows covers 1.1e to 1.9e, just clear of it.
  RoundedRectPath(cr, x + e / 2, y + e / 2, w - e, h - e, radius);
  SetColour(cr, Mix(paint, {0, 0, 0}, 0.45));
  cairo_stroke(cr);
  RoundedRectPath(cr, x + 1.5 * e, y + 1.5 * e, w - 3 * e, h - 3 * e, radius);
  SetColour(cr, Mix(paint, {1, 1, 1}, 0.14));
  cairo_set_line_width(cr, e * 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Screw(Canvas& canvas, Point c, double r, double slot_deg) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // Dark recess, drawn first and wider than the head so that a ring of it stays visible. A head of
  // radius 8 gets a recess of radius 10.
  cairo_arc(cr, c.x, c.y, r + std::max(0.8, r * 0.25), 0, 2 * kPi);
  SetColour(cr, {0.09, 0.09, 0.10});
  cairo_fill(cr);
  cairo_pattern_t* head =
      cairo_pattern_create_radial(c.x - r * 0.4, c.y - r * 0.4, r * 0.1, c.x, c.y, r);
  // Black-oxide heads: they catch a little light, never glow with the dial.
  AddStop(head, 0, {0.44, 0.45, 0.47});
  AddStop(head, 1, {0.13, 0.13, 0.14});
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  cairo_set_source(cr, head);
  cairo_fill(cr);
  cairo_pattern_destroy(head);
  const Point a = Polar(c, slot_deg, r * 0.85);
  // The opposite direction from the same centre, so the slot runs right across the head and stops
  // short of its edge.
  const Point b = Polar(c, slot_deg + 180, r * 0.85);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_set_line_width(cr, std::max(0.8, r * 0.28));
  SetColour(cr, {0.12, 0.12, 0.13});
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The inset is measured to the screw centres, so it must exceed the radius plus the recess ring
// Screw adds, or the screws are cut off by the picture's edge.
void CornerScrews(Canvas& canvas, double inset, double radius) {
  const double w = canvas.width();
  const double h = canvas.height();
  Screw(canvas, {inset, inset}, radius, 30);
  Screw(canvas, {w - inset, inset}, radius, 75);
  Screw(canvas, {inset, h - inset}, radius, 120);
  Screw(canvas, {w - inset, h - inset}, radius, 10);
}

void DialFace(Canvas& canvas, Point c, double r, Rgb paint) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // The bright centre sits above the middle of the face and fades out to exactly `paint` at the
  // rim.
  cairo_pattern_t* face = cairo_pattern_create_radial(c.x, c.y - r * 0.3, r * 0.1, c.x, c.y, r);
  AddStop(face, 0, Mix(paint, {1, 1, 1}, 0.025));
  AddStop(face, 1, paint);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  cairo_restore(cr);
}

// Works without cairo_save, so the metal colour stays set as the source afterwards; what is drawn
// next must set its own.
void HubCap(Canvas& canvas, Point centre, double radius) {
  cairo_t* cr = canvas.cr();
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * kPi);
  SetColour(cr, {0.13, 0.13, 0.14});
  cairo_fill(cr);
  cairo_arc(cr, centre.x, centre.y, radius * 0.45, 0, 2 * kPi);
  SetColour(cr, colour::kMetal);
  cairo_fill(cr);
}

void Bezel(Canvas& canvas, Point c, double outer, double inner) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_pattern_t* ring =
      cairo_pattern_create_linear(c.x - outer, c.y - outer, c.x + outer, c.y + outer);
  AddStop(ring, 0, colour::kBezelLight);
  AddStop(ring, 0.5, {0.17, 0.17, 0.18});
  AddStop(ring, 1, {0.06, 0.06, 0.065});
  cairo_arc(cr, c.x, c.y, outer, 0, 2 * kPi);
  // Running the inner circle the opposite way makes the winding cancel inside it, which leaves the
  // hole unfilled. The line joining the two circles is traced out and back and adds no area.
  cairo_arc_negative(cr, c.x, c.y, inner, 2 * kPi, 0);
  cairo_set_source(cr, ring);
  cairo_fill(cr);
  cairo_pattern_destroy(ring);
  // Inner lip: a thin dark line, then a faint highlight on the lower edge.
  cairo_set_line_width(cr, std::max(1.0, (outer - inner) * 0.15));
  cairo_arc(cr, c.x, c.y, inner + 0.5, 0, 2 * kPi);
  SetColour(cr, {0.03, 0.03, 0.035});
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  // Near-black line round the outer rim. The half-pixel inset keeps its one-pixel width within the
  // outer radius.
  cairo_arc(cr, c.x, c.y, outer - 0.5, 0, 2 * kPi);
  SetColour(cr, {0.05, 0.05, 0.05});
  cairo_stroke(cr);
  cairo_restore(cr);
}

void RoundInstrument(Canvas& canvas, Point c, double face_radius, double bezel_width) {
  // Has to come first, as it fills the whole picture.
  PanelPlate(canvas, colour::kCase);
  const double screw_r = std::max(2.0, std::min(canvas.width(), canvas.height()) / 45.0);
  CornerScrews(canvas, screw_r * 2.6, screw_r);
  Bezel(canvas, c, face_radius + bezel_width, face_radius);
  // Drawn after the bezel to cover the lip where it reaches inwards: a 12 pixel bezel has a lip
  // 1.8 wide centred 0.5 outside the face, so 0.4 of it falls inside.
  DialFace(canvas, c, face_radius);
}

// Draws the ring with no plate or face, so the area within it is black only if the canvas was
// black there before.
void BezelOverlay(Canvas& canvas, Point c, double outer, double inner) {
  Bezel(canvas, c, outer, inner);
}

void ClearCircle(Canvas& canvas, Point c, double r) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // Clearing zeroes the pixels under the shape and ignores the source colour. The restore matters
  // here: with this operator still set, later drawing would erase instead of paint.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

void ClearRect(Canvas& canvas, double x, double y, double w, double h) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---- Controls and lamps -----------------------------------------------

void Knob(Canvas& canvas, Point c, double r, const KnobStyle& style) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // Ridged skirt.
  const int n = std::max(8, style.ridges);
  for (int i = 0; i < n; ++i) {
    const double a0 = 360.0 * i / n;
    // Half a ridge further on, where the outline dips to 0.93 of the radius. With 24 ridges the
    // peaks are 15 degrees apart and each dip follows its peak by 7.5.
    const double a1 = 360.0 * (i + 0.5) / n;
    const Point p0 = Polar(c, a0, r);
    const Point p1 = Polar(c, a1, r * 0.93);
    if (i == 0) cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
  }
  cairo_close_path(cr);
  SetColour(cr, style.rim);
  cairo_fill(cr);
  cairo_pattern_t* top =
      cairo_pattern_create_radial(c.x - r * 0.3, c.y - r * 0.35, r * 0.05, c.x, c.y, r * 0.85);
  AddStop(top, 0, Mix(style.body, {1, 1, 1}, 0.30));
  AddStop(top, 1, style.body);
  // Smaller than the skirt, so the ridged rim shows as a ring around the body. The index line ends
  // at 0.78 to stay within this circle.
  cairo_arc(cr, c.x, c.y, r * 0.80, 0, 2 * kPi);
  cairo_set_source(cr, top);
  cairo_fill(cr);
  cairo_pattern_destroy(top);
  if (style.index_line) {
    const Point a = Polar(c, 0, r * 0.25);
    const Point b = Polar(c, 0, r * 0.78);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, std::max(1.2, r * 0.09));
    SetColour(cr, colour::kMark);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void Lamp(Canvas& canvas, Point c, double r, Rgb lens) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  SetColour(cr, colour::kMetalDark);
  cairo_fill(cr);
  cairo_pattern_t* glow =
      cairo_pattern_create_radial(c.x - r * 0.25, c.y - r * 0.25, r * 0.05, c.x, c.y, r * 0.85);
  AddStop(glow, 0, Mix(lens, {1, 1, 1}, 0.75));
  // The pure lens colour comes partway out, between the whitened hot spot and a darkened edge; the
  // metal ring shows outside 0.85 of the radius.
  AddStop(glow, 0.45, lens);
  AddStop(glow, 1, Mix(lens, {0, 0, 0}, 0.35));
  cairo_arc(cr, c.x, c.y, r * 0.85, 0, 2 * kPi);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_restore(cr);
}

void LampSocket(Canvas& canvas, Point c, double r, Rgb lens_tint) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_pattern_t* ring = cairo_pattern_create_linear(c.x - r, c.y - r, c.x + r, c.y + r);
  AddStop(ring, 0, colour::kMetalLight);
  AddStop(ring, 1, colour::kMetalDark);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  cairo_set_source(cr, ring);
  cairo_fill(cr);
  cairo_pattern_destroy(ring);
  cairo_pattern_t* lens =
      cairo_pattern_create_radial(c.x - r * 0.3, c.y - r * 0.3, r * 0.05, c.x, c.y, r * 0.8);
  AddStop(lens, 0, Mix(lens_tint, {1, 1, 1}, 0.25));
  AddStop(lens, 1, lens_tint);
  // Leaves the outer 0.22 of the radius as the visible metal ring.
  cairo_arc(cr, c.x, c.y, r * 0.78, 0, 2 * kPi);
  cairo_set_source(cr, lens);
  cairo_fill(cr);
  cairo_pattern_destroy(lens);
  cairo_restore(cr);
}

void LampButton(Canvas& canvas, double x, double y, double w, double h, const std::string& legend,
                Rgb legend_colour, Rgb glass) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  RoundedRectPath(cr, x, y, w, h, std::min(w, h) * 0.08);
  SetColour(cr, colour::kMetalDark);
  cairo_fill(cr);
  // The rim scales with the shorter side: a 60 by 40 button gets 3.6 pixels, and small ones keep
  // at least 2.
  const double rim = std::max(2.0, std::min(w, h) * 0.09);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, y + rim, 0, y + h - rim);
  AddStop(face, 0, Mix(glass, {1, 1, 1}, 0.10));
  AddStop(face, 1, glass);
  RoundedRectPath(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, std::min(w, h) * 0.05);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  cairo_restore(cr);
  TextStyle style;
  // Sized by height alone and not fitted to w, so the legend has to be short enough for the
  // button. A height of 40 gives 10.4 pixel lettering.
  style.size = h * 0.26;
  style.bold = true;
  style.colour = legend_colour;
  Text(canvas, legend, x + w / 2, y + h / 2, style);
}

// Painted as three layers, each covering part of the one before: a dark rectangle, a light shape,
// then the face. The bevel must stay under half the shorter side, or no face is left.
void Button(Canvas& canvas, double x, double y, double w, double h, Rgb face, double bevel) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // Light top-left bevel, dark bottom-right bevel, flat face.
  cairo_rectangle(cr, x, y, w, h);
  SetColour(cr, Mix(face, {0, 0, 0}, 0.55));
  cairo_fill(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w - bevel, y + bevel);
  // The light shape cuts straight across the middle from the top-right to the bottom-left inner
  // corner. The face hides that diagonal, leaving light only along the top and left edges.
  cairo_line_to(cr, x + bevel, y + h - bevel);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
  SetColour(cr, Mix(face, {1, 1, 1}, 0.45));
  cairo_fill(cr);
  cairo_rectangle(cr, x + bevel, y + bevel, w - 2 * bevel, h - 2 * bevel);
  SetColour(cr, face);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The given rectangle is the dark opening; the frame is drawn 1.5 pixels outside it on each side,
// so neighbours need that much room.
void Window(Canvas& canvas, double x, double y, double w, double h, double corner) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  RoundedRectPath(cr, x - 1.5, y - 1.5, w + 3, h + 3, corner + 1);
  cairo_pattern_t* frame = cairo_pattern_create_linear(0, y - 1.5, 0, y + h + 1.5);
  AddStop(frame, 0, {0.05, 0.05, 0.05});
  AddStop(frame, 1, {0.40, 0.41, 0.43});
  cairo_set_source(cr, frame);
  cairo_fill(cr);
  cairo_pattern_destroy(frame);
  RoundedRectPath(cr, x, y, w, h, corner);
  SetColour(cr, colour::kWindow);
  cairo_fill(cr);
  cairo_restore(cr);
}

void ToggleCollar(Canvas& canvas, Point c, double r) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // Hexagonal nut over a round washer.
  cairo_arc(cr, c.x, c.y, r * 1.25, 0, 2 * kPi);
  SetColour(cr, colour::kMetalDark);
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees puts corners at the far left and right and flat sides at top and
    // bottom.
    const Point p = Polar(c, 30 + 60.0 * i, r);
    if (i == 0) {
      cairo_move_to(cr, p.x, p.y);
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
  }
  cairo_close_path(cr);
  cairo_pattern_t* nut = cairo_pattern_create_linear(c.x - r, c.y - r, c.x + r, c.y + r);
  AddStop(nut, 0, colour::kMetalLight);
  AddStop(nut, 1, colour::kMetalDark);
  cairo_set_source(cr, nut);
  cairo_fill(cr);
  cairo_pattern_destroy(nut);
  cairo_arc(cr, c.x, c.y, r * 0.45, 0, 2 * kPi);
  SetColour(cr, {0.10, 0.10, 0.11});
  cairo_fill(cr);
  cairo_restore(cr);
}

void ToggleLever(Canvas& canvas, Point base, double length, double lean_deg, double width) {
  cairo_t* cr = canvas.cr();
  const Point tip = Polar(base, lean_deg, length);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Shaft narrowing from the collar, then the rounded bat end.
  cairo_pattern_t* chrome =
      cairo_pattern_create_linear(base.x - width, base.y, base.x + width, base.y);
  AddStop(chrome, 0, colour::kMetalDark);
  AddStop(chrome, 0.4, colour::kMetalLight);
  AddStop(chrome, 1, colour::kMetal);
  cairo_set_source(cr, chrome);
  cairo_set_line_width(cr, width * 0.65);
  cairo_move_to(cr, base.x, base.y);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_stroke(cr);
  // Still uses the chrome source, which is why the pattern is released only after this fill. The
  // end reaches past the nominal length: a lever 40 long and 7 wide extends 44.34 from its base.
  cairo_arc(cr, tip.x, tip.y, width * 0.62, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(chrome);
  cairo_arc(cr, tip.x - width * 0.18, tip.y - width * 0.18, width * 0.22, 0, 2 * kPi);
  SetColour(cr, {0.97, 0.97, 0.97});
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---- Moving parts -----------------------------------------------------

void Pointer(Canvas& canvas, const PointerStyle& style) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // Moves the origin to the pivot so the outline can be written along the rightward axis; the
  // rotation then turns that axis up. The translation must come first, or the pivot itself would
  // be rotated.
  cairo_translate(cr, style.pivot.x, style.pivot.y);
  if (style.aim == PointerAim::Up) cairo_rotate(cr, -kPi / 2);
  // Half the width, since the outline is given as offsets either side of the axis.
  const double w = style.width / 2;
  cairo_move_to(cr, -style.tail, -w * 0.8);
  if (style.arrow) {
    cairo_line_to(cr, style.length * 0.8, -w);
    // The head is twice as wide as the shaft where they meet: length 100 and width 5 give a head
    // 10 wide from 80 to 100.
    cairo_line_to(cr, style.length * 0.8, -w * 2);
    cairo_line_to(cr, style.length, 0);
    cairo_line_to(cr, style.length * 0.8, w * 2);
    cairo_line_to(cr, style.length * 0.8, w);
  } else {
    // Tapers to a blunt end closed by a short point. With length 100 and width 6 the half-width is
    // 1.35 at 97 and zero at 100.
    cairo_line_to(cr, style.length - w, -w * 0.45);
    cairo_line_to(cr, style.length, 0);
    cairo_line_to(cr, style.length - w, w * 0.45);
  }
  cairo_line_to(cr, -style.tail, w * 0.8);
  cairo_close_path(cr);
  SetColour(cr, style.colour);
  cairo_fill(cr);
  // The cap goes on after the needle so that it covers the pivot.
  if (style.hub_radius > 0) {
    cairo_arc(cr, 0, 0, style.hub_radius, 0, 2 * kPi);
    SetColour(cr, {0.12, 0.12, 0.13});
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, style.hub_radius * 0.45, 0, 2 * kPi);
    SetColour(cr, colour::kMetal);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Fills the whole picture with the drum colour first, so it must be called before anything else is
// drawn there. Cell centres fall at half heights: with 20 pixel cells, at 10, 30 and 50. The
// picture needs cells.size() * cell_height pixels of height to hold them all.
void DrumStrip(Canvas& canvas, const std::vector<std::string>& cells, double cell_height,
               const TextStyle& style, Rgb drum) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, canvas.width(), canvas.height());
  SetColour(cr, drum);
  cairo_fill(cr);
  cairo_restore(cr);
  for (size_t i = 0; i < cells.size(); ++i) {
    Text(canvas, cells[i], canvas.width() / 2.0, cell_height * (static_cast<double>(i) + 0.5),
         style);
  }
}

std::vector<std::string> DigitCells(bool descending) {
  std::vector<std::string> cells;
  for (int i = 0; i <= 10; ++i) {
    // Gives 11 cells: 0, 1 to 9, 0 ascending, or 0, 9 down to 1, 0 descending. Both ends show 0,
    // so a strip scrolled by ten cells looks as it did at the start.
    const int digit = descending ? (10 - i) % 10 : i % 10;
    cells.push_back(std::to_string(digit));
  }
  return cells;
}

void Stripes(Canvas& canvas, double x, double y, double w, double h, Rgb a, Rgb b, double pitch) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The stripes overrun the rectangle at both sides; the clip trims them, also confines the paint
  // below, and is lifted by cairo_restore.
  cairo_clip(cr);
  SetColour(cr, a);
  cairo_paint(cr);
  SetColour(cr, b);
  // Each stripe leans 45 degrees, its top edge h to the right of its bottom, so starting at -h
  // fills the top-left corner. With h = 20 and pitch = 10, the stripe at s = 0 runs from 0 to 10
  // at the bottom to 20 to 30 at the top. The pitch must be above zero for the loop to advance.
  for (double s = -h; s < w + h; s += 2 * pitch) {
    cairo_move_to(cr, x + s, y + h);
    cairo_line_to(cr, x + s + pitch, y + h);
    cairo_line_to(cr, x + s + pitch + h, y);
    cairo_line_to(cr, x + s + h, y);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// The corners may be given in either turning direction. Like HubCap, it leaves its colour set as
// the source.
void FillTriangle(Canvas& canvas, Point a, Point b, Point c, Rgb colour) {
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_line_to(cr, c.x, c.y);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
}

}  // namespace art

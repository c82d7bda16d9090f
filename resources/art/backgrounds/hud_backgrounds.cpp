// Backgrounds of the head-up display and its controls: the housing under
// the combiner glass, the main switch base, the dimming plate and the OBS
// button.
#include "resources/art/art_registry.h"
#include "resources/art/backgrounds/instrument_style.h"

namespace art {
namespace {

// Only the housing is drawn: above it the pilot looks through the glass,
// so the rest stays pure black (not drawn).
void HudHousing(Canvas& c) {
  cairo_t* cr = c.cr();
  // The two posts of the combiner frame.
  for (double x : {6.0, 198.0}) {
    cairo_rectangle(cr, x, 96, 6, 80);
    SetColour(cr, {0.12, 0.12, 0.13});
    cairo_fill(cr);
  }
  // The housing: a dark box with a lit top edge, vents and the maker's plate.
  cairo_move_to(cr, 2, 176);
  cairo_line_to(cr, 208, 176);
  cairo_line_to(cr, 204, 209);
  cairo_line_to(cr, 6, 209);
  cairo_close_path(cr);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 176, 0, 209);
  cairo_pattern_add_color_stop_rgb(body, 0, 0.26, 0.27, 0.29);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.10, 0.10, 0.11);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  cairo_rectangle(cr, 2, 176, 206, 2);
  SetColour(cr, {0.45, 0.46, 0.48});
  cairo_fill(cr);
  SetColour(cr, {0.05, 0.05, 0.055});
  for (int i = 0; i < 8; ++i) {
    RoundedRectPath(cr, 20 + i * 8, 186, 4, 16, 2);
    RoundedRectPath(cr, 130 + i * 8, 186, 4, 16, 2);
  }
  cairo_fill(cr);
  Window(c, 89, 185, 32, 16, 2);
  Text(c, "HUD", 105, 193, Legend(8, colour::kHudGreen));
}

void HudMainswitch(Canvas& c) {
  Plate(c, 0, 0, 30, 51, 3);
  Text(c, "ON", 15, 6, Legend(6));
  Text(c, "OFF", 15, 45, Legend(6));
  ToggleCollar(c, {15, 25.5}, 6);
}

void HudDimmingSwitch(Canvas& c) {
  Plate(c, 0, 0, 96, 88, 4);
  const Point knob = {56, 56};
  Text(c, "HUD", 16, 12, Legend(10));
  const DialScale positions = LinearScale(knob, 315, 30);
  ScaleArc(c, positions, -0.3, 3.3, 37, 1.5, colour::kLegend);
  const Rgb dots[] = {{0.03, 0.96, 0.22}, {0.0, 0.62, 0.11}, {0.02, 0.34, 0.07}, {1.0, 0.0, 0.0}};
  cairo_t* cr = c.cr();
  for (int step = 0; step < 4; ++step) {
    const Point p = positions.At(step, 31);
    cairo_arc(cr, p.x, p.y, 2.6, 0, 6.2832);
    SetColour(cr, dots[step]);
    cairo_fill(cr);
  }
  Text(c, "BRT", 18, 40, Legend(6, colour::kLegendDim));
  Text(c, "DIM", 88, 24, Legend(6, colour::kLegendDim));
  LampSocket(c, knob, 29, {0.12, 0.12, 0.13});
}

void HudObsButton(Canvas& c) {
  Knob(c, {13, 13}, 12.5, {.ridges = 16, .index_line = false});
  Text(c, "OBS", 13, 13, Legend(7, colour::kMark));
}

}  // namespace

PictureList HudBackgrounds() {
  return {
      Picture(5000, 210, 210, HudHousing),
      Picture(4350, 30, 51, HudMainswitch),
      Picture(4390, 96, 88, HudDimmingSwitch),
      Picture(4410, 26, 26, HudObsButton),
  };
}

}  // namespace art

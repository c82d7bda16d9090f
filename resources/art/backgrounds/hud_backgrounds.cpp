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

}  // namespace

PictureList HudBackgrounds() {
  return {
      Background(5000, HudHousing),
      Background(4350, HudMainswitch),
  };
}

}  // namespace art

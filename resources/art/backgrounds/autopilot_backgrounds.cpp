// Backgrounds of the autopilot controls: mode selector, heading and
// height-trim panel, engage lamp button and the autopilot test page.
#include <string>
#include <vector>

#include "resources/art/art_registry.h"
#include "resources/art/backgrounds/instrument_style.h"

namespace art {
namespace {

void AutopilotHeading(Canvas& c) {
  Plate(c, 0, 0, 110, 170, 4);
  // The readouts sit in a black display head across the top of the plate
  // (their windows reach its edges), not on the plate's rim.
  cairo_t* cr = c.cr();
  RoundedRectPath(cr, 0, 0, 110, 23, 4);
  SetColour(cr, {0.05, 0.05, 0.055});
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 22, 110, 1.2);
  SetColour(cr, colour::kBezelLight);
  cairo_fill(cr);
  Window(c, 13, 1, 36, 19, 1.5);
  Window(c, 53, 1, 56, 19, 1.5);
  Text(c, "HDG", 31, 30, Legend(7.5));
  Text(c, "HEIGHT", 81, 30, Legend(7.5));
  Text(c, "AUTO-PILOT", 55, 44, Legend(9));
  Text(c, "HEADING", 37.5, 60, Legend(6));
  Text(c, "HEIGHT TRIM", 76, 60, Legend(6));
  Text(c, "ON", 37.5, 71, Legend(7));
  Text(c, "OFF", 37.5, 163, Legend(7));
  Text(c, "DOWN", 72.5, 71, Legend(7));
  Text(c, "UP", 72.5, 163, Legend(7));
  ToggleCollar(c, {37.5, 117}, 8);
  ToggleCollar(c, {72.5, 117}, 8);
  Screw(c, {6, 40}, 2.5);
  Screw(c, {104, 40}, 2.5);
}

// The test page: lamp columns LOC and FS, one row per autopilot variable,
// value boxes for the six targets.
void ApTester(Canvas& c) {
  cairo_t* cr = c.cr();
  RoundedRectPath(cr, 0, 0, 319, 600, 6);
  SetColour(cr, {0.30, 0.31, 0.32});
  cairo_fill(cr);
  RoundedRectPath(cr, 3, 3, 313, 594, 5);
  SetColour(cr, {0.11, 0.12, 0.12});
  cairo_fill(cr);
  TextStyle title = Legend(17, colour::kMark);
  Text(c, "AP Variables", 150, 24, title);
  // The close box at the top right: the page itself has no controls, so it
  // is a recess (292, 4) 24 x 24 for the panel's own close toggle
  // (Close_Subpanel) to sit in, with a faint cross where none is placed.
  RoundedRectPath(cr, 292, 4, 24, 24, 3);
  SetColour(cr, {0.05, 0.05, 0.055});
  cairo_fill(cr);
  RoundedRectPath(cr, 292.5, 4.5, 23, 23, 3);
  SetColour(cr, {0.22, 0.23, 0.24});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  SetColour(cr, {0.20, 0.21, 0.22});
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 299, 11);
  cairo_line_to(cr, 309, 21);
  cairo_move_to(cr, 309, 11);
  cairo_line_to(cr, 299, 21);
  cairo_stroke(cr);

  Text(c, "LOC", 58, 60, Legend(8));
  Text(c, "FS", 87, 60, Legend(8));
  struct Row {
    int y;
    const char* label;
  };
  static constexpr Row kLampRows[] = {
      {73, "AIRCRAFT_AUTOPILOT_AVAILABLE"},
      {101, "AUTOPILOT_ACTIVE"},
      {115, "AUTOPILOT_YAW_DAMPER"},
      {129, "FLIGHT_DIRECTOR_ACTIVE"},
      {157, "AUTOPILOT_HEADING_LOCK"},
      {185, "AUTOPILOT_NAV1_LOCK"},
      {199, "AUTOPILOT_APROACH_HOLD"},
      {213, "AUTOPILOT_GLIDESLOPE_HOLD"},
      {227, "AUTOPILOT_BACKCOURSE_HOLD"},
      {255, "AUTOPILOT_ALTITUDE_LOCK"},
      {283, "AUTOPILOT_VERTICAL_HOLD"},
      {311, "AUTOPILOT_WING_LEVELER"},
      {325, "AUTOPILOT_ATTITUDE_HOLD"},
      {353, "AUTOPILOT_AIRSPEED_HOLD"},
      {367, "AUTOPILOT_AIRSPEED_HOLD_CURRENT"},
      {381, "AUTOPILOT_MACH_HOLD"},
      {409, "AUTOPILOT_AUTO_THROTTLE_ARM"},
      {423, "AUTOPILOT_TAKEOFF_POWER_ACTIVE"},
  };
  TextStyle label = Legend(8, colour::kLegend);
  label.align = Align::Left;
  label.condensed = true;
  // Unlit lamp places: 8 x 8 dark squares under the lamp pictures.
  auto lamp_place = [&](double x, double y) {
    cairo_rectangle(cr, x - 0.5, y - 0.5, 9, 9);
    SetColour(cr, {0.30, 0.31, 0.32});
    cairo_fill(cr);
    cairo_rectangle(cr, x + 0.5, y + 0.5, 7, 7);
    SetColour(cr, {0.05, 0.06, 0.05});
    cairo_fill(cr);
  };
  for (const Row& row : kLampRows) {
    if (row.y != 255) lamp_place(54, row.y);
    lamp_place(83, row.y);
    Text(c, row.label, 100, row.y + 4, label);
  }
  // The altitude-lock row: Select and Current at the LOC side, Captured at its end.
  lamp_place(54, 248);
  lamp_place(54, 262);
  TextStyle side = Legend(7, colour::kLegendDim);
  side.align = Align::Right;
  Text(c, "Select", 50, 252, side);
  Text(c, "Current", 50, 266, side);
  lamp_place(256, 255);
  side.align = Align::Left;
  Text(c, "Captured", 268, 259, side);

  static constexpr Row kValueRows[] = {
      {449, "AUTOPILOT_HEADING_LOCK_DIR"},  {463, "AUTOPILOT_ALTITUDE_LOCK_VAR"},
      {477, "AUTOPILOT_VERTICAL_HOLD_VAR"}, {491, "AUTOPILOT_AIRSPEED_HOLD_VAR"},
      {505, "AUTOPILOT_MACH_HOLD_VAR"},     {519, "ENGINE_RPM_HOLD"},
  };
  for (const Row& row : kValueRows) {
    cairo_rectangle(cr, 34, row.y, 60, 13);
    SetColour(cr, colour::kWindow);
    cairo_fill(cr);
    cairo_rectangle(cr, 33.5, row.y - 0.5, 61, 14);
    SetColour(cr, {0.30, 0.31, 0.32});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Text(c, row.label, 100, row.y + 6.5, label);
  }
  // Lamp legend.
  lamp_place(40, 562);
  Text(c, "OFF", 54, 566, side);
  cairo_rectangle(cr, 90, 562, 8, 8);
  SetColour(cr, {0.15, 0.95, 0.25});
  cairo_fill(cr);
  Text(c, "ON", 104, 566, side);
}

}  // namespace

PictureList AutopilotBackgrounds() {
  return {
      Background(4420, AutopilotHeading),
      Background(7000, ApTester),
  };
}

}  // namespace art

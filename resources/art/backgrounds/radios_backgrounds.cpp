// Backgrounds of the radios: registration plate, ADF, COM and NAV panels,
// transponder, both radio altimeters and the height lamps.
#include "frame/units.h"
#include "resources/art/art_registry.h"
#include "resources/art/backgrounds/instrument_style.h"

namespace art {
namespace {

using backgrounds::DialBody;
using backgrounds::MarksFor;

// The altimeter scales are read in metres while their faces are numbered in feet, so marks and
// labels both pass through here: the 1000 ft mark is looked up at about 305 m. A raw foot value
// would land far round the dial.
double Metres(double feet) { return feet / kFeetPerMetre; }

// A radio control head: panel paint, four small screws at the corners.
void RadioPlate(Canvas& c) {
  // The plate covers the whole canvas, so the faces that use it call this first; later it would
  // hide their lettering.
  Plate(c, 0, 0, c.width(), c.height(), 4);
  CornerScrews(c, 6, 2.5);
}

// The screws sit at half the plate's height of 25 and 6 pixels in from either end of its 150.
void Registration(Canvas& c) {
  Plate(c, 0, 0, 150, 25, 3, {0.06, 0.06, 0.065});
  Screw(c, {6, 12.5}, 2);
  Screw(c, {144, 12.5}, 2);
}

// COM and NAV panels share one layout: five drums in a window at the top,
// the power switch at the left, two tuning knobs and the lamp below.
void ComNavFace(Canvas& c, const char* name, bool nav, double on_label_x) {
  RadioPlate(c);
  Text(c, name, 77.5, 15, Legend(11));
  // The window spans x = 39 to 104 and ends at y = 64, so the unit legends at y = 73 stand just
  // below it.
  Window(c, 39, 39, 65, 25, 2);
  Text(c, "MHz", 58, 73, Legend(6.5));
  Text(c, nav ? "kHz x10" : "kHz", 91, 73, Legend(6.5));
  // NAV and COM differ in their legends and also in where OFF stands, x = 19 against 9. A change
  // to one layout therefore needs a look at the other branch.
  if (nav) {
    Text(c, "UP/L", 131, 44, Legend(7));
    Text(c, "DN/R", 131, 60, Legend(7));
    Text(c, "OFF", 19, 82, Legend(7));
    Text(c, "VOR TEST", 77.5, 119, Legend(6));
  } else {
    Text(c, "OFF", 9, 82, Legend(7));
    Text(c, "TEST", 77.5, 119, Legend(7));
    Text(c, "VOL", 125, 84, Legend(7));
  }
  // The position comes from the caller because it varies even within one kind: NAV 1 passes 46 and
  // NAV 2 passes 50, while both COM panels pass 34.
  Text(c, "ON", on_label_x, 82, Legend(7));
  // The two large sockets span x = 8 to 62 and 98 to 152, which leaves 36 pixels between them for
  // the test legend and the small lamp.
  LampSocket(c, {35, 116}, 27, {0.12, 0.12, 0.13});
  LampSocket(c, {125, 116}, 27, {0.12, 0.12, 0.13});
  LampSocket(c, {77.5, 134.5}, 7.5, {0.16, 0.14, 0.06});
}

void Adf(Canvas& c) {
  RadioPlate(c);
  Window(c, 60, 45, 75, 25, 2);
  Text(c, "kHz", 151, 64, Legend(8, colour::kLegendDim));
  LampSocket(c, {96, 17}, 7.5, {0.16, 0.14, 0.06});
  Text(c, "TFR", 118, 17, Legend(8));
  // TONE toggle.
  Text(c, "TONE", 182, 64, Legend(8));
  Text(c, "OFF", 158, 82, Legend(7));
  Text(c, "ON", 206, 82, Legend(7));
  // Mode selector: OFF, ADF, TEST around its knob.
  Text(c, "ANT", 184, 108, Legend(8));
  Text(c, "OFF", 146, 122, Legend(7));
  Text(c, "ADF", 222, 120, Legend(7));
  Text(c, "TEST", 232, 150, Legend(7));
  // This socket reaches from 156 to 212 across and from 121 to 177 down; the four mode legends
  // stand outside it.
  LampSocket(c, {184, 149}, 28, {0.12, 0.12, 0.13});
  // The concentric tuning knob's socket.
  LampSocket(c, {97, 131}, 33, {0.12, 0.12, 0.13});
  Text(c, "ADF", 300, 40, Legend(22));
  Text(c, "AUTOMATIC DIRECTION FINDER", 300, 62, Legend(6, colour::kLegendDim));
  cairo_t* cr = c.cr();
  // Speaker grille at the right.
  SetColour(cr, {0.10, 0.10, 0.11});
  // Forty-eight holes, 10 pixels apart, from (265, 100) to (335, 150). Filling each one at once
  // clears the path, so no line runs from one hole to the next; the colour set before the loop
  // stays in force.
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 8; ++col) {
      cairo_arc(cr, 265 + col * 10, 100 + row * 10, 2.2, 0, 6.2832);
      cairo_fill(cr);
    }
  }
}

void Transponder(Canvas& c) {
  RadioPlate(c);
  Text(c, "IFF", 90, 16, Legend(13));
  Text(c, "ON", 66, 16, Legend(7));
  Text(c, "OFF", 66, 70, Legend(7));
  ToggleCollar(c, {41, 42}, 8);
  LampSocket(c, {59, 85}, 7, {0.16, 0.14, 0.06});
  Text(c, "MODE 1", 157, 18, Legend(7, colour::kLegendDim));
  Text(c, "MODE 3/A", 157, 36, Legend(8));
  cairo_t* cr = c.cr();
  // Each x is the left edge of a window 9 wide, so the arrows centre on x + 4.5: 122.5 for the
  // first digit.
  for (double x : {118.0, 141.0, 164.0, 187.0}) {
    Window(c, x, 59, 9, 17, 1);
    // Up and down marks of each digit's click areas.
    const double centre = x + 4.5;
    // The window runs from y = 59 to 76. The upper arrow has its base at 52 and the lower at 83,
    // both 7 pixels clear of it, and one fill paints the pair.
    SetColour(cr, colour::kLegendDim);
    cairo_move_to(cr, centre, 46);
    cairo_line_to(cr, centre - 4, 52);
    cairo_line_to(cr, centre + 4, 52);
    cairo_close_path(cr);
    cairo_move_to(cr, centre, 89);
    cairo_line_to(cr, centre - 4, 83);
    cairo_line_to(cr, centre + 4, 83);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // IDENT button well and the mode legends beside it.
  Window(c, 208, 28, 28, 34, 3);
  Text(c, "IDENT", 222, 70, Legend(7));
  Text(c, "OUT", 214, 86, Legend(6));
  Text(c, "NC", 238, 86, Legend(6));
}

void RadioAltimeter3000(Canvas& c) {
  DialBody(c, {150, 150}, 132);
  const auto m = MarksFor(132);
  const DialScale s = ScaleFor("Radio_Altimeter_3000", 2110);
  // Marks are laid from fine to coarse, the heavier over the lighter: 200 ft gets a minor mark
  // here and a major one two loops later, 100 ft a minor and then a medium. Beyond 1800 the minor
  // step widens from 50 to 100 ft.
  for (int feet = 0; feet <= 1800; feet += 50) Tick(c, s, Metres(feet), m.minor);
  for (int feet = 1900; feet <= 3000; feet += 100) Tick(c, s, Metres(feet), m.minor);
  for (int feet = 0; feet <= 1800; feet += 200) Tick(c, s, Metres(feet), m.major);
  for (int feet = 100; feet <= 1700; feet += 200) Tick(c, s, Metres(feet), m.medium);
  for (int feet : {2000, 2500, 3000}) Tick(c, s, Metres(feet), m.major);
  std::vector<Label> labels;
  // Up to 1600 ft every 200; the scale closes up after that, so 1800 has
  // its mark but no numeral (it would run into 20).
  for (int feet = 0; feet <= 1600; feet += 200)
    labels.push_back({Metres(feet), std::to_string(feet / 100)});
  // Dividing by 100 matches the FEET x 100 legend, so 2500 is printed as 25.
  for (int feet : {2000, 2500, 3000}) labels.push_back({Metres(feet), std::to_string(feet / 100)});
  // The marks are const, so the numeral style is copied before its size is changed.
  TextStyle numerals = m.numerals;
  numerals.size = 20;
  Numerals(c, s, labels, m.numeral_radius, numerals);
  Text(c, "RADIO ALT", 160, 110, Legend(11));
  Text(c, "FEET x 100", 160, 126, Legend(9));
}

void RadioAltimeter5000(Canvas& c) {
  DialBody(c, {150, 150}, 132);
  const auto m = MarksFor(132);
  const DialScale s = ScaleFor("Radio_Altimeter_5000", 2140);
  // The medium marks at 50, 150 and so on are not multiples of 20, so they fall midway between two
  // minor marks, 50 between 40 and 60. The hundreds do coincide with a minor mark and cover it.
  for (int feet = 0; feet <= 500; feet += 20) Tick(c, s, Metres(feet), m.minor);
  for (int feet = 0; feet <= 500; feet += 100) Tick(c, s, Metres(feet), m.major);
  for (int feet = 50; feet <= 450; feet += 100) Tick(c, s, Metres(feet), m.medium);
  // The steps widen as the altitude rises: 100 ft up to 1000, 200 up to 2000, then single marks.
  // 3000 and 5000 are left out of these loops because they get only a major mark.
  for (int feet = 600; feet <= 1000; feet += 100) Tick(c, s, Metres(feet), m.minor);
  for (int feet = 1200; feet <= 2000; feet += 200) Tick(c, s, Metres(feet), m.minor);
  for (int feet : {2500, 3500, 4000}) Tick(c, s, Metres(feet), m.minor);
  for (int feet : {1000, 2000, 3000, 5000}) Tick(c, s, Metres(feet), m.major);
  TextStyle numerals = m.numerals;
  numerals.size = 20;
  std::vector<Label> labels;
  for (int feet = 0; feet <= 500; feet += 100)
    labels.push_back({Metres(feet), std::to_string(feet / 100)});
  for (int feet : {1000, 2000, 3000, 5000})
    labels.push_back({Metres(feet), std::to_string(feet / 100)});
  Numerals(c, s, labels, m.numeral_radius, numerals);
  Text(c, "RADIO", 150, 104, Legend(10));
  Text(c, "ALTIMETER", 150, 117, Legend(10));
  Text(c, "FEET x 100", 150, 190, Legend(9));
  // The socket's centre is about 172 pixels from the dial's, so even with its radius of 26 it
  // stays outside the face radius of 132.
  LampSocket(c, {274, 269}, 26, {0.12, 0.12, 0.13});
  Text(c, "DH", 240, 288, Legend(9));
}

// Only the top legend depends on the language; plate, sockets and DH are the same in both
// pictures. The socket centres shift from x = 16.5 to 20.5 down the plate, so they can't share one
// x.
void RadioAltimeterLights(Canvas& c, bool english) {
  Plate(c, 0, 0, 34, 107, 3, colour::kPanelDark);
  LampSocket(c, {16.5, 16.5}, 10, {0.14, 0.05, 0.05});
  LampSocket(c, {19.5, 56.5}, 10, {0.06, 0.12, 0.07});
  LampSocket(c, {20.5, 92.5}, 10, {0.15, 0.11, 0.04});
  Text(c, english ? "LOW" : "BAS", 17, 35, Legend(7));
  Text(c, "DH", 18, 74.5, Legend(7));
}

}  // namespace

PictureList RadiosBackgrounds() {
  PictureList list = {
      Background(50, Registration),
      Background(3080, Adf),
      Background(3260, [](Canvas& c) { ComNavFace(c, "COM 1", false, 34); }),
      Background(3270, [](Canvas& c) { ComNavFace(c, "COM 2", false, 34); }),
      Background(3350, [](Canvas& c) { ComNavFace(c, "NAV 1", true, 46); }),
      Background(3360, [](Canvas& c) { ComNavFace(c, "NAV 2", true, 50); }),
      Background(3400, Transponder),
      Background(2100, RadioAltimeter3000),
      Background(2130, RadioAltimeter5000),
      Background(3040, [](Canvas& c) { RadioAltimeterLights(c, false); }),
  };
  // Both light pictures carry id 3040 and are told apart by their language. It has to be set
  // before push_back, which copies the spec; a later change would not reach the list.
  PictureSpec lights_us = Background(3040, [](Canvas& c) { RadioAltimeterLights(c, true); });
  lights_us.language = kUsEnglish;
  list.push_back(lights_us);
  return list;
}

}  // namespace art

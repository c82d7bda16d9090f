// Head_Up_Display: the head-up display seen through its combiner glass. A
// fixed symbol plate (bank scale, boresight, readout boxes, deviation
// scale), the pitch ladder turning with bank, the bank pointer, the
// flight-path marker, airspeed and altitude readouts, the heading tape and,
// while the navigation display selects a receiver (ILS: NAV1, TAC: NAV2),
// that receiver's deviation diamond, TO/FROM arrow, source legend and
// selected course.
//
// Four brightness steps: every symbol that changes with them exists as four
// copies in the chain (steps 3, 2, 1, 0 in that order), one template body
// per symbol; copy n shows only while the HUD is on and the step is n, so
// exactly one copy of each symbol is seen while the HUD is on and none
// while it is off. The strings of the other copies hold blanks.
//
// Reads (bound): 61 airspeed (kt), 74 altitude (ft), 78 pitch (deg, nose up
//   positive), 80 bank (deg), 84 heading (deg).
// Reads (looked up): 61 airspeed and 65 vertical speed (1/256 m/s) for the
//   flight-path marker; 40/50 NAV1/NAV2 course deviation (full scale 127),
//   49/58 their validity (> 0), 43/52 their TO/FROM (1 TO, 2 FROM), 45/54
//   their selected course (deg).
// Sends: nothing. Plays nothing.
// State: HudPower and HudBrightness (owned here, see hud_state.h; written by
//   the HUD switches). Reads NavDisplayMode and RadioPowerState (NAV1, NAV2).
#include <cmath>
#include <cstddef>
#include <iterator>

#include "frame/host_calls.h"
#include "frame/saturate.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/common/shared_failures.h"
#include "gauges/gauge_table.h"
#include "gauges/hud/hud_state.h"
#include "gauges/navdisplay/nav_display_mode.h"
#include "gauges/radios/radio_power.h"

int32_t HudPower = 0;
uint32_t HudBrightness = kHudBrightestStep;

namespace {

// The text colour of each brightness step (0x00BBGGRR): bright, medium and
// dim green, then red.
constexpr uint32_t kStepTextColour[] = {0x39F508, 0x1D9E00, 0x115701, 0x0000FF};
static_assert(std::size(kStepTextColour) == kHudRedStep + 1);

// The copy for step N is the one on view: the HUD is on and set to step N.
template <unsigned N>
bool IsCurrentCopy() {
  return HudPower != 0 && HudBrightness == N;
}

// Pictures of a copy: clear DRAW_HIDDEN on the current copy, set it on the others.
template <unsigned N>
bool ShowIfCurrent(Element* element) {
  const bool current = IsCurrentCopy<N>();
  ShowElement(element, current);
  return current;
}

// The pitch ladder and the bank pointer stop at 15 degrees either way.
double LimitedTo15(double deg) {
  if (deg > 15) return 15;
  if (deg < -15) return -15;
  return deg;
}

// ---- Readouts --------------------------------------------------------------

// One row of a readout's format table: whole values from `at_least` up
// print with `format`.
struct ReadoutRow {
  double at_least;
  const char* format;
};

// Writes `value` by the first row it reaches, choosing the row by the value
// as its format will print it (rounded to a whole number): 99.6 kt prints
// "100", never the four characters " 100", and 9999.7 ft "10000". Values
// that would print at `beyond` or more (1000 kt, 100000 ft: one character
// more than the field), negative values and NaN match no row and leave the
// text as it was, so the readout keeps showing its last value.
template <size_t Rows>
void FormatReadout(Element* element, double value, const ReadoutRow (&rows)[Rows], double beyond) {
  if (!(value >= 0)) return;
  const double whole = std::nearbyint(value);
  if (!(whole < beyond)) return;
  for (const ReadoutRow& row : rows) {
    if (whole >= row.at_least) {
      FormatElementText(element, row.format, whole);
      return;
    }
  }
}

// Blank-padded to three characters: "  9", " 45", "250".
constexpr ReadoutRow kSpeedRows[] = {{100, "%3.0f"}, {10, " %2.0f"}, {0, "  %1.0f"}};
// Blank-padded to five characters: "  345", "12345".
constexpr ReadoutRow kAltitudeRows[] = {
    {10000, "%5.0f"}, {1000, " %4.0f"}, {100, "  %3.0f"}, {10, "   %2.0f"}, {0, "    %1.0f"}};
// Without padding: "7", "45", "360".
constexpr ReadoutRow kCourseRows[] = {{100, "%3.0f"}, {10, "%02.0f"}, {0, "%001.0f"}};

// The NAV receiver the HUD follows: the one the navigation display selects.
struct NavSource {
  bool selected;  // ILS or TAC
  bool powered;   // its receiver is switched on
  token::Token deviation_token;
  token::Token validity_token;
  token::Token to_from_token;
  token::Token course_token;
};

NavSource SelectedNavSource() {
  switch (nav_display_mode) {
    case NavDisplayMode::Ils:
      return {true,
              radio_power.nav1_on,
              token::kNav1CourseDeviation,
              token::kNav1DeviationValidity,
              token::kNav1ToFromIndication,
              token::kNav1SelectedCourse};
    case NavDisplayMode::Tac:
      return {true,
              radio_power.nav2_on,
              token::kNav2CourseDeviation,
              token::kNav2DeviationValidity,
              token::kNav2ToFromIndication,
              token::kNav2SelectedCourse};
    case NavDisplayMode::Compass:
      break;
  }
  return {};
}

// The icon picture of the current step, and of the second set of four
// pictures (NAV 2 legend, FROM arrow) with `second_set`.
double StepPicture(bool second_set) { return HudBrightness + (second_set ? 4.0 : 0.0); }

}  // namespace

// Combiner glass: stowed (0) while the HUD is off, raised (1) while on.
static double HudCombiner(Element*) { return HudPower != 0 ? 1 : 0; }

// Symbol plate: the picture of the brightness step while on, none while off.
static double HudSymbolPlate(Element*) {
  if (HudPower == 0) return -1;
  return HudBrightness;
}

// Pitch ladder, step N: the pitch limited to 15 degrees either way; the
// sprite moves it 6 pixels per degree and turns it with the bank.
template <unsigned N>
static double HudPitchLadder(Element* element) {
  ShowIfCurrent<N>(element);
  return LimitedTo15(NumberValue(KindOf<SpriteElement>(element).y_source));
}

// Bank pointer, step N: the bank limited to 15 degrees either way, so it
// reaches the 10-degree marks but never the 20 and 30.
template <unsigned N>
static double HudBankPointer(Element* element) {
  ShowIfCurrent<N>(element);
  return LimitedTo15(NumberValue(KindOf<NeedleElement>(element).source));
}

// Flight-path marker, step N: the full pitch less the flight-path angle,
// so that on the ladder's scale it lies at the flight-path angle: on the
// horizon in level flight, above it in a climb. With no airspeed (or values
// that give no angle: NaN, infinities) the angle is taken as 0 and the
// marker rests on the horizon line.
template <unsigned N>
static double HudFlightPathMarker(Element* element) {
  ShowIfCurrent<N>(element);
  const double vertical_speed_kt = LookupNumber(token::kVerticalSpeed) / 256 * 3600 / 1852;
  const double airspeed_kt = LookupNumber(token::kIndicatedAirspeed);
  const double pitch_deg = NumberValue(KindOf<SpriteElement>(element).y_source);
  const double slope = vertical_speed_kt / airspeed_kt;
  const double path_angle_rad = airspeed_kt != 0 && std::isfinite(slope) ? std::atan(slope) : 0;
  return pitch_deg - kDegreesPerRadian * path_angle_rad;
}

// Airspeed readout, step N: three characters, blanks on the other copies.
template <unsigned N>
static double HudSpeedReadout(Element* element) {
  const double airspeed_kt = NumberValue(KindOf<StringElement>(element).sources[0]);
  if (IsCurrentCopy<N>())
    FormatReadout(element, airspeed_kt, kSpeedRows, 1000);
  else
    WriteElementText(element, "   ");
  return airspeed_kt;
}

// Altitude readout, step N: five characters, blanks on the other copies.
template <unsigned N>
static double HudAltitudeReadout(Element* element) {
  const double altitude_ft = NumberValue(KindOf<StringElement>(element).sources[0]);
  if (IsCurrentCopy<N>())
    FormatReadout(element, altitude_ft, kAltitudeRows, 100000);
  else
    WriteElementText(element, "     ");
  return altitude_ft;
}

// Heading tape, step N: the heading, which the tape's range of 0 to 360
// brings under the middle of the window.
template <unsigned N>
static double HudHeadingTape(Element* element) {
  ShowIfCurrent<N>(element);
  return NumberValue(KindOf<MovingImageElement>(element).x_source);
}

// Deviation diamond, step N: the selected receiver's course deviation while
// it is powered and its deviation valid, else hidden at 0.
template <unsigned N>
static double HudDeviationDiamond(Element* element) {
  const NavSource source = SelectedNavSource();
  if (IsCurrentCopy<N>() && source.selected && source.powered) {
    const bool valid = LookupNumber(source.validity_token) > 0;
    ShowElement(element, valid);
    return valid ? LookupNumber(source.deviation_token) : 0;
  }
  Hide(element);
  return 0;
}

// Source legend (all steps in one icon): NAV 1 in ILS mode, NAV 2 in TAC
// mode, whatever the receivers' power; nothing in compass mode or while off.
static double HudSourceLegend(Element*) {
  const NavSource source = SelectedNavSource();
  if (HudPower == 0 || !source.selected) return -1;
  return StepPicture(nav_display_mode == NavDisplayMode::Tac);
}

// TO/FROM arrow (all steps in one icon): up for TO, down for FROM, from the
// selected receiver while it is powered; nothing for any other indication.
static double HudToFromArrow(Element*) {
  const NavSource source = SelectedNavSource();
  if (HudPower == 0 || !source.selected || !source.powered) return -1;
  switch (ToInt32(LookupNumber(source.to_from_token))) {
    case 1:
      return StepPicture(false);
    case 2:
      return StepPicture(true);
    default:
      return -1;
  }
}

// Selected course, step N: the selected receiver's course as a whole number
// (toward zero), blank in compass mode on every copy, whatever the HUD.
template <unsigned N>
static double HudCourseReadout(Element* element) {
  const NavSource source = SelectedNavSource();
  if (!source.selected) {
    WriteElementText(element, "   ");
    return 0;
  }
  const double course_deg = ToInt32(LookupNumber(source.course_token));
  if (IsCurrentCopy<N>())
    FormatReadout(element, course_deg, kCourseRows, 1000);
  else
    WriteElementText(element, "   ");
  return course_deg;
}

namespace {

constexpr FailureRecord kMarkerFailures[] = {{failure::kAirData, FAILURE_FREEZE},
                                             {failure::kVerticalSpeed, FAILURE_FREEZE},
                                             {failure::kStatic, FAILURE_FREEZE},
                                             {}};
constexpr FailureRecord kHeadingFailures[] = {
    {failure::kElectrical, FAILURE_FREEZE}, {failure::kHeadingGyro, FAILURE_FREEZE}, {}};
constexpr FailureRecord kNavFailures[] = {{failure::kNavRadio, FAILURE_ZERO},
                                          {failure::kDistanceBearing, FAILURE_ZERO},
                                          {failure::kAvionics, FAILURE_ZERO},
                                          {failure::kElectrical, FAILURE_FREEZE},
                                          {}};
constexpr FailureRecord kCourseFailures[] = {
    {failure::kAvionics, FAILURE_ZERO}, {failure::kElectrical, FAILURE_FREEZE}, {}};

// The bank pointer turns clockwise from straight up by its value: -90 points
// left, 90 right. Shared by the four copies.
constinit CalibrationPoint bank_pointer_scale[] = {{54, 84, -90}, {154, 84, 90}};

// The records of the copies, one body per symbol. Pictures of a symbol come
// in step order (0 to 3), one apart or ten apart; each copy names its step's.

// A readout of `characters` characters in its step's colour, "Quartz".
template <unsigned N>
constexpr StringElement Readout(PixelPoint position, int32_t box_width, token::Token token,
                                int32_t characters, ElementCallback callback,
                                const FailureRecord* failures, Element** children) {
  return StringWindow({
      .header = {.position = position,
                 .children = children,
                 .failures = failures,
                 .image_flags = kDrawPlainBright},
      .sources = {{.token = token}},
      .box = {box_width, 9},
      .style = {.colour = kStepTextColour[N], .highlight = 0x00FFFF, .font = "Quartz"},
      .character_count = characters,
      .callback = callback,
  });
}

template <unsigned N>
constexpr NeedleElement BankPointer(Element** children) {
  return OnTable<bank_pointer_scale>({
      .header = {.kind = ElementKind::Needle,
                 .picture = static_cast<int32_t>(5030 + N),
                 .position = {104, 84},
                 .centre = {0, 3},
                 .children = children,
                 .failures = kAttitudeFailures,
                 .image_flags = kDrawSmoothBright},
      .source = {.token = token::kBankAngle},
      .callback = HudBankPointer<N>,
  });
}

// Ladder and marker share the window's place, the turning point under the
// boresight and 6 pixels per degree of pitch; the ladder turns with the
// bank (clockwise, as the horizon does), the marker does not.
template <unsigned N>
constexpr SpriteElement PitchSprite(int32_t first_picture, double turn_scale,
                                    ElementCallback callback, const FailureRecord* failures,
                                    Element** children) {
  return {
      .header = {.kind = ElementKind::Sprite,
                 .picture = static_cast<int32_t>(first_picture + 10 * N),
                 .position = {21, 12},
                 .centre = {104, 84},
                 .children = children,
                 .failures = failures,
                 .image_flags = kDrawSmoothBright},
      .x_scale = 0,
      .y_source = {.token = token::kPitchAngle},
      .y_scale = 6,
      .turn_source = {.token = token::kBankAngle},
      .turn_scale = turn_scale,
      .x_picture_scale = 1,
      .y_picture_scale = 1,
      .y_callback = callback,
  };
}

template <unsigned N>
constexpr MovingImageElement HeadingTape(Element** children) {
  return {
      .header = {.kind = ElementKind::MovingImage,
                 .picture = static_cast<int32_t>(5120 + 10 * N),
                 .position = {44, 142},
                 .children = children,
                 .failures = kHeadingFailures,
                 .image_flags = kDrawSmoothBright},
      .x_source = {.token = token::kHeading},
      .x_min = 0,
      .x_max = 360,
      .x_callback = HudHeadingTape<N>,
  };
}

template <unsigned N>
constexpr SliderElement DeviationDiamond(Element** children) {
  return {
      .header = {.kind = ElementKind::Slider,
                 .picture = static_cast<int32_t>(5160 + 10 * N),
                 .position = {102, 157},
                 .children = children,
                 .failures = kNavFailures,
                 .image_flags = kDrawSmoothBright},
      .x_scale = 0.31496,
      .x_callback = HudDeviationDiamond<N>,
  };
}

// The chain, from its last element (the step-0 bank pointer, drawn on top)
// back to the housing.

constinit NeedleElement bank_pointer_0 = BankPointer<0>(nullptr);
constinit NeedleElement bank_pointer_1 = BankPointer<1>(ChildList<bank_pointer_0>);
constinit NeedleElement bank_pointer_2 = BankPointer<2>(ChildList<bank_pointer_1>);
constinit NeedleElement bank_pointer_3 = BankPointer<3>(ChildList<bank_pointer_2>);

constinit StringElement altitude_readout_0 =
    Readout<0>({155, 80}, 30, token::kIndicatedAltitude, 5, HudAltitudeReadout<0>,
               kAltitudeFailures, ChildList<bank_pointer_3>);
constinit StringElement altitude_readout_1 =
    Readout<1>({155, 80}, 30, token::kIndicatedAltitude, 5, HudAltitudeReadout<1>,
               kAltitudeFailures, ChildList<altitude_readout_0>);
constinit StringElement altitude_readout_2 =
    Readout<2>({155, 80}, 30, token::kIndicatedAltitude, 5, HudAltitudeReadout<2>,
               kAltitudeFailures, ChildList<altitude_readout_1>);
constinit StringElement altitude_readout_3 =
    Readout<3>({155, 80}, 30, token::kIndicatedAltitude, 5, HudAltitudeReadout<3>,
               kAltitudeFailures, ChildList<altitude_readout_2>);

constinit SpriteElement pitch_ladder_0 =
    PitchSprite<0>(5040, -1, HudPitchLadder<0>, kAttitudeFailures, ChildList<altitude_readout_3>);
constinit SpriteElement pitch_ladder_1 =
    PitchSprite<1>(5040, -1, HudPitchLadder<1>, kAttitudeFailures, ChildList<pitch_ladder_0>);
constinit SpriteElement pitch_ladder_2 =
    PitchSprite<2>(5040, -1, HudPitchLadder<2>, kAttitudeFailures, ChildList<pitch_ladder_1>);
constinit SpriteElement pitch_ladder_3 =
    PitchSprite<3>(5040, -1, HudPitchLadder<3>, kAttitudeFailures, ChildList<pitch_ladder_2>);

constinit SpriteElement flight_path_marker_0 =
    PitchSprite<0>(5080, 0, HudFlightPathMarker<0>, kMarkerFailures, ChildList<pitch_ladder_3>);
constinit SpriteElement flight_path_marker_1 = PitchSprite<1>(
    5080, 0, HudFlightPathMarker<1>, kMarkerFailures, ChildList<flight_path_marker_0>);
constinit SpriteElement flight_path_marker_2 = PitchSprite<2>(
    5080, 0, HudFlightPathMarker<2>, kMarkerFailures, ChildList<flight_path_marker_1>);
constinit SpriteElement flight_path_marker_3 = PitchSprite<3>(
    5080, 0, HudFlightPathMarker<3>, kMarkerFailures, ChildList<flight_path_marker_2>);

constinit MovingImageElement heading_tape_0 = HeadingTape<0>(ChildList<flight_path_marker_3>);
constinit MovingImageElement heading_tape_1 = HeadingTape<1>(ChildList<heading_tape_0>);
constinit MovingImageElement heading_tape_2 = HeadingTape<2>(ChildList<heading_tape_1>);
constinit MovingImageElement heading_tape_3 = HeadingTape<3>(ChildList<heading_tape_2>);

constinit StringElement speed_readout_0 =
    Readout<0>({30, 80}, 18, token::kIndicatedAirspeed, 3, HudSpeedReadout<0>, kAirspeedFailures,
               ChildList<heading_tape_3>);
constinit StringElement speed_readout_1 =
    Readout<1>({30, 80}, 18, token::kIndicatedAirspeed, 3, HudSpeedReadout<1>, kAirspeedFailures,
               ChildList<speed_readout_0>);
constinit StringElement speed_readout_2 =
    Readout<2>({30, 80}, 18, token::kIndicatedAirspeed, 3, HudSpeedReadout<2>, kAirspeedFailures,
               ChildList<speed_readout_1>);
constinit StringElement speed_readout_3 =
    Readout<3>({30, 80}, 18, token::kIndicatedAirspeed, 3, HudSpeedReadout<3>, kAirspeedFailures,
               ChildList<speed_readout_2>);

constinit SliderElement deviation_diamond_0 = DeviationDiamond<0>(ChildList<speed_readout_3>);
constinit SliderElement deviation_diamond_1 = DeviationDiamond<1>(ChildList<deviation_diamond_0>);
constinit SliderElement deviation_diamond_2 = DeviationDiamond<2>(ChildList<deviation_diamond_1>);
constinit SliderElement deviation_diamond_3 = DeviationDiamond<3>(ChildList<deviation_diamond_2>);

constinit IconElement source_legend = {
    .header = {.kind = ElementKind::Icon,
               .picture = 5200,
               .position = {36, 160},
               .children = ChildList<deviation_diamond_3>,
               .image_flags = kDrawPlainBright},
    .scale = 1,
    .picture_count = 8,
    .callback = HudSourceLegend,
};

constinit StringElement course_readout_0 =
    Readout<0>({152, 158}, 18, token::kNone, 3, HudCourseReadout<0>, kCourseFailures,
               ChildList<source_legend>);
constinit StringElement course_readout_1 =
    Readout<1>({152, 158}, 18, token::kNone, 3, HudCourseReadout<1>, kCourseFailures,
               ChildList<course_readout_0>);
constinit StringElement course_readout_2 =
    Readout<2>({152, 158}, 18, token::kNone, 3, HudCourseReadout<2>, kCourseFailures,
               ChildList<course_readout_1>);
constinit StringElement course_readout_3 =
    Readout<3>({152, 158}, 18, token::kNone, 3, HudCourseReadout<3>, kCourseFailures,
               ChildList<course_readout_2>);

constinit IconElement to_from_arrow = {
    .header = {.kind = ElementKind::Icon,
               .picture = 5210,
               .position = {168, 143},
               .children = ChildList<course_readout_3>,
               .failures = kNavFailures,
               .image_flags = kDrawPlainBright},
    .scale = 1,
    .picture_count = 8,
    .callback = HudToFromArrow,
};

constinit IconElement symbol_plate = {
    .header = {.kind = ElementKind::Icon,
               .picture = 5020,
               .position = {21, 12},
               .children = ChildList<to_from_arrow>,
               .image_flags = kDrawPlainBright},
    .scale = 1,
    .picture_count = 4,
    .callback = HudSymbolPlate,
};

constinit IconElement combiner = {
    .header = {.kind = ElementKind::Icon,
               .picture = 5010,
               .children = ChildList<symbol_plate>,
               .image_flags = kDrawPlain},
    .scale = 1,
    .picture_count = 2,
    .callback = HudCombiner,
};

constinit StaticImageElement housing = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 5000,
               .children = ChildList<combiner>,
               .image_flags = kDrawPlain},
};

constinit Element* head_up_display_elements[] = {&housing.header, nullptr};

// clang-format off
constinit MouseArea head_up_display_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltip("Head-Up Display"),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

}  // namespace

constinit GaugeHeader head_up_display_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Head_Up_Display",
    .elements = head_up_display_elements,
    .width_mm = 100,
    .mouse_areas = head_up_display_mouse,
};

// Navigation_Display: the combined heading and navigation indicator. A
// compass card turning with the heading, the selected-heading pointer and
// the ADF pointer always; by the three-position source selector either
// nothing more (CMP), the ILS course and glide-slope presentation from NAV1,
// or the TACAN-style bearing and range rings from NAV2. Flag windows come
// into view when their information is not valid; two knobs set the selected
// heading and the course.
//
// Reads (angles in degrees): 84 heading, 855 selected heading, 854 course,
//   45 course (CRS knob, clockwise half), 849 course deviation, 853 TO/FROM
//   (0 none, -1 FROM), 852 glide slope valid (>= 0.5), 850 glide deviation,
//   851 beam flag, 39 ADF relative bearing, 59 NAV2 station bearing,
//   35/31 NAV2/NAV1 distance (nm), 36/32 NAV2/NAV1 distance availability,
//   55/46 NAV2/NAV1 station codes (flag words), 52 NAV2 TO/FROM,
//   279/285 failure flags (flag words), 755 supply level, 848 NAV/GPS switch.
// Sends: 66042 selected heading, 65716 NAV1 course.
// State: NavDisplayMode (owned here); the NAV2 station bearing saved by the
//   range-ring rotation for the station arrow; the selector's click.
// Reads RadioPowerState (NAV1, NAV2, ADF).
#include <cstdio>
#include <cstring>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/common/knob_stepping.h"
#include "gauges/gauge_table.h"
#include "gauges/navdisplay/nav_display_mode.h"
#include "gauges/radios/radio_power.h"
#include "sound/click_sound.h"

NavDisplayMode nav_display_mode = NavDisplayMode::Compass;

namespace {

struct NavDisplayState {
  // NAV2 station bearing as the range-ring rotation last read it; the
  // station arrow, later in the chain, shows it in the same update.
  double saved_bearing_deg = 0;
  ClickSound click;
};
NavDisplayState display;

bool InMode(NavDisplayMode mode) { return nav_display_mode == mode; }

double HeadingDeg() { return LookupNumber(token::kHeading); }
double SupplyLevel() { return LookupNumber(token::kElectricalSupplyLevel); }
// Pointers park at 90 degrees below this supply level.
bool PointersPowered() { return SupplyLevel() >= 20; }
bool SystemFailed() {
  return LookupInteger(token::kInstrumentFailureFlag) != 0 ||
         LookupInteger(token::kNavigationFailureFlag) != 0;
}
// NAV2 has no usable bearing when its station code carries bit 0x80.
bool Nav2BearingUnusable() { return (LookupInteger(token::kNav2StationCode) & 0x80) != 0; }

// Compass card: turns counter-clockwise by the heading so that it comes to the top.
double CompassCard(Element* element) {
  return NumberValue(KindOf<SpriteElement>(element).turn_source);
}

// Selected-heading pointer: the selected heading relative to the aircraft's.
double SelectedHeadingPointer(Element* element) {
  return NumberValue(KindOf<NeedleElement>(element).source) - HeadingDeg();
}

// ADF pointer: the relative bearing, parked pointing right while the ADF is off.
double AdfPointer(Element* element) {
  if (!radio_power.adf_on) return 90;
  return NumberValue(KindOf<NeedleElement>(element).source);
}

// Course arrow (ILS): the course relative to the heading; parked without NAV1 or supply.
double CourseArrow(Element* element) {
  if (!InMode(NavDisplayMode::Ils)) {
    Hide(element);
    return 0;
  }
  Show(element);
  if (!radio_power.nav1_on || !PointersPowered()) return 90;
  return NumberValue(KindOf<NeedleElement>(element).source) - HeadingDeg();
}

// TO/FROM pointer (ILS): along the course, turned round for FROM; hidden
// with NAV1 off or no indication.
double ToFromPointer(Element* element) {
  if (!InMode(NavDisplayMode::Ils)) {
    Hide(element);
    return 0;
  }
  const double to_from = NumberValue(KindOf<NeedleElement>(element).source);
  if (!radio_power.nav1_on || to_from == 0)
    Hide(element);
  else
    Show(element);
  const double pointer_deg = LookupNumber(token::kNavigationDisplayCourse) - HeadingDeg();
  return to_from == -1 ? pointer_deg + 180 : pointer_deg;
}

// Deviation bar turn (ILS): with the course arrow, parked like it.
double DeviationBarTurn(Element* element) {
  if (!InMode(NavDisplayMode::Ils)) {
    Hide(element);
    return 90;
  }
  Show(element);
  if (radio_power.nav1_on && PointersPowered())
    return NumberValue(KindOf<SpriteElement>(element).turn_source) - HeadingDeg();
  return 90;
}

// Deviation bar sideways offset (ILS): the course deviation, centred when parked.
double DeviationBarOffset(Element* element) {
  if (!InMode(NavDisplayMode::Ils)) {
    Hide(element);
    return 0;
  }
  Show(element);
  if (radio_power.nav1_on && PointersPowered())
    return NumberValue(KindOf<SpriteElement>(element).x_source);
  return 0;
}

// Range-ring rotation (TAC), shared by the three ring pictures: saves the
// NAV2 station bearing for the station arrow; parked without NAV2 or supply.
double RingRotation(Element*) {
  display.saved_bearing_deg = LookupNumber(token::kNav2StationRelativeBearing);
  if (!radio_power.nav2_on || !PointersPowered()) return 90;
  return display.saved_bearing_deg;
}

// The distances (nm) at which one ring picture shows: above `from_nm` (or
// from it, when `from_included`) up to and including `to_nm`.
struct RingBand {
  double from_nm;
  bool from_included;
  double to_nm;
};
constexpr RingBand kRingBands[] = {
    {0.5, true, 5},    // rings 1 to 10 nm
    {5, false, 10},    // rings 2 to 20 nm
    {10, false, 100},  // rings 20 to 180 nm
};

bool InBand(const RingBand& band, double distance_nm) {
  const bool above_from =
      band.from_included ? distance_nm >= band.from_nm : distance_nm > band.from_nm;
  return above_from && distance_nm <= band.to_nm;
}

// Range-ring visibility and offset (TAC): the picture of the band that holds
// the NAV2 distance shows, moved by the distance so that the rings stay
// centred on the station.
template <int BandIndex>
double RingVisibility(Element* element) {
  if (!InMode(NavDisplayMode::Tac)) {
    Hide(element);
    return 0;
  }
  const double distance_nm = NumberValue(KindOf<SpriteElement>(element).y_source);
  if (LookupNumber(token::kNav2ToFromIndication) > 0 && InBand(kRingBands[BandIndex], distance_nm))
    Show(element);
  else
    Hide(element);
  return distance_nm;
}

// Station arrow (TAC): beyond the largest rings, points at the station on
// the bearing the rings saved in this update.
double StationArrow(Element* element) {
  if (!InMode(NavDisplayMode::Tac)) {
    Hide(element);
    return 0;
  }
  const double distance_nm = NumberValue(KindOf<NeedleElement>(element).source);
  if (radio_power.nav2_on && !Nav2BearingUnusable() && distance_nm > 100)
    Show(element);
  else
    Hide(element);
  return display.saved_bearing_deg;
}

// Bearing line (TAC): the NAV2 station bearing, parked without NAV2 or a usable bearing.
double BearingLine(Element* element) {
  if (!InMode(NavDisplayMode::Tac)) {
    Hide(element);
    return 0;
  }
  Show(element);
  if (!radio_power.nav2_on || Nav2BearingUnusable()) return 90;
  return NumberValue(KindOf<NeedleElement>(element).source);
}

// Distance window: the distance of the selected receiver, three characters
// wide. The element's first variable is switched to the receiver's distance
// token and read from the next update on. Below 10 nm it shows tenths,
// unless they would no longer fit (9.95 and up would print "10.0"): the
// window then shows whole miles, as it does from 10 nm. A distance of -0
// is a distance of 0 and reads "0.0", not " -0". From 999.5 nm on (and for
// a distance that is no number) whole miles no longer fit either: the
// window shows "---", as without a distance, rather than a cut "100".
double DistanceText(Element* element) {
  StringElement& string = KindOf<StringElement>(element);
  double distance_nm = NumberValue(string.sources[0]);
  if (distance_nm == 0) distance_nm = 0;
  if (InMode(NavDisplayMode::Compass)) {
    WriteElementText(element, "---");
    return 0;
  }
  string.sources[0].token =
      InMode(NavDisplayMode::Ils) ? token::kNav1Distance : token::kNav2Distance;
  if (distance_nm < 0 || !(distance_nm < 999.5)) {
    WriteElementText(element, "---");
    return distance_nm;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%3.1f", distance_nm);
  const bool tenths_fit = std::strlen(text) <= static_cast<size_t>(TextCapacity(element));
  if (!(distance_nm < 10 && tenths_fit)) std::snprintf(text, sizeof text, "%3.0f", distance_nm);
  WriteElementText(element, text);
  return distance_nm;
}

// Range flag: in view unless the selected receiver gives a valid distance.
double RangeFlag(Element*) {
  if (SystemFailed() || SupplyLevel() < 10 || InMode(NavDisplayMode::Compass)) return 0;
  if (InMode(NavDisplayMode::Ils)) {
    if (!radio_power.nav1_on || (LookupInteger(token::kNav1StationCode) & 1) == 0 ||
        LookupNumber(token::kNav1DistanceAvailability) < 0)
      return 0;
  } else if (InMode(NavDisplayMode::Tac)) {
    if (!radio_power.nav2_on || (LookupInteger(token::kNav2StationCode) & 1) == 0 ||
        LookupNumber(token::kNav2DistanceAvailability) < 0)
      return 0;
  }
  return -1;
}

// Beam flag B: the simulator's beam flag, forced into view by a failure, by
// loss of supply while NAV is selected (the GPS side skips those), and in
// compass mode.
double BeamFlag(Element* element) {
  double flag = NumberValue(KindOf<IconElement>(element).source);
  if (LookupInteger(token::kInstrumentFailureFlag) != 0) flag = 0;
  if (LookupNumber(token::kNavGpsSwitch) == 0 &&
      (LookupInteger(token::kNavigationFailureFlag) != 0 || SupplyLevel() < 10))
    flag = 0;
  if (InMode(NavDisplayMode::Compass)) flag = 0;
  return flag;
}

// Glide flag G: in view unless the ILS has a valid glide slope.
double GlideFlag(Element* element) {
  if (SystemFailed() || SupplyLevel() < 10) return 0;
  if (!InMode(NavDisplayMode::Ils)) return 0;
  const double glide_valid = NumberValue(KindOf<IconElement>(element).source);
  if (!radio_power.nav1_on || glide_valid < 0.5) return 0;
  return -1;
}

// Glide-slope pointer (ILS): the glide deviation, shown with a valid glide slope.
double GlidePointer(Element* element) {
  const SliderElement& slider = KindOf<SliderElement>(element);
  if (InMode(NavDisplayMode::Ils) && radio_power.nav1_on && NumberValue(slider.x_source) >= 0.5) {
    Show(element);
    return NumberValue(slider.y_source);
  }
  Hide(element);
  return 0;
}

// Glide-scale cover: covers the glide-slope scale outside ILS mode.
double GlideScaleCover(Element* element) {
  if (InMode(NavDisplayMode::Ils))
    Hide(element);
  else
    Show(element);
  return 0;
}

// Source selector picture: the knob at CMP, ILS or TAC.
double SourceSelector(Element*) { return static_cast<double>(nav_display_mode); }

Bool32 SelectedHeadingDown(MouseContext*, uint32_t mouse_flags) {
  StepHeadingKnob(token::kAutopilotSelectedHeading, event::kHeadingBugSet, KnobTurn::Down,
                  mouse_flags);
  return 0;
}

Bool32 SelectedHeadingUp(MouseContext*, uint32_t mouse_flags) {
  StepHeadingKnob(token::kAutopilotSelectedHeading, event::kHeadingBugSet, KnobTurn::Up,
                  mouse_flags);
  return 0;
}

// The CRS knob sets the NAV1 course, and only in ILS mode.
Bool32 CourseDown(MouseContext*, uint32_t mouse_flags) {
  if (InMode(NavDisplayMode::Ils))
    StepHeadingKnob(token::kNavigationDisplayCourse, event::kNav1CourseSet, KnobTurn::Down,
                    mouse_flags);
  return 0;
}

Bool32 CourseUp(MouseContext*, uint32_t mouse_flags) {
  if (InMode(NavDisplayMode::Ils))
    StepHeadingKnob(token::kNav1SelectedCourse, event::kNav1CourseSet, KnobTurn::Up, mouse_flags);
  return 0;
}

// Selector: one position at a time, with a click; silent at its ends.
Bool32 SourceCounterClockwise(MouseContext*, uint32_t) {
  if (nav_display_mode == NavDisplayMode::Ils) {
    nav_display_mode = NavDisplayMode::Compass;
  } else if (nav_display_mode == NavDisplayMode::Tac) {
    nav_display_mode = NavDisplayMode::Ils;
  } else {
    return 0;
  }
  PlayClick(&display.click);
  return 0;
}

Bool32 SourceClockwise(MouseContext*, uint32_t) {
  if (nav_display_mode == NavDisplayMode::Compass) {
    nav_display_mode = NavDisplayMode::Ils;
  } else if (nav_display_mode == NavDisplayMode::Ils) {
    nav_display_mode = NavDisplayMode::Tac;
  } else {
    return 0;
  }
  PlayClick(&display.click);
  return 0;
}

void NavigationDisplayService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  ClickSoundService(&display.click, kSwitchClickWave, service, extra);
}

constexpr FailureRecord kCardFailures[] = {
    {failure::kElectrical, FAILURE_FREEZE}, {failure::kHeadingGyro, FAILURE_FREEZE}, {}};
constexpr FailureRecord kAdfFailures[] = {{failure::kElectrical, FAILURE_FREEZE},
                                          {failure::kAdf, FAILURE_NO_EFFECT},
                                          {failure::kAvionics, FAILURE_NO_EFFECT},
                                          {}};
constexpr FailureRecord kIlsFailures[] = {{failure::kElectrical, FAILURE_FREEZE},
                                          {failure::kAvionics, FAILURE_ZERO},
                                          {failure::kHeadingGyro, FAILURE_FREEZE},
                                          {failure::kNavRadio, FAILURE_ZERO},
                                          {}};
constexpr FailureRecord kTacFailures[] = {{failure::kElectrical, FAILURE_FREEZE},
                                          {failure::kDistanceBearing, FAILURE_NO_EFFECT},
                                          {failure::kAvionics, FAILURE_NO_EFFECT},
                                          {}};
constexpr FailureRecord kDistanceFailures[] = {{failure::kAvionics, FAILURE_HIDE}, {}};
constexpr FailureRecord kGlidePointerFailures[] = {
    {failure::kAvionics, FAILURE_HIDE}, {failure::kNavRadio, FAILURE_HIDE}, {}};

// 0 straight up, 180 straight down: for pointers drawn pointing right.
constinit CalibrationPoint bearing_scale[] = {{194, 94, 0}, {194, 294, 180}};

// Records, from the innermost element of the chain out to the face.

constinit NeedleElement hdg_knob = {
    .header = {.kind = ElementKind::Needle,
               .picture = 4210,
               .position = {32, 362},
               .centre = {25, 25},
               .image_flags = kDrawSmooth,
               .special_flags = kSpecialSelectedHeadingKnob},
    .source = {.token = token::kAutopilotSelectedHeading},
};

constinit NeedleElement crs_knob = {
    .header = {.kind = ElementKind::Needle,
               .picture = 4200,
               .position = {356, 361},
               .centre = {25, 25},
               .children = ChildList<hdg_knob>,
               .image_flags = kDrawSmooth},
    .source = {.token = token::kNav1SelectedCourse},
};

constinit IconElement source_selector = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4170,
               .position = {320, 273},
               .children = ChildList<crs_knob>,
               .image_flags = kDrawPlain},
    .scale = 1,
    .picture_count = 3,
    .callback = SourceSelector,
};

constinit IconElement glide_scale_cover = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4140,
               .position = {24, 146},
               .children = ChildList<source_selector>,
               .image_flags = kDrawLitPlain},
    .scale = 1,
    .picture_count = 1,
    .callback = GlideScaleCover,
};

constinit StaticImageElement bezel = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4280,
               .children = ChildList<glide_scale_cover>,
               .image_flags = kDrawPlain},
};

constinit SliderElement glide_pointer = {
    .header = {.kind = ElementKind::Slider,
               .picture = 4150,
               .position = {26, 188},
               .children = ChildList<bezel>,
               .failures = kGlidePointerFailures,
               .image_flags = kDrawLitSmooth},
    .x_source = {.token = token::kGlideSlopeValid},
    .x_scale = 1,
    .y_source = {.token = token::kGlideSlopeDeviation},
    .y_scale = 38,
    .y_callback = GlidePointer,
};

constinit IconElement glide_flag = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4160,
               .position = {349, 74},
               .children = ChildList<glide_pointer>,
               .image_flags = kDrawLitPlain},
    .source = {.token = token::kGlideSlopeValid},
    .scale = 1,
    .picture_count = 1,
    .callback = GlideFlag,
};

constinit IconElement beam_flag = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4180,
               .position = {284, 22},
               .children = ChildList<glide_flag>,
               .image_flags = kDrawLitPlain},
    .source = {.token = token::kBeamFlag},
    .scale = 1,
    .picture_count = 1,
    .callback = BeamFlag,
};

constinit IconElement range_flag = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4190,
               .position = {30, 28},
               .children = ChildList<beam_flag>,
               .image_flags = kDrawLitPlain},
    .source = {.token = token::kBeamFlag},
    .scale = 1,
    .picture_count = 1,
    .callback = RangeFlag,
};

constinit StringElement distance_text = StringWindow({
    .header = {.position = {31, 26},
               .children = ChildList<range_flag>,
               .failures = kDistanceFailures,
               .image_flags = kDrawPlainBright},
    .sources = {{.token = token::kDistanceWindowFirstReading},
                {.token = token::kDistanceWindowFirstReading}},
    .box = {51, 19},
    .style = {.colour = 0x9F9FA9, .highlight = 0xFFFFFF, .font = "Arial", .weight = 700},
    .character_count = 3,
    .callback = DistanceText,
});

constinit NeedleElement bearing_line = OnTable<bearing_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 4300,
               .position = {194, 194},
               .centre = {100, 1},
               .children = ChildList<distance_text>,
               .failures = kTacFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kNav2StationRelativeBearing},
    .callback = BearingLine,
});

constinit NeedleElement station_arrow = OnTable<bearing_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 4340,
               .position = {194, 194},
               .centre = {0, 6},
               .children = ChildList<bearing_line>,
               .failures = kTacFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kNav2Distance},
    .callback = StationArrow,
});

// The three range-ring pictures differ only in picture and pixels per mile.
// The host shifts a sprite's picture downwards in its own frame by the
// vertical value times its scale, then turns it clockwise by the bearing
// (turn scale -1). Shifting by minus the distance's pixels carries the rings'
// centre out along the bearing, so they stay centred on the station, where
// the station arrow and the bearing line point.
template <int BandIndex>
constexpr SpriteElement RangeRings(int32_t picture, double pixels_per_nm, Element** children) {
  return {
      .header = {.kind = ElementKind::Sprite,
                 .picture = picture,
                 .position = {98, 98},
                 .centre = {194, 194},
                 .children = children,
                 .failures = kTacFailures,
                 .image_flags = kDrawLitSmooth},
      .x_source = {.token = token::kNav2Distance},
      .x_scale = 0,
      .y_source = {.token = token::kNav2Distance},
      .y_scale = -pixels_per_nm,
      .turn_source = {.token = token::kNav2StationRelativeBearing},
      .turn_scale = -1,
      .x_picture_scale = 1,
      .y_picture_scale = 1,
      .y_callback = RingVisibility<BandIndex>,
      .turn_callback = RingRotation,
  };
}

constinit SpriteElement rings_20_to_180 = RangeRings<2>(4310, 1.2, ChildList<station_arrow>);
constinit SpriteElement rings_2_to_20 = RangeRings<1>(4320, 10, ChildList<rings_20_to_180>);
constinit SpriteElement rings_1_to_10 = RangeRings<0>(4330, 19, ChildList<rings_2_to_20>);

constinit SpriteElement deviation_bar = {
    .header = {.kind = ElementKind::Sprite,
               .picture = 4240,
               .position = {98, 98},
               .centre = {194, 194},
               .children = ChildList<rings_1_to_10>,
               .failures = kIlsFailures,
               .image_flags = kDrawLitSmooth},
    .x_source = {.token = token::kCourseDeviation},
    .x_scale = -60,
    .turn_source = {.token = token::kNavigationDisplayCourse},
    .turn_scale = -1,
    .x_picture_scale = 1,
    .y_picture_scale = 1,
    .x_callback = DeviationBarOffset,
    .turn_callback = DeviationBarTurn,
};

constinit NeedleElement to_from_pointer = {
    .header = {.kind = ElementKind::Needle,
               .picture = 4250,
               .position = {194, 194},
               .centre = {12, 36},
               .children = ChildList<deviation_bar>,
               .failures = kIlsFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kToFromIndication},
    .callback = ToFromPointer,
};

constinit NeedleElement course_arrow = {
    .header = {.kind = ElementKind::Needle,
               .picture = 4230,
               .position = {194, 194},
               .centre = {96, 96},
               .children = ChildList<to_from_pointer>,
               .failures = kIlsFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kNavigationDisplayCourse},
    .callback = CourseArrow,
};

constinit NeedleElement adf_pointer = OnTable<bearing_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 4270,
               .position = {194, 194},
               .centre = {96, 5},
               .children = ChildList<course_arrow>,
               .failures = kAdfFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kAdfRelativeBearing},
    .callback = AdfPointer,
});

constinit NeedleElement selected_heading_pointer = OnTable<bearing_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 4260,
               .position = {194, 194},
               .centre = {96, 8},
               .children = ChildList<adf_pointer>,
               .failures = kCardFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kAutopilotSelectedHeading},
    .callback = SelectedHeadingPointer,
});

constinit SpriteElement compass_card = {
    .header = {.kind = ElementKind::Sprite,
               .picture = 4220,
               .position = {66, 66},
               .centre = {194, 194},
               .children = ChildList<selected_heading_pointer>,
               .failures = kCardFailures,
               .image_flags = kDrawLitSmooth},
    .turn_source = {.token = token::kHeading},
    .turn_scale = 1,
    .x_picture_scale = 1,
    .y_picture_scale = 1,
    .turn_callback = CompassCard,
};

constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4130,
               .children = ChildList<compass_card>,
               .image_flags = kDrawLitPlain},
};

constinit Element* navigation_display_elements[] = {&face.header, nullptr};

constinit MouseArea navigation_display_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltipHelp(12436),
    AreaChild(7, 337, 25, 50, CURSOR_DECREASE, MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_REPEAT,
              SelectedHeadingDown),
    AreaChild(32, 337, 25, 50, CURSOR_INCREASE, MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_REPEAT,
              SelectedHeadingUp),
    AreaChild(331, 336, 25, 50, CURSOR_DECREASE,
              MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_REPEAT, CourseDown),
    AreaChild(356, 336, 25, 50, CURSOR_INCREASE,
              MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_REPEAT, CourseUp),
    AreaChild(320, 273, 29, 59, CURSOR_DECREASE, MOUSE_LEFT_CLICK, SourceCounterClockwise),
    AreaChild(349, 273, 29, 59, CURSOR_INCREASE, MOUSE_LEFT_CLICK, SourceClockwise),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader navigation_display_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Navigation_Display",
    .elements = navigation_display_elements,
    .width_mm = 120,
    .mouse_areas = navigation_display_mouse,
    .service = NavigationDisplayService,
};

// Navigation_Display and NAV_GPS_Switch through the bench: what each source
// mode shows and hides, parking and flags on lost receivers and supply, the
// TO/FROM pointer, the range-ring bands, the distance window, the knobs'
// steps and wraps, the selector's ends and its click, the NAV/GPS toggle.
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/render/fonts.h"
#include "host/render/module_pictures.h"
#include "host/render/placement_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using host::KeyEvent;
using host::MouseButton;

// Element indices along the display's chain.
constexpr size_t kCard = 1, kSelectedHeading = 2, kAdfPointer = 3, kCourseArrow = 4, kToFrom = 5,
                 kDeviationBar = 6, kRings1To10 = 7, kRings2To20 = 8, kRings20To180 = 9,
                 kStationArrow = 10, kBearingLine = 11, kDistance = 12, kRangeFlag = 13,
                 kBeamFlag = 14, kGlideFlag = 15, kGlidePointer = 16, kGlideCover = 18,
                 kSelector = 19;

// Points inside the mouse areas.
constexpr PixelPoint kHeadingDown{15, 360}, kHeadingUp{40, 360}, kCourseDown{340, 360},
    kCourseUp{365, 360}, kSelectorBack{330, 300}, kSelectorOn{360, 300};

class NavDisplayTest : public kestrovan::testing::CockpitFixture {
 protected:
  void SetUp() override {
    LoadCockpit();
    Place("nd", "Navigation_Display");
    SetEverythingValid();
  }

  // Both receivers powered and tuned, supply good, no failures.
  void SetEverythingValid() {
    const struct {
      int32_t token;
      double value;
    } kValues[] = {
        {84, 10},   {855, 40},  {854, 100}, {45, 100}, {849, 0.5}, {853, 1},
        {852, 1},   {850, 0.3}, {851, 1},   {39, 30},  {59, 20},   {35, 3},
        {31, 12.4}, {32, 1},    {36, 1},    {52, 1},   {755, 25},  {848, 0},
    };
    for (const auto& entry : kValues) Set(entry.token, entry.value);
    Integer(46, 1);
    Integer(55, 1);
    Integer(279, 0);
    Integer(285, 0);
  }
  void Integer(int32_t token, int32_t value) { engine().Variables().SetInteger(token, value); }

  void Press(PixelPoint point, MouseButton button = MouseButton::Left) {
    Click("nd", point.x, point.y, button);
  }
  void SelectMode(int mode) {
    for (int i = 0; i < 2; ++i) Press(kSelectorBack);
    for (int i = 0; i < mode; ++i) Press(kSelectorOn);
    Cycle();
  }
  void SwitchOff(const char* radio_gauge, PixelPoint off_side) {
    Place(radio_gauge, radio_gauge);
    Click(radio_gauge, off_side.x, off_side.y);
  }

  const host::ElementView& At(size_t index) { return Shown("nd", index); }
  bool Hidden(size_t index) { return At(index).hidden; }
  bool FlagInView(size_t index) { return At(index).icon_index.has_value(); }
  std::string Text() { return At(kDistance).text; }
};

constexpr size_t kNavigationPresentation[] = {kCourseArrow,  kToFrom,      kDeviationBar,
                                              kRings1To10,   kRings2To20,  kRings20To180,
                                              kStationArrow, kBearingLine, kGlidePointer};

TEST_F(NavDisplayTest, CompassModeShowsOnlyHeadingAndAdf) {
  Cycle();
  for (size_t index : kNavigationPresentation) EXPECT_TRUE(Hidden(index)) << index;
  EXPECT_FALSE(Hidden(kGlideCover));
  EXPECT_EQ(At(kGlideCover).icon_index, 0);
  EXPECT_TRUE(FlagInView(kRangeFlag));
  EXPECT_TRUE(FlagInView(kBeamFlag));
  EXPECT_TRUE(FlagInView(kGlideFlag));
  EXPECT_EQ(Text(), "---");
  EXPECT_EQ(At(kSelector).icon_index, 0);
  // Card, selected heading and ADF pointer work in every mode.
  EXPECT_DOUBLE_EQ(At(kCard).sprite_turn_deg, 10);
  EXPECT_DOUBLE_EQ(At(kSelectedHeading).value, 30);
  EXPECT_DOUBLE_EQ(At(kAdfPointer).value, 30);
  EXPECT_FALSE(Hidden(kSelectedHeading));
  // The CRS knob does nothing outside ILS mode.
  for (PixelPoint point : {kCourseDown, kCourseUp}) {
    Press(point);
    Press(point, MouseButton::Right);
  }
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(NavDisplayTest, IlsModeShowsTheNav1CourseAndGlideSlope) {
  SelectMode(1);
  EXPECT_EQ(At(kSelector).icon_index, 1);
  EXPECT_FALSE(Hidden(kCourseArrow));
  EXPECT_DOUBLE_EQ(At(kCourseArrow).value, 90);  // course 100, heading 10
  EXPECT_FALSE(Hidden(kToFrom));
  EXPECT_DOUBLE_EQ(At(kToFrom).value, 90);
  EXPECT_FALSE(Hidden(kDeviationBar));
  EXPECT_DOUBLE_EQ(At(kDeviationBar).turn, 90);
  EXPECT_DOUBLE_EQ(At(kDeviationBar).x, 0.5);
  EXPECT_DOUBLE_EQ(At(kDeviationBar).dx, -30);  // 60 pixels per unit, leftwards
  EXPECT_FALSE(Hidden(kGlidePointer));
  EXPECT_DOUBLE_EQ(At(kGlidePointer).y, 0.3);
  EXPECT_NEAR(At(kGlidePointer).dy, 11.4, 1e-9);
  EXPECT_TRUE(Hidden(kGlideCover));
  for (size_t index : {kRings1To10, kRings2To20, kRings20To180, kStationArrow, kBearingLine})
    EXPECT_TRUE(Hidden(index)) << index;
  EXPECT_FALSE(FlagInView(kRangeFlag));
  EXPECT_FALSE(FlagInView(kGlideFlag));
  EXPECT_FALSE(FlagInView(kBeamFlag));  // 851 at 1 picks no picture
}

TEST_F(NavDisplayTest, IlsWithNav1OffParksTheCourseAndShowsTheFlags) {
  SwitchOff("Radio_NAV1", {15, 85});
  SelectMode(1);
  EXPECT_FALSE(Hidden(kCourseArrow));
  EXPECT_DOUBLE_EQ(At(kCourseArrow).value, 90);
  Set(854, 200);  // no longer the course that happens to read 90
  Cycle();
  EXPECT_DOUBLE_EQ(At(kCourseArrow).value, 90);
  EXPECT_DOUBLE_EQ(At(kDeviationBar).turn, 90);
  EXPECT_DOUBLE_EQ(At(kDeviationBar).x, 0);
  EXPECT_TRUE(Hidden(kToFrom));
  EXPECT_TRUE(Hidden(kGlidePointer));
  EXPECT_TRUE(FlagInView(kGlideFlag));
  EXPECT_TRUE(FlagInView(kRangeFlag));
}

TEST_F(NavDisplayTest, SupplyLevelBringsFlagsInBelow10AndParksPointersBelow20) {
  const struct {
    double supply;
    bool flags_in_view;
    bool parked;
  } kCases[] = {{5, true, true},      {9.99, true, true}, {10, false, true}, {15, false, true},
                {19.99, false, true}, {20, false, false}, {25, false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.supply);
    Set(755, c.supply);
    SelectMode(1);
    Set(854, 130);  // course 120 from the heading
    Cycle();
    EXPECT_EQ(FlagInView(kRangeFlag), c.flags_in_view);
    EXPECT_EQ(FlagInView(kGlideFlag), c.flags_in_view);
    EXPECT_EQ(FlagInView(kBeamFlag), c.flags_in_view);
    EXPECT_DOUBLE_EQ(At(kCourseArrow).value, c.parked ? 90 : 120);
    EXPECT_DOUBLE_EQ(At(kDeviationBar).turn, c.parked ? 90 : 120);
    EXPECT_DOUBLE_EQ(At(kDeviationBar).x, c.parked ? 0 : 0.5);
    EXPECT_DOUBLE_EQ(At(kToFrom).value, 120);  // the TO/FROM pointer ignores the supply
    SelectMode(2);
    EXPECT_DOUBLE_EQ(At(kRings1To10).turn, c.parked ? 90 : 20);
  }
}

TEST_F(NavDisplayTest, ToFromPointerFollowsTheCourseAndTurnsRoundForFrom) {
  SelectMode(1);
  const struct {
    double to_from;
    bool hidden;
    double value;
  } kCases[] = {{1, false, 90}, {-1, false, 270}, {0, true, 90}, {2, false, 90}, {-0.5, false, 90}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.to_from);
    Set(853, c.to_from);
    Cycle();
    EXPECT_EQ(Hidden(kToFrom), c.hidden);
    EXPECT_DOUBLE_EQ(At(kToFrom).value, c.value);
  }
}

TEST_F(NavDisplayTest, RangeRingsShowByDistanceBandAndTheStationArrowBeyond100) {
  SelectMode(2);
  const struct {
    double distance_nm;
    bool rings_1_to_10, rings_2_to_20, rings_20_to_180, station_arrow;
  } kCases[] = {
      {0.4, false, false, false, false}, {0.5, true, false, false, false},
      {3, true, false, false, false},    {5, true, false, false, false},
      {5.01, false, true, false, false}, {7, false, true, false, false},
      {10, false, true, false, false},   {50, false, false, true, false},
      {100, false, false, true, false},  {100.01, false, false, false, true},
      {150, false, false, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.distance_nm);
    Set(35, c.distance_nm);
    Cycle();
    EXPECT_EQ(!Hidden(kRings1To10), c.rings_1_to_10);
    EXPECT_EQ(!Hidden(kRings2To20), c.rings_2_to_20);
    EXPECT_EQ(!Hidden(kRings20To180), c.rings_20_to_180);
    EXPECT_EQ(!Hidden(kStationArrow), c.station_arrow);
    // The rings move by the distance at their own pixels per mile.
    EXPECT_DOUBLE_EQ(At(kRings1To10).dy, -19 * c.distance_nm);
    EXPECT_DOUBLE_EQ(At(kRings2To20).dy, -10 * c.distance_nm);
    EXPECT_DOUBLE_EQ(At(kRings20To180).dy, -1.2 * c.distance_nm);
  }
}

TEST_F(NavDisplayTest, StationArrowAndBearingLineNeedNav2AndAUsableBearing) {
  SelectMode(2);
  Set(35, 150);
  Set(59, 75);
  Cycle();
  // The arrow shows the bearing the rings saved earlier in the same update.
  EXPECT_FALSE(Hidden(kStationArrow));
  EXPECT_DOUBLE_EQ(At(kStationArrow).value, 75);
  EXPECT_DOUBLE_EQ(At(kBearingLine).value, 75);
  EXPECT_DOUBLE_EQ(At(kRings1To10).turn, 75);

  Integer(55, 0x81);  // no usable bearing
  Cycle();
  EXPECT_TRUE(Hidden(kStationArrow));
  EXPECT_FALSE(Hidden(kBearingLine));
  EXPECT_DOUBLE_EQ(At(kBearingLine).value, 90);

  Integer(55, 1);
  Set(52, 0);  // no TO/FROM: no rings at any distance
  Set(35, 3);
  Cycle();
  EXPECT_TRUE(Hidden(kRings1To10));

  SwitchOff("Radio_NAV2", {15, 85});
  Set(52, 1);
  Set(35, 150);
  Cycle();
  EXPECT_TRUE(Hidden(kStationArrow));
  EXPECT_DOUBLE_EQ(At(kBearingLine).value, 90);
  EXPECT_DOUBLE_EQ(At(kRings1To10).turn, 90);
  EXPECT_TRUE(FlagInView(kRangeFlag));
}

TEST_F(NavDisplayTest, RangeFlagNeedsTheSelectedReceiversDistance) {
  const struct {
    const char* name;
    int mode;
    int32_t token;
    double value;
    bool in_view;
  } kCases[] = {
      {"ils valid", 1, 0, 0, false},
      {"ils no distance bit", 1, 46, 0, true},
      {"ils distance unavailable", 1, 32, -1, true},
      {"tac valid", 2, 0, 0, false},
      {"tac no distance bit", 2, 55, 0x80, true},
      {"tac distance unavailable", 2, 36, -0.5, true},
      {"ils failure 279", 1, 279, 3, true},
      {"tac failure 285", 2, 285, 1, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetEverythingValid();
    if (c.token == 46 || c.token == 55 || c.token == 279 || c.token == 285)
      Integer(c.token, static_cast<int32_t>(c.value));
    else if (c.token != 0)
      Set(c.token, c.value);
    SelectMode(c.mode);
    EXPECT_EQ(FlagInView(kRangeFlag), c.in_view);
  }
}

TEST_F(NavDisplayTest, BeamFlagSkipsSupplyAndSecondFailureWithGpsSelected) {
  SelectMode(1);
  const struct {
    const char* name;
    double nav_gps;
    int32_t failure_279, failure_285;
    double supply;
    bool in_view;
  } kCases[] = {
      {"nav valid", 0, 0, 0, 25, false},     {"nav 285", 0, 0, 1, 25, true},
      {"nav low supply", 0, 0, 0, 5, true},  {"gps 285", 1, 0, 1, 25, false},
      {"gps low supply", 1, 0, 0, 5, false}, {"gps 279", 1, 1, 0, 25, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Set(848, c.nav_gps);
    Integer(279, c.failure_279);
    Integer(285, c.failure_285);
    Set(755, c.supply);
    Cycle();
    EXPECT_EQ(FlagInView(kBeamFlag), c.in_view);
  }
  Set(851, 0);  // the simulator's own flag in view
  Set(848, 0);
  Integer(279, 0);
  Integer(285, 0);
  Set(755, 25);
  Cycle();
  EXPECT_TRUE(FlagInView(kBeamFlag));
}

TEST_F(NavDisplayTest, DistanceWindowFollowsTheSelectedReceiver) {
  Set(372, 4.5);  // what the window reads before it has switched
  Set(31, 12.4);
  Set(35, 7.3);
  SelectMode(1);
  EXPECT_EQ(Text(), "4.5");
  Cycle();
  EXPECT_EQ(Text(), " 12");
  SelectMode(2);  // the first TAC update still reads NAV1
  Cycle();
  EXPECT_EQ(Text(), "7.3");
  SelectMode(0);
  EXPECT_EQ(Text(), "---");
}

TEST_F(NavDisplayTest, DistanceTextsFitTheirThreeCharacters) {
  SelectMode(1);
  const struct {
    double distance_nm;
    const char* text;
  } kCases[] = {
      {-1, "---"},
      {-0.01, "---"},
      {0, "0.0"},
      {-0.0, "0.0"},  // not " -0"
      {9.94, "9.9"},
      {12.4, " 12"},
      {10, " 10"},
      // 9.96 would read "10.0", one character too many: whole miles instead.
      {9.96, " 10"},
      {99.6, "100"},
      {999, "999"},
      {999.49, "999"},
      // "1000" does not fit: a cut "100" would be misread, so no distance.
      {999.5, "---"},
      {1000, "---"},
      {12345, "---"},
      {std::numeric_limits<double>::infinity(), "---"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.distance_nm);
    Set(31, c.distance_nm);
    Cycle(2);
    EXPECT_EQ(Text(), c.text);
  }
  // Whatever the host sends, nothing is written past the window.
  for (double odd : {1e300, -1e300, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), 12345.0}) {
    SCOPED_TRACE(odd);
    Set(31, odd);
    Cycle(2);
    EXPECT_LE(Text().size(), 3u);
  }
}

TEST_F(NavDisplayTest, HeadingKnobStepsAndWraps) {
  const struct {
    double selected_deg;
    PixelPoint half;
    MouseButton button;
    uint32_t sent;
  } kCases[] = {
      {0, kHeadingDown, MouseButton::Left, 359},  {355, kHeadingUp, MouseButton::Right, 5},
      {5, kHeadingDown, MouseButton::Right, 355}, {359, kHeadingUp, MouseButton::Left, 0},
      {349, kHeadingUp, MouseButton::Right, 359}, {10, kHeadingDown, MouseButton::Right, 0},
      {12.7, kHeadingUp, MouseButton::Left, 13},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.selected_deg);
    Set(855, c.selected_deg);
    Press(c.half, c.button);
    EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{66042, c.sent}}));
  }
  // In the bench the bug moves to the value sent.
  Set(855, 0);
  Press(kHeadingDown);
  Cycle();
  EXPECT_DOUBLE_EQ(At(kSelectedHeading).value, 349);  // 359 less the heading of 10
}

TEST_F(NavDisplayTest, CourseKnobWorksOnlyInIlsFromItsTwoTokens) {
  SelectMode(1);
  // Down steps from the display's course 854, up from the NAV1 course 45.
  Set(854, 0);
  Set(45, 200);
  Press(kCourseDown);
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{65716, 359}}));
  Set(854, 200);
  Set(45, 355);
  Press(kCourseUp, MouseButton::Right);
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{65716, 5}}));
  // The bench sets both to the value sent.
  Press(kCourseDown);
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{65716, 4}}));
  SelectMode(2);
  Press(kCourseDown);
  Press(kCourseUp);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(NavDisplayTest, SelectorStepsWithAClickAndIsSilentAtItsEnds) {
  TakeClicks();
  const struct {
    PixelPoint half;
    int mode_after;
    bool clicks;
  } kSteps[] = {
      {kSelectorBack, 0, false},  // at CMP already
      {kSelectorOn, 1, true},    {kSelectorOn, 2, true},
      {kSelectorOn, 2, false},  // at TAC already
      {kSelectorBack, 1, true},  {kSelectorBack, 0, true},
      {kSelectorBack, 0, false},
  };
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    SCOPED_TRACE(i);
    Press(kSteps[i].half);
    Cycle();
    EXPECT_EQ(At(kSelector).icon_index, kSteps[i].mode_after);
    EXPECT_EQ(TakeClicks(),
              kSteps[i].clicks ? std::vector<std::string>{"WAVE 10"} : std::vector<std::string>{});
  }
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(NavDisplayTest, NavGpsSwitchSendsItsEventAndTheLeverFollowsTheSimulator) {
  Place("sw", "NAV_GPS_Switch");
  Cycle();
  EXPECT_EQ(Shown("sw", 1).icon_index, 0);
  const auto hit = Click("sw", 18, 40);
  EXPECT_EQ(hit.hit.cursor, CURSOR_HAND);
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{66375, 0}}));
  Cycle();
  EXPECT_EQ(Shown("sw", 1).icon_index, 1);
  Click("sw", 18, 40);
  Cycle();
  EXPECT_EQ(Shown("sw", 1).icon_index, 0);
  // Above and below the lever nothing is clicked.
  EXPECT_EQ(Click("sw", 18, 5).actions, 0);
  EXPECT_EQ(Move("sw", 18, 40).hit.help, 43853);
}

// How many ring pixels of picture 4330 the rendered display shows where they
// would lie if the rings' centre stood at `centre` (display pixels).
int RingPixelsSeenAround(cairo_surface_t* rendered, const host::render::Picture& rings,
                         int centre_x, int centre_y) {
  cairo_surface_flush(rendered);
  const unsigned char* data = cairo_image_surface_get_data(rendered);
  const int stride = cairo_image_surface_get_stride(rendered);
  const auto& pixels = rings.image().pixels;
  int seen = 0;
  // Inside the display's round window only, where the rings can show.
  for (int y = 194 - 120; y <= 194 + 120; ++y) {
    for (int x = 194 - 120; x <= 194 + 120; ++x) {
      if (std::hypot(x - 194, y - 194) > 120) continue;
      const int px = x - centre_x + rings.width() / 2, py = y - centre_y + rings.height() / 2;
      if (px < 0 || py < 0 || px >= rings.width() || py >= rings.height()) continue;
      const uint32_t ring = pixels[size_t(py) * rings.width() + px] & 0xFFFFFF;
      if (ring == 0) continue;
      const uint32_t shown = reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
      int difference = 0;
      for (int shift : {0, 8, 16})
        difference += std::abs(int((shown >> shift) & 0xFF) - int((ring >> shift) & 0xFF));
      if (difference < 60) ++seen;
    }
  }
  return seen;
}

// The rings stand where the station arrow and bearing line point: 4 nm on a
// bearing of 090 at 19 pixels per mile puts their centre 76 pixels right of
// the display's centre, not left of it.
TEST_F(NavDisplayTest, RangeRingsAreDrawnCentredOnTheStation) {
  SelectMode(2);
  Set(84, 0);
  Set(59, 90);
  Set(35, 4);
  Cycle(2);
  ASSERT_FALSE(Hidden(kRings1To10));
  int at_station = 0, opposite = 0;
  {
    host::render::FontCache fonts;
    host::render::PictureStore store(host::render::ModulePictures(engine().ModuleHandle()));
    const host::render::Picture* rings = store.Find(4330);
    ASSERT_NE(rings, nullptr);
    host::render::PlacementRenderer renderer(store, fonts, {388, 427}, {388, 427});
    renderer.Update(View("nd"), host::render::Lighting::Day);
    at_station = RingPixelsSeenAround(renderer.native_surface(), *rings, 194 + 76, 194);
    opposite = RingPixelsSeenAround(renderer.native_surface(), *rings, 194 - 76, 194);
  }
  // The distance text brought fontconfig up; its caches live until released.
  host::render::ReleaseFontLibraries();
  EXPECT_GT(at_station, 200);
  EXPECT_GT(at_station, 4 * opposite) << "opposite the station: " << opposite;
}

}  // namespace

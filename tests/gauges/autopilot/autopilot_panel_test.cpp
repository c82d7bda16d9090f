// Autopilot_Heading, Autopilot_Light_Switch, the throttle quadrant's
// autopilot button and AP_Tester through the bench: the heading and height
// windows, the height-trim lever's pushed frames and its clicks, the heading
// switch, the master click from both of its buttons and the lamp faces that
// follow it, and the test page's readings.
#include <limits>
#include <string>

#include "tests/gauges/autopilot/autopilot_fixture.h"

namespace {

using namespace kestrovan::testing;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class HeadingPanelTest : public AutopilotFixture {
 protected:
  std::string TextOf(size_t window) { return Shown("hdg", window).text; }
};

// The order of the rows matters: -5 and NaN expect " 10" only because 9.7 was printed just before
// them. A row put in between would change what they must show.
TEST_F(HeadingPanelTest, HeadingWindowPrintsWholeDegreesRightAligned) {
  const struct {
    double heading_deg;
    const char* text;
  } kCases[] = {
      {350, "350"},  {359.4, "359"}, {45, " 45"},   {10, " 10"},
      {5, "  5"},    {0, "  0"},     {99.6, "100"},  // rounds into a third digit: a space less
      {9.7, " 10"},  {-5, " 10"},    {kNaN, " 10"},  // negative or NaN: the last text stays
      {1234, "123"},                                 // beyond the window: cut, never overrun
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.heading_deg);
    Set(107, c.heading_deg);
    Cycle();
    EXPECT_EQ(TextOf(kHeadingWindow), c.text);
  }
  // Only the text is held back for a negative heading; the element's value still carries the raw
  // -5.
  Set(107, -5);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("hdg", kHeadingWindow).value, -5);
}

// SetUp leaves the selector at OFF, so the window shows dashes and a value of 0 although token 109
// holds 5000.
TEST_F(HeadingPanelTest, HeightWindowShowsTheTargetOnlyAtBaro) {
  Set(109, 5000);
  Cycle();
  EXPECT_EQ(TextOf(kHeightWindow), "-----");
  EXPECT_DOUBLE_EQ(Shown("hdg", kHeightWindow).value, 0);

  // Turning to BARO captures a target of its own (12345 ft becomes 12300) and overwrites the 5000
  // set above, so each row sets token 109 again after the turn. For -5 and NaN the text stays at
  // the "10000" of the row before while the value drops to 0, unlike the heading window, which
  // passes -5 through.
  TurnTo(kBaro);
  const struct {
    double target_ft;
    const char* text;
    double value;
  } kCases[] = {
      {12300, "12300", 12300}, {800, "  800", 800}, {5, "    5", 5},
      {45, "   45", 45},       {0, "    0", 0},     {9999.7, "10000", 9999.7},
      {-5, "10000", 0},        {kNaN, "10000", 0},  // the last text stays
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target_ft);
    Set(109, c.target_ft);
    Cycle();
    EXPECT_EQ(TextOf(kHeightWindow), c.text);
    EXPECT_DOUBLE_EQ(Shown("hdg", kHeightWindow).value, c.value);
  }

  Press("sel", kSelectorAnticlockwise);  // MACH
  Cycle();
  EXPECT_EQ(TextOf(kHeightWindow), "-----");
}

// A change of the target picks the picture by its direction and holds it for six updates; the
// seventh without a change centres the lever. The cases run on from each other, so the first
// target of each is compared with the last of the case before. In the last case 5100 -> 5000 shows
// 2 for two updates, then 5000 -> 5100 switches to 1 and starts a full six again.
TEST_F(HeadingPanelTest, TrimLeverShowsEachChangeForSixUpdates) {
  // Pictures: 0 centred, 1 pushed down (towards UP), 2 pushed up (towards DOWN).
  const struct {
    const char* what;
    std::vector<double> targets;  // token 109 at each update
    std::vector<int> pictures;
  } kCases[] = {
      {"the first update sees 0 -> 12345",
       {12345, 12345, 12345, 12345, 12345, 12345, 12345},
       {1, 1, 1, 1, 1, 1, 0}},
      {"12345 -> 5000", {5000, 5000, 5000, 5000, 5000, 5000, 5000}, {2, 2, 2, 2, 2, 2, 0}},
      {"5000 -> 5100", {5100, 5100, 5100, 5100, 5100, 5100, 5100}, {1, 1, 1, 1, 1, 1, 0}},
      {"down, then up before it centres",
       {5000, 5000, 5100, 5100, 5100, 5100, 5100, 5100, 5100},
       {2, 2, 1, 1, 1, 1, 1, 1, 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<int> pictures;
    for (double target : c.targets) {
      Set(109, target);
      Cycle();
      pictures.push_back(Shown("hdg", kTrimLever).icon_index.value_or(-1));
    }
    EXPECT_EQ(pictures, c.pictures);
  }
}

// A hold of 0 asks for 66106, which needs MACH or BARO; a hold of 1 sends 66107 at OFF and RADIO
// as well. -1 and NaN count as neither, so they send nothing even at marks where 0 would. The
// click sounds only when an event goes out.
TEST_F(HeadingPanelTest, HeadingSwitchGoesOnOnlyWithMachOrBaroAndAlwaysOff) {
  const struct {
    Mark mark;
    double heading_hold;
    Texts sent;
  } kCases[] = {
      {kOff, 0, {}},        {kMach, 0, {"66106"}},  {kBaro, 0, {"66106"}}, {kRadio, 0, {}},
      {kOff, 1, {"66107"}}, {kRadio, 1, {"66107"}}, {kBaro, -1, {}},       {kMach, kNaN, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "mark " << c.mark << ", hold " << c.heading_hold);
    // The cockpit is loaded afresh for each row because TurnTo counts its steps from OFF.
    LoadCockpit();
    Place("sel", "Autopilot_Selector");
    Place("hdg", "Autopilot_Heading");
    TurnTo(c.mark);
    Set(106, c.heading_hold);
    Press("hdg", kHeadingSwitch);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(TakeClicks(), c.sent.empty() ? Texts{} : Texts{"WAVE 30"});
  }
}

// Picture 1 is the hold off and 2 the hold on. No variable is set by hand here: the click sends
// the event, the model changes token 106, and the next cycle moves the lever.
TEST_F(HeadingPanelTest, HeadingSwitchPictureFollowsHeadingHold) {
  // Through the bench's event model: a click switches the hold, the lever follows.
  TurnTo(kBaro);
  Cycle();
  EXPECT_EQ(Shown("hdg", kHeadingSwitchLever).icon_index, 1);
  Press("hdg", kHeadingSwitch);
  Cycle();
  EXPECT_EQ(Shown("hdg", kHeadingSwitchLever).icon_index, 2);
  Press("hdg", kHeadingSwitch);
  Cycle();
  EXPECT_EQ(Shown("hdg", kHeadingSwitchLever).icon_index, 1);
}

// The UP half of the lever lies below the DOWN half in the background, so pressing it shows the
// pushed-down picture, 1.
TEST_F(HeadingPanelTest, HeightTrimMovesTheTargetAtBaroOnly) {
  TurnTo(kMach);
  Press("hdg", kTrimDownHalf);
  Press("hdg", kTrimUpHalf);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(TakeClicks().empty());

  Press("sel", kSelectorClockwise);  // BARO at 12345 ft: target 12300
  Sent();
  TakeClicks();
  // Ten updates let the lever centre again after the capture changed the target, so the picture
  // checked below can only come from the trim click.
  Cycle(10);
  Press("hdg", kTrimUpHalf);
  EXPECT_EQ(Sent(), (Texts{"65892=100"}));
  EXPECT_EQ(TakeClicks(), (Texts{"WAVE 30"}));
  Cycle();
  EXPECT_EQ(Shown("hdg", kHeightWindow).text, "12400");
  EXPECT_EQ(Shown("hdg", kTrimLever).icon_index, 1);
  Press("hdg", kTrimDownHalf);
  Press("hdg", kTrimDownHalf);
  EXPECT_EQ(Sent(), (Texts{"65893=100", "65893=100"}));
  Cycle();
  EXPECT_EQ(Shown("hdg", kHeightWindow).text, "12200");
  EXPECT_EQ(Shown("hdg", kTrimLever).icon_index, 2);
}

// The master click, from the light switch (wave 30) and from the throttle
// quadrant's button (wave 10).
struct MasterButton {
  const char* gauge;
  PixelPoint point;
  const char* wave;
};

// Each test runs once per button; the parameter gives the gauge to press, the point on it and the
// wave expected. The face is read from the light switch in both runs, whichever button was
// pressed.
class MasterClickTest : public AutopilotFixture, public testing::WithParamInterface<MasterButton> {
 protected:
  void PressMaster() { Press(GetParam().gauge, GetParam().point); }
  Texts Wave() { return {GetParam().wave}; }
  // Runs one update first, so a variable or knob changed just before is already in the picture; -1
  // stands for no picture.
  int Face() {
    Cycle();
    return Shown("sw", kSwitchFace).icon_index.value_or(-1);
  }
};

TEST_P(MasterClickTest, DoesNothingWithTheSelectorAtOff) {
  PressMaster();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(TakeClicks().empty());
  EXPECT_EQ(Face(), 0);
}

TEST_P(MasterClickTest, EngagesThenDisconnectsStraightToOff) {
  TurnTo(kBaro);
  EXPECT_EQ(Face(), 1);  // RDY
  PressMaster();
  // Engaging sends the master event alone. The model flips token 103 from 0 to 1, which the face
  // and the quadrant's lamp then follow.
  EXPECT_EQ(Sent(), (Texts{"65580"}));
  EXPECT_EQ(TakeClicks(), Wave());
  EXPECT_EQ(Face(), 2);  // the bench engaged the master: ENG
  Cycle();
  EXPECT_EQ(Shown("thr", kButtonLamp).icon_index, 1);

  PressMaster();
  // The order is part of the check: the off events for tokens 106, 117 and 108 go out before 65580
  // flips the master back to 0.
  EXPECT_EQ(Sent(), (Texts{"65817", "66107", "66110", "66104", "65580"}));
  EXPECT_EQ(TakeClicks(), Wave());
  EXPECT_EQ(SelectorMark(), kOff);
  // While the simulator still reports the master on, the face stays ENG;
  // then it goes to OFF, not through RDY.
  Set(103, 1);
  EXPECT_EQ(Face(), 2);
  Set(103, 0);
  EXPECT_EQ(Face(), 0);
  EXPECT_EQ(Shown("thr", kButtonLamp).icon_index, 0);
  // Back at OFF, the knob turns again.
  Press("sel", kSelectorClockwise);
  // This turn works only because token 103 is back at 0; the knob is locked while the master is
  // on.
  EXPECT_EQ(SelectorMark(), kMach);
}

// Only 0 and 1 are taken as master states. The turn to BARO comes first because these values would
// lock the knob too.
TEST_P(MasterClickTest, AnOddMasterValueDoesNothing) {
  TurnTo(kBaro);
  for (double master : {-1.0, kNaN}) {
    Set(103, master);
    PressMaster();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(TakeClicks().empty());
    EXPECT_EQ(SelectorMark(), kBaro);
  }
}

// The last argument names each run after its gauge, "sw" or "thr". GoogleTest needs these suffixes
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, MasterClickTest,
                         testing::Values(MasterButton{"sw", kLightSwitch, "WAVE 30"},
                                         MasterButton{"thr", kQuadrantButton, "WAVE 10"}),
                         [](const auto& info) { return std::string(info.param.gauge); });

// The overlay needs both the master and the panel lights, and a NaN master counts as not engaged.
// An empty icon_index means not drawn; the picture number and the lit flag are checked in every
// row, so they hold even while it is hidden.
TEST_F(AutopilotFixture, LitOverlayGlowsWithTheEngagedFaceWhileThePanelLightsAreOn) {
  const struct {
    double master, panel_lights;
    bool drawn;
  } kCases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {kNaN, 1, false}};
  for (const auto& c : kCases) {
    Set(103, c.master);
    Set(10, c.panel_lights);
    Cycle();
    const host::ElementView& overlay = Shown("sw", kLitOverlay);
    EXPECT_EQ(overlay.icon_index.has_value(), c.drawn) << c.master << " " << c.panel_lights;
    EXPECT_EQ(overlay.picture, 4442);  // the ENG face, lit
    EXPECT_TRUE(overlay.image_flags & DRAW_LIT);
  }
}

// The indices run on without gaps: six value windows from 2 to 7, eighteen lamps from 8 to 25 and
// nineteen LOC lamps from 26 to 44.
class TestPageTest : public AutopilotFixture {
 protected:
  static constexpr size_t kCaptured = 1, kFirstValue = 2, kFirstFsLamp = 8, kFirstLocLamp = 26,
                          kElementCount = 45;
};

// Values are rounded before they are padded, so 999.7 gives "  1000" and -0.4 gives a plain 0
// without a minus sign. The last two rows rely on the "-10000" printed just before them.
TEST_F(TestPageTest, ValueWindowsPrintSixCharactersRightAligned) {
  const size_t kHeadingTarget = kFirstValue + 5;  // token 107, the top window
  const struct {
    double value;
    const char* text;
  } kCases[] = {
      {123456, "123456"}, {12345, " 12345"},  {1234, "  1234"},  {999.7, "  1000"},
      {12, "    12"},     {0.7, "     1"},    {0.4, "     0"},   {-0.4, "     0"},
      {-5, "    -5"},     {-999.6, " -1000"}, {-1000, " -1000"}, {-10000, "-10000"},
      {-12345, "-10000"}, {kNaN, "-10000"},  // below -10000 or NaN: the last text stays
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    Set(107, c.value);
    Cycle();
    EXPECT_EQ(Shown("test", kHeadingTarget).text, c.text);
  }
  // As in the heading window, the value follows the variable even when the text no longer does.
  Set(107, -12345);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("test", kHeadingTarget).value, -12345);
}

// One token at a time is set while the others of its group are 0, and every element of the group
// is checked. A swapped token lights the wrong row and a doubled one lights two. Both token lists
// are in element order, so a new row must go at the matching place.
TEST_F(TestPageTest, EachWindowAndLampReadsItsOwnRow) {
  const int32_t kWindowTokens[] = {125, 118, 116, 120, 109, 107};
  const int32_t kLampTokens[] = {124, 123, 117, 819, 115, 110, 104, 119, 108,
                                 113, 111, 112, 105, 106, 792, 114, 103, 87};
  // The count is asserted first because the loops below reach elements by fixed index.
  ASSERT_EQ(View("test").elements.size(), kElementCount);
  for (size_t row = 0; row < std::size(kWindowTokens); ++row) {
    for (int32_t token : kWindowTokens) Set(token, 0);
    Set(kWindowTokens[row], 42);
    Cycle();
    for (size_t other = 0; other < std::size(kWindowTokens); ++other)
      EXPECT_EQ(Shown("test", kFirstValue + other).text, other == row ? "    42" : "     0")
          << "window " << other << " with token " << kWindowTokens[row];
  }
  for (size_t row = 0; row < std::size(kLampTokens); ++row) {
    for (int32_t token : kLampTokens) Set(token, 0);
    Set(kLampTokens[row], 1);
    Cycle();
    for (size_t other = 0; other < std::size(kLampTokens); ++other)
      EXPECT_EQ(Shown("test", kFirstFsLamp + other).icon_index.has_value(), other == row)
          << "lamp " << other << " with token " << kLampTokens[row];
  }
  // Token 87 belongs to the last lamp, 8 + 17 = 25. At -1 it stays dark, so being nonzero is not
  // enough to light it.
  Set(87, -1);
  Cycle();
  EXPECT_FALSE(Shown("test", kFirstFsLamp + 17).icon_index.has_value());
}

// Sets the same eighteen tokens that light the lamps in the test above, so the dark LOC lamps and
// captured sign are not simply short of input.
TEST_F(TestPageTest, LocLampsAndCapturedAreNeverDrawn) {
  for (int32_t token :
       {87, 103, 104, 105, 106, 108, 110, 111, 112, 113, 114, 115, 117, 119, 123, 124, 792, 819})
    Set(token, 1);
  Cycle();
  EXPECT_FALSE(Shown("test", kCaptured).icon_index.has_value());
  for (size_t i = kFirstLocLamp; i < kElementCount; ++i)
    EXPECT_FALSE(Shown("test", i).icon_index.has_value()) << i;
}

}  // namespace

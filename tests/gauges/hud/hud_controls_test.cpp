// HUD_Mainswitch, HUD_Dimming_Switch and HUD_OBS_Button through the bench:
// the switches' state and clicks (silent at the knob's ends), the HUD state
// shared by every placement, the OBS button's steps, wraps and events by the
// navigation display's source, and the bench's model of those events.
#include <string>
#include <vector>

#include "host/events/event_model.h"
#include "tests/gauges/hud/hud_fixture.h"

namespace {

using namespace hud_testing;
using host::KeyEvent;
using host::MouseButton;
using Clicks = std::vector<std::string>;

// TakeClicks reports sounds as text, and this is what one press that moved a switch leaves behind.
const Clicks kOneClick = {"WAVE 10"};

TEST_F(HudTest, MainswitchTogglesOnEveryClickWithAClick) {
  Cycle();
  EXPECT_EQ(Shown("main", 1).icon_index, 0);
  const int kExpectedPicture[] = {1, 0, 1, 0};
  for (int picture : kExpectedPicture) {
    SCOPED_TRACE(picture);
    Press("main", kMainswitch);
    // The sound is taken before the cycle runs, so it comes from the press itself, while the
    // pictures are read after the cycle.
    EXPECT_EQ(TakeClicks(), kOneClick);
    Cycle();
    EXPECT_EQ(Shown("main", 1).icon_index, picture);
    EXPECT_EQ(At(kCombiner).icon_index, picture);
  }
  // The switch works on the HUD's own state and has sent no key event in any of the four presses.
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(HudTest, DimmingKnobStepsOneAtATimeAndIsSilentAtItsEnds) {
  SwitchOn();
  const struct {
    PixelPoint side;
    // This is the step expected after the press, so at either end it equals the one before.
    unsigned step;
    bool clicks;
  } kPresses[] = {
      {kBrighter, 0, false},  // at the bright end already
      {kRedder, 1, true},    {kRedder, 2, true},
      {kRedder, 3, true},    {kRedder, 3, false},  // at the red end
      {kBrighter, 2, true},  {kBrighter, 1, true},
      {kBrighter, 0, true},  {kBrighter, 0, false},
  };
  int press = 0;
  for (const auto& p : kPresses) {
    SCOPED_TRACE(++press);
    Press("dim", p.side);
    // A press against an end must leave no sound at all, and the step checked below must not wrap
    // round to the other end.
    EXPECT_EQ(TakeClicks(), p.clicks ? kOneClick : Clicks{});
    Cycle();
    EXPECT_EQ(Shown("dim", 1).icon_index, int32_t(p.step));
    // The symbol plate is read beside the knob's picture to show that the HUD follows the same
    // step.
    EXPECT_EQ(At(kSymbolPlate).icon_index, int32_t(p.step));
  }
}

TEST_F(HudTest, TheStepSurvivesSwitchingTheHudOffAndOn) {
  SelectStep(2);  // the knob works while the HUD is off
  SwitchOn();
  Cycle();
  EXPECT_EQ(At(kSymbolPlate).icon_index, 2);
  // The HUD goes off and on again with no cycle in between, so the step has to survive in the
  // shared state itself.
  for (int i = 0; i < 2; ++i) {
    Press("main", kMainswitch);
    EXPECT_EQ(TakeClicks(), kOneClick);  // each heard to its end
  }
  Cycle();
  EXPECT_EQ(At(kSymbolPlate).icon_index, 2);
  EXPECT_EQ(Shown("dim", 1).icon_index, 2);
}

TEST_F(HudTest, EveryPlacementSharesOneHudState) {
  Place("hud2", "Head_Up_Display");
  Place("main2", "HUD_Mainswitch");
  Place("dim2", "HUD_Dimming_Switch");
  Press("main2", kMainswitch);
  Press("dim2", kRedder);
  Cycle();
  // The presses went to the second switch and the second knob, yet both displays must follow, as
  // must the pictures of the first controls below.
  for (const char* hud : {"hud", "hud2"}) {
    EXPECT_EQ(Shown(hud, kSymbolPlate).icon_index, 1) << hud;
    EXPECT_FALSE(Shown(hud, CopyOf(kLadder, 1)).hidden) << hud;
  }
  EXPECT_EQ(Shown("main", 1).icon_index, 1);
  EXPECT_EQ(Shown("dim", 1).icon_index, 1);
}

TEST_F(HudTest, ControlsNameThemselvesAndShowTheirCursors) {
  const struct {
    const char* id;
    PixelPoint point;
    int32_t cursor;
    const char* tooltip;
  } kCases[] = {
      {"hud", {100, 100}, CURSOR_NONE, "Head-Up Display"},
      {"main", kMainswitch, CURSOR_HAND, "HUD mainswitch"},
      {"dim", kBrighter, CURSOR_DECREASE, "HUD dimming switch"},
      {"dim", kRedder, CURSOR_INCREASE, "HUD dimming switch"},
      {"dim", {10, 10}, CURSOR_NONE, "HUD dimming switch"},  // outside both halves
      {"obs", kObsDown, CURSOR_DECREASE, nullptr},
      {"obs", kObsUp, CURSOR_INCREASE, nullptr},
  };
  // These cases only move the mouse, so the cursor and the tooltip are found without changing any
  // state.
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.point.x << "," << c.point.y);
    const host::MouseResult result = Move(c.id, c.point.x, c.point.y);
    EXPECT_EQ(result.hit.cursor, c.cursor);
    if (c.tooltip)
      EXPECT_STREQ(result.hit.tooltip_text, c.tooltip);
    else
      EXPECT_EQ(result.hit.tooltip_text, nullptr);
  }
  // A press outside the knob's halves changes nothing.
  Press("dim", {10, 10});
  // The tooltip covers this point but neither half of the knob does, so the press makes no sound
  // and the step stays at 0.
  EXPECT_TRUE(TakeClicks().empty());
  Cycle();
  EXPECT_EQ(Shown("dim", 1).icon_index, 0);
}

TEST_F(HudTest, ObsButtonStepsTheCourseOfTheSelectedReceiverAndWraps) {
  const struct {
    const char* name;
    int mode;
    double course;
    PixelPoint half;
    MouseButton button;
    // An empty list means that the press must send nothing, as in compass mode, where no receiver
    // is selected.
    std::vector<KeyEvent> sent;
  } kCases[] = {
      {"ILS, down 1 from 0", 1, 0, kObsDown, MouseButton::Left, {{65716, 359}}},
      {"ILS, up 10 from 355", 1, 355, kObsUp, MouseButton::Right, {{65716, 5}}},
      {"ILS, up 1 from 359", 1, 359, kObsUp, MouseButton::Left, {{65716, 0}}},
      {"ILS, down 10 from 9.9", 1, 9.9, kObsDown, MouseButton::Right, {{65716, 359}}},
      {"ILS, down 10 from 10", 1, 10, kObsDown, MouseButton::Right, {{65716, 0}}},
      {"ILS, up 10 from 349", 1, 349, kObsUp, MouseButton::Right, {{65716, 359}}},
      {"TAC, down 1 from 0", 2, 0, kObsDown, MouseButton::Left, {{65717, 359}}},
      {"TAC, up 10 from 355", 2, 355, kObsUp, MouseButton::Right, {{65717, 5}}},
      {"TAC, up 1 from 44.7", 2, 44.7, kObsUp, MouseButton::Left, {{65717, 45}}},
      {"compass, down", 0, 100, kObsDown, MouseButton::Left, {}},
      {"compass, up", 0, 100, kObsUp, MouseButton::Right, {}},
  };
  // Neither the HUD's power nor the receivers' is needed.
  SwitchRadioOff("Radio_NAV1");
  SwitchRadioOff("Radio_NAV2");
  // The course is cut to whole degrees before the step: 9.9 down 10 is 9 - 10 = -1, which wraps to
  // 359, and 44.7 up 1 is 45. A left click steps by 1 and a right click by 10. The new course goes
  // out as event 65716 for NAV1 or 65717 for NAV2.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SelectMode(c.mode);
    // Both receivers get the same course, so the event number is what tells which of them the
    // button chose.
    Set(45, c.course);
    Set(54, c.course);
    // Events left over from the preparation are dropped here, so the next call returns those of
    // the press alone.
    TakeEvents();
    Press("obs", c.half, c.button);
    EXPECT_EQ(TakeEvents(), c.sent);
    // Unlike the HUD switches, this button makes no click sound.
    EXPECT_TRUE(TakeClicks().empty());
  }
}

TEST_F(HudTest, ObsFaceTurnsSixDegreesPerDegreeOfTheSelectedCourse) {
  // The two courses differ so that the face's value shows which receiver it follows: 45 * 6 = 270
  // and 20 * 6 = 120 degrees. In compass mode it rests at 0.
  Set(45, 45);
  Set(54, 20);
  const struct {
    int mode;
    double value, angle_deg;
  } kCases[] = {{0, 0, 0}, {1, 45, 270}, {2, 20, 120}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    SelectMode(c.mode);
    Cycle();
    EXPECT_DOUBLE_EQ(Shown("obs", 1).value, c.value);
    EXPECT_NEAR(Shown("obs", 1).needle_angle_deg, c.angle_deg, 1e-9);
  }
}

// This follows the whole loop: the press sends a key event, the bench's model writes the new
// course to the variable, and the next cycle brings it to both the readout and the button's face.
TEST_F(HudTest, ObsClicksReachTheHudsCourseThroughTheBenchsEvents) {
  SwitchOn();
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    SelectMode(mode);
    // Both courses are set again for each mode and lie 100 apart, so a step taken on the wrong
    // receiver would show in the text.
    Set(45, 100);
    Set(54, 200);
    Press("obs", kObsUp, MouseButton::Right);
    Cycle();
    EXPECT_EQ(Text(kCourse, 0), mode == 1 ? "110" : "210");
    EXPECT_DOUBLE_EQ(Shown("obs", 1).value, mode == 1 ? 110 : 210);
  }
}

// No gauge takes part: the events are applied directly to an empty variable table, in which a
// variable not yet set reads 0.
TEST(HudEvents, CourseSetEventsTakeTheValueSent) {
  host::VariableTable variables;
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 65717, 271));
  EXPECT_DOUBLE_EQ(variables.Number(54), 271);
  EXPECT_DOUBLE_EQ(variables.Number(45), 0);
  // NAV1's course and the navigation display's course follow one event.
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 65716, 12));
  EXPECT_DOUBLE_EQ(variables.Number(45), 12);
  EXPECT_DOUBLE_EQ(variables.Number(854), 12);
  // The second event must leave NAV2's course at the value that the first one gave it.
  EXPECT_DOUBLE_EQ(variables.Number(54), 271);
}

}  // namespace

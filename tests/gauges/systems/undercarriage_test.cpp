// The undercarriage and hook lamps: the warning lamp (16350, 0.51 s) and
// the six-lamp panel (16300, 0.53 s) on the running time 604, for legs up,
// down and in transit; the hook handle and lamp; the buttons' host events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/gauges/systems/airframe_fixture.h"

namespace {

using kestrovan::testing::AirframeTest;

constexpr int kGreen = 0;
constexpr int kRed = 1;
constexpr int kDark = -1;

// Six_Gear_Lights chain: nose green, nose red, right green, right red,
// left green, left red.
constexpr size_t kNoseGreen = 1, kNoseRed = 2, kRightGreen = 3, kRightRed = 4, kLeftGreen = 5,
                 kLeftRed = 6;

struct GearCase {
  const char* name;
  double nose, left, right, further, time_s;
  int warning;               // Gear_Light
  int nose_green, nose_red;  // Six_Gear_Lights, 0 lit, -1 dark
  int left_green, left_red;
  int right_green, right_red;
};

class GearLampsTest : public AirframeTest, public ::testing::WithParamInterface<GearCase> {};

TEST_P(GearLampsTest, LampsShowTheLegs) {
  const GearCase& c = GetParam();
  Place("warning", "Gear_Light");
  Place("six", "Six_Gear_Lights");
  Set(332, c.nose);
  Set(333, c.left);
  Set(334, c.right);
  Set(808, c.further);
  Set(604, c.time_s);
  Cycle();
  EXPECT_EQ(Icon("warning", 1), c.warning);
  EXPECT_EQ(Icon("six", kNoseGreen), c.nose_green);
  EXPECT_EQ(Icon("six", kNoseRed), c.nose_red);
  EXPECT_EQ(Icon("six", kLeftGreen), c.left_green);
  EXPECT_EQ(Icon("six", kLeftRed), c.left_red);
  EXPECT_EQ(Icon("six", kRightGreen), c.right_green);
  EXPECT_EQ(Icon("six", kRightRed), c.right_red);
}

INSTANTIATE_TEST_SUITE_P(
    Legs, GearLampsTest,
    ::testing::Values(
        GearCase{"all_down", 16383, 16383, 16383, 0, 0.3, kGreen, 0, -1, 0, -1, 0, -1},
        GearCase{"all_down_any_time", 16383, 16383, 16383, 0, 0.1, kGreen, 0, -1, 0, -1, 0, -1},
        GearCase{"all_up", 0, 0, 0, 0, 0.3, kDark, -1, -1, -1, -1, -1, -1},
        // Nose at 16340: down for the six lamps (above 16300), not locked for
        // the warning lamp (not above 16350), which flashes.
        GearCase{"nose_short_of_locked_lit_half", 16340, 16360, 16360, 0, 0.3, kRed, 0, -1, 0, -1,
                 0, -1},
        GearCase{"nose_short_of_locked_dark_half", 16340, 16360, 16360, 0, 0.1, kDark, 0, -1, 0, -1,
                 0, -1},
        GearCase{"further_leg_locks_in_place_of_the_nose", 16340, 16360, 16360, 16383, 0.3, kGreen,
                 0, -1, 0, -1, 0, -1},
        // In transit: both lamps flash, the warning lamp on 0.51 s, the panel on 0.53 s.
        GearCase{"transit_both_lit", 8000, 8000, 8000, 8000, 0.3, kRed, -1, 0, -1, 0, -1, 0},
        GearCase{"transit_both_dark", 8000, 8000, 8000, 8000, 0.2, kDark, -1, -1, -1, -1, -1, -1},
        GearCase{"transit_0_26_warning_lit_panel_dark", 8000, 8000, 8000, 8000, 0.26, kRed, -1, -1,
                 -1, -1, -1, -1},
        GearCase{"transit_next_period", 8000, 8000, 8000, 8000, 0.51 + 0.3, kRed, -1, 0, -1, 0, -1,
                 0},
        // The ends of transit: 50 and 16300 flash, 49 and 16301 do not.
        GearCase{"leg_at_50_flashes", 50, 16300, 49, 8000, 0.3, kRed, -1, 0, -1, 0, -1, -1},
        GearCase{"leg_at_16301_is_down", 16301, 16301, 16301, 0, 0.3, kRed, 0, -1, 0, -1, 0, -1},
        // Mains up and the further leg up count as up, whatever the nose does.
        GearCase{"mains_up_further_up", 8000, 0, 0, 0, 0.3, kDark, -1, 0, -1, -1, -1, -1},
        // Legs that disagree.
        GearCase{"left_down_right_up", 16383, 16383, 0, 16383, 0.3, kRed, 0, -1, 0, -1, -1, -1},
        GearCase{"negative_time_dark_half", 8000, 8000, 8000, 8000, -0.3, kDark, -1, -1, -1, -1, -1,
                 -1},
        GearCase{"time_no_number", 8000, 8000, 8000, 8000, NAN, kDark, -1, -1, -1, -1, -1, -1}),
    [](const ::testing::TestParamInfo<GearCase>& info) { return info.param.name; });

TEST_F(AirframeTest, GearLampsGoOutWithSystem20) {
  Place("warning", "Gear_Light");
  Place("six", "Six_Gear_Lights");
  for (int32_t leg : {332, 333, 334}) Set(leg, 16383);
  engine().SetFailed(20, true);
  Cycle();
  EXPECT_TRUE(Shown("warning", 1).hidden);
  EXPECT_TRUE(Shown("six", kNoseGreen).hidden);
  EXPECT_FALSE(Shown("six", 0).hidden) << "the panel itself stays";
}

TEST_F(AirframeTest, HookHandleDownFromAFifthAndLampOnlyFullyDown) {
  Place("lever", "Arrestor_Hook_Lever");
  Place("lamp", "Arrestor_Hook_Light");
  const struct {
    double hook;
    int handle, lamp;
  } cases[] = {{0, 0, -1}, {0.19, 0, -1}, {0.2, 1, -1}, {0.99, 1, -1}, {1, 1, 0}};
  for (const auto& c : cases) {
    Set(869, c.hook);
    Cycle();
    EXPECT_EQ(Icon("lever", 1), c.handle) << c.hook;
    EXPECT_EQ(Icon("lamp", 1), c.lamp) << c.hook;
  }
}

TEST_F(AirframeTest, ButtonsAndHookLeverSendTheHostsEvents) {
  Place("up", "Gear_Up_Button");
  Place("down", "Gear_Down_Button");
  Place("hook", "Arrestor_Hook_Lever");
  const struct {
    const char* id;
    int32_t x, y;
    uint32_t event;
    int32_t cursor;
  } cases[] = {{"up", 40, 30, 66079, CURSOR_HAND},
               {"down", 25, 25, 66080, CURSOR_HAND},
               {"hook", 30, 20, 66391, CURSOR_INCREASE},
               {"hook", 30, 90, 66391, CURSOR_DECREASE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Move(c.id, c.x, c.y).hit.cursor, c.cursor);
    Click(c.id, c.x, c.y);
    EXPECT_EQ(TakeEvents(), (std::vector<host::KeyEvent>{{c.event, 0}}));
  }
  EXPECT_STREQ(Move("up", 1, 1).hit.tooltip_text, "Gear Up button");
  EXPECT_STREQ(Move("down", 1, 1).hit.tooltip_text, "Gear Down button");
  EXPECT_STREQ(Move("hook", 1, 1).hit.tooltip_text, "Arrestor hook lever");
  EXPECT_TRUE(TakeClicks().empty()) << "none of them has a sound";
}

}  // namespace

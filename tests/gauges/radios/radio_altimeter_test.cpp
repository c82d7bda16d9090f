// The radio altimeters through the bench: both dials at their table points,
// the DH marker and knob, the OFF flag, the knob's steps and its on/off
// shared with the limit lights, the three lamps against the decision height,
// and the callout engine on the recorder's clock: a descent calls each
// height once, in order, as it goes through it; nothing climbing, nothing
// with the callouts off.
#include <cmath>
#include <string>
#include <vector>

#include "platform/sound_control.h"
#include "tests/support/engine_fixture.h"

namespace {

using host::KeyEvent;

constexpr double Metres(double feet) { return feet / 3.28084; }
// Token 65 is in 1/256 metre per second.
constexpr double VerticalSpeedWord(double feet_per_minute) {
  return feet_per_minute / 60 / 3.28084 * 256;
}

// Element indices along the 5000 gauge's chain.
constexpr size_t kOffFlag = 1, kAltitudeNeedle = 2, kDhMarker = 3, kDhKnob = 5;
// Along the lights' chain.
constexpr size_t kAmber = 1, kGreen = 2, kRed = 3;

constexpr PixelPoint kDhDown{260, 270}, kDhUp{285, 270};

// Directions clockwise from straight up, within [0, 360).
double Direction(double angle_deg) {
  const double turn = std::fmod(angle_deg, 360.0);
  return turn < 0 ? turn + 360 : turn;
}

class RadioAltimeterTest : public kestrovan::testing::CockpitFixture {
 protected:
  void SetUp() override { LoadCockpit(); }

  void Press(const char* id, PixelPoint point, host::MouseButton button = host::MouseButton::Left) {
    Click(id, point.x, point.y, button);
  }
  void SwitchOn(const char* id) { Press(id, kDhUp, host::MouseButton::Right); }
};

TEST_F(RadioAltimeterTest, DialsPointAtTheirTablePoints) {
  Place("ra3000", "Radio_Altimeter_3000");
  Place("ra5000", "Radio_Altimeter_5000");
  SwitchOn("ra5000");
  const struct {
    const char* id;
    size_t needle;
    double feet;
    double direction_deg;
  } kCases[] = {
      {"ra3000", 1, 0, 0},          // the top
      {"ra3000", 1, 900, 90},       // half way down the right
      {"ra3000", 1, 1800, 180},     // the bottom
      {"ra3000", 1, 3000, 271.43},  // the left, from a pivot 3 pixels lower
      {"ra3000", 1, 8000, 271.43},  // stops there
      {"ra3000", 1, -50, 0},
      {"ra5000", kAltitudeNeedle, 0, 180},  // the bottom
      {"ra5000", kAltitudeNeedle, 250, 270},
      {"ra5000", kAltitudeNeedle, 500, 0},  // the top
      {"ra5000", kAltitudeNeedle, 1000, 53.58},
      {"ra5000", kAltitudeNeedle, 1800, 91.39},
      {"ra5000", kAltitudeNeedle, 5000, 134.34},
      {"ra5000", kAltitudeNeedle, 20000, 134.34},  // stops at 5000
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.feet));
    Set(614, Metres(c.feet));
    Cycle();
    EXPECT_NEAR(Direction(Shown(c.id, c.needle).needle_angle_deg), c.direction_deg, 0.01);
  }
}

TEST_F(RadioAltimeterTest, OffShowsTheFlagAndZeroWhileTheMarkerKeepsTheDecisionHeight) {
  Place("ra", "Radio_Altimeter_5000");
  Set(614, Metres(1000));
  Set(615, Metres(500));
  Cycle();
  EXPECT_EQ(Shown("ra", kOffFlag).icon_index, 0);
  EXPECT_DOUBLE_EQ(Shown("ra", kAltitudeNeedle).value, 0);
  EXPECT_NEAR(Direction(Shown("ra", kDhMarker).needle_angle_deg), 0, 0.01);

  SwitchOn("ra");
  const struct {
    int32_t failure_word;
    std::optional<int32_t> flag;
  } kFlags[] = {{0, std::nullopt}, {1, 0}, {2, std::nullopt}};
  for (const auto& c : kFlags) {
    engine().Variables().SetInteger(279, c.failure_word);
    Cycle();
    EXPECT_EQ(Shown("ra", kOffFlag).icon_index, c.flag) << c.failure_word;
    EXPECT_DOUBLE_EQ(Shown("ra", kAltitudeNeedle).value, Metres(1000));
  }
}

// The knob turns twenty times as far as the DH marker, from the angles the
// host stored in the needle's table.
TEST_F(RadioAltimeterTest, DhKnobTurnsTwentyTimesTheMarker) {
  Place("ra", "Radio_Altimeter_5000");
  for (double feet : {0.0, 100.0, 250.0, 500.0, 1000.0, 2500.0, 5000.0, 40000.0, -1.0, -30.0}) {
    SCOPED_TRACE(feet);
    Set(615, Metres(feet));
    Cycle();
    EXPECT_NEAR(Shown("ra", kDhKnob).value, 20 * Shown("ra", kDhMarker).needle_angle_deg, 1e-6);
  }
  Set(615, 0);  // a table value: that entry's angle times 20
  Cycle();
  EXPECT_NEAR(Shown("ra", kDhKnob).value, 20 * 180.0, 1e-9);
  Set(615, Metres(500));
  Cycle();
  EXPECT_NEAR(Shown("ra", kDhKnob).value, 20 * 360.0, 1e-9);
  Set(615, std::nan(""));
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("ra", kDhKnob).value, 0);
}

TEST_F(RadioAltimeterTest, DhKnobStepsFinelyBelow300FeetAndStopsAtItsEnds) {
  const struct {
    double feet;
    std::vector<KeyEvent> up, down;
  } kCases[] = {
      {0, {{66321, 1}}, {}},
      {250, {{66321, 1}}, {{66322, 1}}},
      {299, {{66321, 1}}, {{66322, 1}}},
      {300, {{66321, 0}}, {{66322, 0}}},
      {2499, {{66321, 0}}, {{66322, 0}}},
      {2500, {}, {{66322, 0}}},
      {3000, {}, {{66322, 0}}},
  };
  Place("ra", "Radio_Altimeter_5000");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.feet);
    Set(615, Metres(c.feet));
    Press("ra", kDhUp);
    EXPECT_EQ(TakeEvents(), c.up);
    Set(615, Metres(c.feet));  // the bench has moved it
    Press("ra", kDhDown);
    EXPECT_EQ(TakeEvents(), c.down);
  }
  // In the bench the decision height moves by 10 ft below 300 ft, 50 above.
  Set(615, Metres(250));
  Press("ra", kDhUp);
  EXPECT_NEAR(engine().Variables().Number(615), Metres(260), 1e-9);
  Set(615, Metres(300));
  Press("ra", kDhDown);
  EXPECT_NEAR(engine().Variables().Number(615), Metres(250), 1e-9);
  Set(615, Metres(5));
  Press("ra", kDhDown);
  EXPECT_DOUBLE_EQ(engine().Variables().Number(615), 0);
}

TEST_F(RadioAltimeterTest, RightClickOnEitherKnobHalfSwitchesTheDialAndTheLights) {
  Place("ra", "Radio_Altimeter_5000");
  Place("lights", "Radio_Altimeter_Lights");
  Set(614, Metres(100));
  Set(615, Metres(200));
  Cycle();
  EXPECT_EQ(Shown("lights", kRed).icon_index, std::nullopt);  // off at load
  for (PixelPoint half : {kDhUp, kDhDown, kDhDown, kDhUp}) {
    const bool was_lit = Shown("lights", kRed).icon_index.has_value();
    Press("ra", half, host::MouseButton::Right);
    EXPECT_TRUE(TakeEvents().empty());
    Cycle();
    EXPECT_EQ(Shown("lights", kRed).icon_index.has_value(), !was_lit);
    EXPECT_EQ(Shown("ra", kOffFlag).icon_index.has_value(), was_lit);
  }
}

TEST_F(RadioAltimeterTest, LampsLightBelowAtAndAboveTheDecisionHeight) {
  const struct {
    double decision_ft, altitude_ft;
    bool amber, green, red;
  } kCases[] = {
      {200, 180, false, false, true},
      {200, 189, false, false, true},
      {200, 191, false, true, false},
      {200, 200, false, true, false},
      {200, 209, false, true, false},
      {200, 211, true, false, false},
      {200, 220, true, false, false},
      {200, 5000, true, false, false},
      {200, 6000, false, false, false},
      {0, 0, true, false, true},  // both conditions hold at h = a = 0
  };
  Place("ra", "Radio_Altimeter_5000");
  Place("lights", "Radio_Altimeter_Lights");
  SwitchOn("ra");
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.decision_ft) + " " + std::to_string(c.altitude_ft));
    Set(615, Metres(c.decision_ft));
    Set(614, Metres(c.altitude_ft));
    Cycle();
    EXPECT_EQ(Shown("lights", kAmber).icon_index.has_value(), c.amber);
    EXPECT_EQ(Shown("lights", kGreen).icon_index.has_value(), c.green);
    EXPECT_EQ(Shown("lights", kRed).icon_index.has_value(), c.red);
  }
}

// The callouts on the recorder's clock.
class CalloutTest : public RadioAltimeterTest {
 protected:
  struct Call {
    std::string wave;
    int cycle;  // the update that started it
  };

  void Ready(const char* parameters, double decision_ft) {
    Place("ra", "Radio_Altimeter_5000", parameters);
    SwitchOn("ra");
    Set(755, 28);
    Set(615, Metres(decision_ft));
    platform::ClearSoundPlayLog();
  }

  // Flies from `from_ft` to `to_ft` at a steady rate, one update per
  // cycle, after settling the vertical-speed filter at that rate; returns
  // every call and the update it started in.
  std::vector<Call> Fly(double from_ft, double to_ft, double feet_per_minute) {
    Set(65, VerticalSpeedWord(feet_per_minute));
    Set(614, Metres(from_ft));
    Cycle(60);
    const double feet_per_cycle = feet_per_minute / 60 * host::kCyclePeriodUs / 1e6;
    std::vector<Call> calls;
    size_t logged = platform::SoundPlayLog().size();
    double feet = from_ft;
    for (int cycle = 0; cycle < 100000; ++cycle) {
      feet += feet_per_cycle;
      if ((feet_per_cycle < 0 && feet < to_ft) || (feet_per_cycle > 0 && feet > to_ft))
        feet = to_ft;
      Set(614, Metres(feet));
      Cycle();
      const std::vector<platform::SoundPlayRecord> log = platform::SoundPlayLog();
      for (; logged < log.size(); ++logged) {
        calls.push_back({log[logged].source, cycle});
        EXPECT_EQ(log[logged].volume, -500) << log[logged].source;
      }
      if (feet == to_ft) break;
    }
    return calls;
  }

  // The update in which a steady descent reaches `threshold_ft`.
  static int CrossingCycle(double from_ft, double threshold_ft, double feet_per_minute) {
    const double feet_per_cycle = feet_per_minute / 60 * host::kCyclePeriodUs / 1e6;
    double feet = from_ft;
    for (int cycle = 0;; ++cycle) {
      feet += feet_per_cycle;
      if (Metres(feet) <= Metres(threshold_ft)) return cycle;
    }
  }
};

TEST_F(CalloutTest, SteadyDescentCallsEachHeightOnceInOrderAsItGoesThrough) {
  Ready("s1", 250);
  const std::vector<Call> calls = Fly(3000, 0, -1500);
  const struct {
    const char* wave;
    double feet;
  } kExpected[] = {
      {"WAVE 2200", 2500}, {"WAVE 2210", 1000}, {"WAVE 2220", 500}, {"WAVE 2230", 400},
      {"WAVE 2240", 300},  {"WAVE 2320", 250},  {"WAVE 2250", 200}, {"WAVE 2260", 100},
      {"WAVE 2270", 50},   {"WAVE 2280", 40},   {"WAVE 2290", 30},  {"WAVE 2300", 20},
      {"WAVE 2310", 10},
  };
  ASSERT_EQ(calls.size(), std::size(kExpected));
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(kExpected[i].wave);
    EXPECT_EQ(calls[i].wave, kExpected[i].wave);
    EXPECT_EQ(calls[i].cycle, CrossingCycle(3000, kExpected[i].feet, -1500));
  }
  // Sitting on the ground afterwards calls nothing more.
  Cycle(100);
  EXPECT_EQ(platform::SoundPlayLog().size(), calls.size());
}

// Crossing the decision height and a fixed height in one update plays only
// the decision-height call.
TEST_F(CalloutTest, DecisionHeightOnAFixedHeightTakesItsPlace) {
  Ready("s1", 200);
  std::vector<std::string> waves;
  for (const Call& call : Fly(600, 150, -1500)) waves.push_back(call.wave);
  EXPECT_EQ(waves, (std::vector<std::string>{"WAVE 2220", "WAVE 2230", "WAVE 2240", "WAVE 2320"}));
}

TEST_F(CalloutTest, SlowDescentsCallOnlyTheLowHeights) {
  Ready("s1", 0);
  std::vector<std::string> waves;
  // 600 ft/min: 500 ft calls (152.4 is below 600), 2500 ft does not (762).
  for (const Call& call : Fly(2600, 450, -600)) waves.push_back(call.wave);
  EXPECT_EQ(waves, (std::vector<std::string>{"WAVE 2210", "WAVE 2220"}));
}

// Two heights crossed in one update: only the higher plays, and the lower
// is not played later.
TEST_F(CalloutTest, TwoHeightsInOneUpdateCallOnlyTheHigher) {
  Ready("s1", 0);
  Set(65, VerticalSpeedWord(-3000));
  Set(614, Metres(45));
  Cycle(60);
  platform::ClearSoundPlayLog();
  Set(614, Metres(25));
  Cycle();
  Set(614, Metres(15));
  Cycle();
  std::vector<std::string> waves;
  for (const auto& play : platform::SoundPlayLog()) waves.push_back(play.source);
  EXPECT_EQ(waves, (std::vector<std::string>{"WAVE 2280", "WAVE 2300"}));
}

TEST_F(CalloutTest, NothingIsCalledClimbingOrWithTheCalloutsOff) {
  const struct {
    const char* name;
    const char* parameters;
    bool switch_off;
    double supply;
    double from_ft, to_ft, feet_per_minute;
  } kCases[] = {
      {"climbing", "s1", false, 28, 0, 3000, 1500},
      {"no parameters", nullptr, false, 28, 3000, 0, -1500},
      {"s0", "s0", false, 28, 3000, 0, -1500},
      {"s2", "s2", false, 28, 3000, 0, -1500},
      {"s after a comment", "#s1", false, 28, 3000, 0, -1500},
      {"radio altimeter off", "s1", true, 28, 3000, 0, -1500},
      {"supply below 20", "s1", false, 19, 3000, 0, -1500},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LoadCockpit();
    Ready(c.parameters, 250);
    if (c.switch_off) SwitchOn("ra");  // the second right click switches it off again
    Set(755, c.supply);
    EXPECT_TRUE(Fly(c.from_ft, c.to_ft, c.feet_per_minute).empty());
  }
}

// The filter keeps going while the callouts are silent, and a vertical
// speed the host cannot give does not end it.
TEST_F(CalloutTest, OddVerticalSpeedLeavesTheFilterWorking) {
  Ready("s1", 0);
  Set(65, std::nan(""));
  Set(614, Metres(600));
  Cycle(5);
  std::vector<std::string> waves;
  for (const Call& call : Fly(600, 450, -1500)) waves.push_back(call.wave);
  EXPECT_EQ(waves, (std::vector<std::string>{"WAVE 2220"}));
}

// A second placement with callouts takes over the gauge type's device and
// buffers and releases the first's; unloading both leaves nothing open.
TEST_F(CalloutTest, ASecondPlacementReleasesWhatTheFirstOpened) {
  const platform::SoundOutputCounts before = platform::SoundOutputCountsNow();
  Place("first", "Radio_Altimeter_5000", "s1");
  const platform::SoundOutputCounts one = platform::SoundOutputCountsNow();
  EXPECT_EQ(one.devices_open, before.devices_open + 1);
  EXPECT_GT(one.buffers_open, before.buffers_open);
  Place("second", "Radio_Altimeter_5000", "s1");
  EXPECT_EQ(platform::SoundOutputCountsNow().devices_open, one.devices_open);
  EXPECT_EQ(platform::SoundOutputCountsNow().buffers_open, one.buffers_open);
  engine().Unload("first");
  engine().Unload("second");
  EXPECT_EQ(platform::SoundOutputCountsNow().devices_open, before.devices_open);
  EXPECT_EQ(platform::SoundOutputCountsNow().buffers_open, before.buffers_open);
}

}  // namespace

// Autopilot_Selector through the bench: each step of the knob and the
// events it sends in order, the ends and the lock while engaged, the height
// target captured at BARO and RADIO, and the RADIO following's pacing on
// the running time and its target.
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/gauges/autopilot/autopilot_fixture.h"

namespace {

using kestrovan::testing::AutopilotFixture;
using kestrovan::testing::Texts;
using namespace kestrovan::testing;

class SelectorTest : public AutopilotFixture {};

TEST_F(SelectorTest, EachStepClicksAndSendsItsModeEventsInOrder) {
  const struct {
    const char* step;
    PixelPoint half;
    double command_bars;  // token 792 before the click
    double altitude_ft;   // token 74 before the click
    int mark;             // the knob afterwards
    Texts sent;
    bool clicks;
  } kSteps[] = {
      {"OFF -> MACH, bars hidden",
       kSelectorClockwise,
       0,
       12345,
       kMach,
       {"66288", "66356", "66109", "65817"},
       true},
      {"MACH -> BARO",
       kSelectorClockwise,
       1,
       12345,
       kBaro,
       {"66110", "66103", "65817", "66124=12300"},
       true},
      {"BARO -> RADIO takes the altitude unrounded",
       kSelectorClockwise,
       1,
       12345.9,
       kRadio,
       {"66124=12345", "66103", "65817"},
       true},
      {"clockwise at RADIO", kSelectorClockwise, 1, 12345.9, kRadio, {}, false},
      {"RADIO -> BARO",
       kSelectorAnticlockwise,
       1,
       12345.9,
       kBaro,
       {"66103", "65817", "66124=12300"},
       true},
      {"BARO -> MACH",
       kSelectorAnticlockwise,
       1,
       12345,
       kMach,
       {"66104", "66356", "66109", "65817"},
       true},
      {"MACH -> OFF, bars shown", kSelectorAnticlockwise, 1, 12345, kOff, {"66110", "66288"}, true},
      {"anticlockwise at OFF", kSelectorAnticlockwise, 1, 12345, kOff, {}, false},
      {"OFF -> MACH, bars already shown",
       kSelectorClockwise,
       1,
       12345,
       kMach,
       {"66356", "66109", "65817"},
       true},
      {"MACH -> OFF, bars hidden", kSelectorAnticlockwise, 0, 12345, kOff, {"66110"}, true},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.step);
    Set(792, step.command_bars);
    Set(74, step.altitude_ft);
    Press("sel", step.half);
    EXPECT_EQ(Sent(), step.sent);
    EXPECT_EQ(TakeClicks(), step.clicks ? Texts{"WAVE 30"} : Texts{});
    EXPECT_EQ(SelectorMark(), step.mark);
  }
}

TEST_F(SelectorTest, TheKnobCannotTurnWhileTheAutopilotIsEngaged) {
  TurnTo(kBaro);
  for (double master : {1.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(master);
    Set(103, master);
    Press("sel", kSelectorClockwise);
    Press("sel", kSelectorAnticlockwise);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(TakeClicks().empty());
    EXPECT_EQ(SelectorMark(), kBaro);
  }
}

TEST_F(SelectorTest, BaroCapturesTheAltitudeRoundedToAHundredFeet) {
  const struct {
    double altitude_ft;
    int32_t target_ft;
  } kCases[] = {
      {12345.0, 12300}, {12350.0, 12300}, {12351.0, 12400}, {12399.9, 12400}, {49.9, 0},
      {0, 0},           {-149, -100},     {-150, -200},     {-151, -200},
  };
  TurnTo(kMach);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.altitude_ft);
    Set(74, c.altitude_ft);
    Press("sel", kSelectorClockwise);
    const Texts sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), c.target_ft == 0
                               ? std::string("66124")
                               : "66124=" + std::to_string(static_cast<uint32_t>(c.target_ft)));
    // Below sea level the bench reads the value back as signed feet.
    EXPECT_DOUBLE_EQ(engine().Variables().Number(109), c.target_ft);
    Press("sel", kSelectorAnticlockwise);
    Sent();
  }
}

TEST_F(SelectorTest, OddAltitudesNeverSendAnOutOfRangeTarget) {
  TurnTo(kMach);
  const struct {
    double altitude_ft;
    const char* baro_target;
  } kCases[] = {
      {std::numeric_limits<double>::quiet_NaN(), "66124"},
      {1e300, "66124=2147483647"},
      {-1e300, "66124=2147483648"},  // INT32_MIN
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.altitude_ft);
    Set(74, c.altitude_ft);
    Press("sel", kSelectorClockwise);
    EXPECT_EQ(Sent().back(), c.baro_target);
    Press("sel", kSelectorAnticlockwise);
    Sent();
  }
}

class RadioFollowTest : public AutopilotFixture {
 protected:
  void SetUp() override {
    AutopilotFixture::SetUp();
    TurnTo(kRadio);
    Set(2, 100 * 256);  // ground 100 m
    Set(615, 152.4);    // decision height 500 ft
  }
  // One update at running time `time_s` and altitude `altitude_m`.
  Texts At(double time_s, double altitude_m) {
    Set(604, time_s);
    Set(73, altitude_m);
    Cycle();
    return Sent();
  }
};

TEST_F(RadioFollowTest, ChecksAtMostEveryHalfSecondAndRebasesOnAStrayOfTwoPercent) {
  const double kStray = 260;                  // 160 m above the ground: 4.9 % off
  const double kClose = 100 + 152.4 * 1.015;  // 1.5 % off
  const Texts kRebase = {"66124=828"};        // (100 + 152.4) x 3.28084 = 828.08
  const struct {
    double time_s, altitude_m;
    Texts sent;
  } kUpdates[] = {
      {0.5, kStray, {}},        // the last check time starts at 0: not yet past 0.5
      {0.6, kStray, kRebase},   // first check
      {1.0, kStray, {}},        // 0.4 s later
      {1.25, kStray, kRebase},  // 0.65 s later
      {2.0, kClose, {}},        // checked, within 2 %: nothing sent, but the time is kept
      {2.4, kStray, {}},        // 0.4 s after that check
      {2.6, kStray, kRebase},
      {1.0, kStray, {}},  // running time went back: nothing until past 2.6 + 0.5
      {3.0, kStray, {}},
      {3.2, kStray, kRebase},
  };
  for (const auto& update : kUpdates) {
    SCOPED_TRACE(update.time_s);
    EXPECT_EQ(At(update.time_s, update.altitude_m), update.sent);
  }
}

TEST_F(RadioFollowTest, ADecisionHeightOfZeroRebasesToTheGroundUnlessExactlyOnIt) {
  Set(615, 0);
  EXPECT_EQ(At(1, 150), (Texts{"66124=328"}));  // 100 m = 328.08 ft
  EXPECT_EQ(At(2, 100), Texts{});               // 0/0: no stray
}

TEST_F(RadioFollowTest, FollowsOnlyAtRadioAndNeverWithOddValues) {
  Set(615, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(At(1, 260), Texts{});
  Set(615, 152.4);
  EXPECT_EQ(At(std::numeric_limits<double>::quiet_NaN(), 260), Texts{});
  Press("sel", kSelectorAnticlockwise);  // BARO
  Sent();
  EXPECT_EQ(At(10, 260), Texts{});
  EXPECT_EQ(At(20, 260), Texts{});
}

}  // namespace

// The flight-control position indicators: the discs' smoothing (one value
// shared by both discs of the flap indicator and by every placement), the
// flap lever's notches, the airbrake lamp's two stages and the trim needles
// pegged at the ends of their scales.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "tests/gauges/systems/airframe_fixture.h"

namespace {

using kestrovan::testing::AirframeTest;

constexpr size_t kDroopDisc = 1;  // right disc, first in the chain
constexpr size_t kFlapDisc = 2;   // left disc
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

using IndicatorTest = AirframeTest;

// A needle direction in [0, 360): tables unwrap their angles past 360.
double Direction(double angle_deg) { return std::fmod(std::fmod(angle_deg, 360) + 360, 360); }

TEST_F(IndicatorTest, FlapDiscsCloseAnEighthEachOnOneSharedValue) {
  Place("flaps", "Flaps_Ailerons_Droop_Position");
  Set(329, 16380);
  Cycle();
  EXPECT_EQ(Value("flaps", kDroopDisc), 2047.5);
  EXPECT_EQ(Value("flaps", kFlapDisc), 3839.0625);
  Cycle();
  EXPECT_EQ(Value("flaps", kDroopDisc), 5406.6796875);
  EXPECT_EQ(Value("flaps", kFlapDisc), 6778.3447265625);
  // After n updates the value has closed 1 - (7/8)^(2n) of the way.
  Cycle(18);
  EXPECT_NEAR(Value("flaps", kFlapDisc), 16380 * (1 - std::pow(0.875, 40)), 1e-9);
  Cycle(200);
  EXPECT_NEAR(Value("flaps", kFlapDisc), 16380, 1e-6);
  EXPECT_NEAR(Angle("flaps", kFlapDisc), 180, 1e-6) << "flaps 45: the disc points down";
  EXPECT_NEAR(Angle("flaps", kDroopDisc), 180, 1e-6);
}

TEST_F(IndicatorTest, SecondFlapIndicatorAdvancesTheSameValue) {
  Place("first", "Flaps_Ailerons_Droop_Position");
  Place("second", "Flaps_Ailerons_Droop_Position");
  Set(329, 16380);
  Cycle();
  EXPECT_EQ(Value("first", kDroopDisc), 2047.5);
  EXPECT_EQ(Value("first", kFlapDisc), 3839.0625);
  EXPECT_EQ(Value("second", kDroopDisc), 5406.6796875);
  EXPECT_EQ(Value("second", kFlapDisc), 6778.3447265625);
}

TEST_F(IndicatorTest, TailFlapDiscHasItsOwnValue) {
  Place("flaps", "Flaps_Ailerons_Droop_Position");
  Place("tail", "Tail_Flaps_Position");
  Set(329, 16380);
  Set(330, 5460);
  Cycle();
  EXPECT_EQ(Value("tail", 1), 682.5);
  Cycle();
  EXPECT_EQ(Value("tail", 1), 1279.6875);
  EXPECT_EQ(Value("flaps", kFlapDisc), 6778.3447265625) << "untouched by the tail disc";
}

TEST_F(IndicatorTest, DiscsKeepTheirPlaceThroughValuesThatAreNoNumber) {
  Place("tail", "Tail_Flaps_Position");
  Set(330, 5460);
  Cycle();
  for (double odd :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    Set(330, odd);
    Cycle();
    EXPECT_EQ(Value("tail", 1), 682.5) << odd;
  }
  Set(330, 5460);
  Cycle();
  EXPECT_EQ(Value("tail", 1), 1279.6875) << "and go on from there";
}

TEST_F(IndicatorTest, FlapLeverStandsInTheNotchOfItsPosition) {
  Place("lever", "Flaps_Lever");
  const struct {
    double lever;
    int notch;
  } cases[] = {{0, 0},     {5399, 0},  {5400, 1}, {10799, 1}, {10800, 2},       {15999, 2},
               {16000, 3}, {16383, 3}, {-50, 0},  {1e300, 3}, {std::nan(""), 0}};
  for (const auto& c : cases) {
    Set(328, c.lever);
    Cycle();
    EXPECT_EQ(Icon("lever", 1), c.notch) << c.lever;
  }
}

TEST_F(IndicatorTest, AirbrakeLampIsDarkThenAmberThenYellow) {
  Place("lamp", "Speed_Brake_Light");
  const struct {
    double airbrake;
    int lamp;
  } cases[] = {{0, -1}, {8150, -1}, {8151, 0}, {16000, 0}, {16001, 1}, {std::nan(""), -1}};
  for (const auto& c : cases) {
    Set(327, c.airbrake);
    Cycle();
    EXPECT_EQ(Icon("lamp", 1), c.lamp) << c.airbrake;
  }
  Set(327, 16383);
  engine().SetFailed(20, true);
  Cycle();
  EXPECT_TRUE(Shown("lamp", 1).hidden) << "lamps go out with system 20";
}

TEST_F(IndicatorTest, TrimNeedlesStopAtTheEndsOfTheirScales) {
  Place("pitch", "Pitch_Trim_Indicator");
  Place("roll", "Roll_Trim_Indicator");
  Place("rudder", "Rudder_Trim_Indicator");
  struct Case {
    const char* id;
    int32_t token;
    double beyond_deg, end_deg;
  } cases[] = {
      {"pitch", 783, 25, 20}, {"pitch", 783, -12, -8},   {"roll", 785, -15, -10},
      {"roll", 785, 30, 15},  {"rudder", 787, -25, -10}, {"rudder", 787, 14, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.beyond_deg));
    Set(c.token, c.end_deg * kRadiansPerDegree);
    Cycle();
    const double at_end = Angle(c.id, 1);
    Set(c.token, c.beyond_deg * kRadiansPerDegree);
    Cycle();
    EXPECT_NEAR(Angle(c.id, 1), at_end, 1e-9);
  }
  // Neutral trim: the rudder aircraft points straight up, the pitch needle
  // at its 0 mark (176, 100), straight right of the pivot.
  for (int32_t token : {783, 785, 787}) Set(token, 0);
  Cycle();
  EXPECT_NEAR(Direction(Angle("rudder", 1)), 0, 1e-9);
  EXPECT_NEAR(Direction(Angle("pitch", 1)), 90, 1e-9);
  // System 20 failed: the trim needles show 0.
  Set(787, 10 * kRadiansPerDegree);
  engine().SetFailed(20, true);
  Cycle();
  EXPECT_NEAR(Direction(Angle("rudder", 1)), 0, 1e-9);
}

}  // namespace

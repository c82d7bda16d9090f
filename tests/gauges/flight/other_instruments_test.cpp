// Accelerometer, Ball, Clock and Whiskey_Compass through the bench: the hold
// pointers and their reset, the stops, the clock hands and the compass card.
#include <cmath>

#include "tests/gauges/flight/flight_fixture.h"

namespace {

using flight_testing::FlightTest;
using host::KeyEvent;

// These are the element numbers of the three pointers within one placement, in the form that Shown
// and Direction take.
constexpr size_t kMainPointer = 1, kMinimumPointer = 2, kMaximumPointer = 3;
// Multiplying by this factor turns g into the variable's unit, so 6 g is set as 3744 and 12 g as
// 7488.
constexpr double kG = 624;  // the variable's unit is 1/624 g

// A test pulls a series of loads and then reads the pointers in two ways: PointerValue gives the
// load that an element holds, and Direction gives the angle at which it is drawn. The two part
// company at the stops, so the tests there check both.
class AccelerometerTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    Place("acc", "Accelerometer");
  }
  // Setting the variable and running a cycle belong together, because the holds follow what a
  // cycle sees. Each Pull is therefore one sample, and a load set without a cycle would leave no
  // trace.
  void Pull(double g) {
    Set(351, g * kG);
    Cycle();
  }
  double PointerValue(size_t pointer) { return Shown("acc", pointer).value; }
  // This clicks the knob without running a cycle, so the callers run one before they read the
  // pointers again.
  void Reset() { Click("acc", 27, 235); }
};

TEST_F(AccelerometerTest, HoldsStartAtZeroSoTheMinimumStaysAtZeroInLevelFlight) {
  Pull(1);
  EXPECT_DOUBLE_EQ(PointerValue(kMainPointer), 624);
  EXPECT_DOUBLE_EQ(PointerValue(kMaximumPointer), 624);
  EXPECT_DOUBLE_EQ(PointerValue(kMinimumPointer), 0);
  // The dial runs 22.5 degrees per g from 247.5 at 0 g, which puts 1 g at 270.
  EXPECT_NEAR(Direction("acc", kMinimumPointer), 247.5, 0.1);  // 0 g points left
  EXPECT_NEAR(Direction("acc", kMainPointer), 247.5 + 22.5, 0.1);
}

TEST_F(AccelerometerTest, HoldsKeepTheExtremesUntilTheResetKnobBringsThemToThePresentValue) {
  Pull(1);
  Pull(6);
  Pull(1);
  EXPECT_DOUBLE_EQ(PointerValue(kMaximumPointer), 6 * kG);
  Pull(-2);
  Pull(1);
  EXPECT_DOUBLE_EQ(PointerValue(kMinimumPointer), -2 * kG);
  EXPECT_DOUBLE_EQ(PointerValue(kMaximumPointer), 6 * kG);

  // The knob has a hand cursor and a help number of its own, while a point on the dial gives the
  // help number of the gauge.
  EXPECT_EQ(Move("acc", 27, 235).hit.cursor, CURSOR_HAND);
  EXPECT_EQ(Move("acc", 27, 235).hit.help, 42279);
  EXPECT_EQ(Move("acc", 130, 60).hit.help, 42268);
  Reset();
  Cycle();
  // The reset brings the minimum to the present 1 g, not back to the 0 it started from.
  EXPECT_DOUBLE_EQ(PointerValue(kMinimumPointer), kG);
  EXPECT_DOUBLE_EQ(PointerValue(kMaximumPointer), kG);
  // A further pull shows that the holds work again after the reset: the maximum follows to 1.5 g
  // and the minimum stays at 1 g.
  Pull(1.5);
  EXPECT_DOUBLE_EQ(PointerValue(kMinimumPointer), kG);
  EXPECT_DOUBLE_EQ(PointerValue(kMaximumPointer), 1.5 * kG);
  // Neither hovering over the knob nor clicking it has sent a key event to the simulator.
  EXPECT_EQ(TakeEvents(), std::vector<KeyEvent>{});
}

TEST_F(AccelerometerTest, TwelveGDrivesThePointersOnlyToTheTenGStopButIsHeld) {
  Pull(10);
  const double stop_deg = Direction("acc", kMainPointer);
  EXPECT_NEAR(stop_deg, 112.4, 0.1);
  Pull(12);
  // The stop limits the drawn angle and not the stored value: 12 g is held as 7488 although both
  // pointers rest at the angle of 10 g.
  EXPECT_DOUBLE_EQ(Direction("acc", kMainPointer), stop_deg);
  EXPECT_DOUBLE_EQ(Direction("acc", kMaximumPointer), stop_deg);
  EXPECT_DOUBLE_EQ(PointerValue(kMaximumPointer), 7488);
  // At 9 g the main pointer comes back to about 90 degrees, as 247.5 + 9 * 22.5 = 450. The plain
  // less-than below works because neither angle crosses north. The maximum still holds 12 g and so
  // stays on its stop.
  Pull(9);
  EXPECT_DOUBLE_EQ(Direction("acc", kMaximumPointer), stop_deg);  // until reset
  EXPECT_LT(Direction("acc", kMainPointer), stop_deg);
  Reset();
  Cycle();
  EXPECT_DOUBLE_EQ(PointerValue(kMaximumPointer), 9 * kG);
}

TEST_F(AccelerometerTest, PointersStopAtMinusFiveG) {
  Pull(-5);
  const double stop_deg = Direction("acc", kMainPointer);
  // Five g below zero is 247.5 - 5 * 22.5 = 135 degrees.
  EXPECT_NEAR(stop_deg, 135, 1e-9);
  Pull(-8);
  EXPECT_DOUBLE_EQ(Direction("acc", kMainPointer), stop_deg);
  EXPECT_DOUBLE_EQ(Direction("acc", kMinimumPointer), stop_deg);
  EXPECT_DOUBLE_EQ(PointerValue(kMinimumPointer), -8 * kG);
}

TEST_F(AccelerometerTest, PlacementsShareTheHolds) {
  Place("acc2", "Accelerometer");
  Pull(4);
  Pull(1);
  EXPECT_DOUBLE_EQ(Shown("acc2", kMaximumPointer).value, 4 * kG);
  // The click lands on the first placement, yet the hold read below belongs to the second, so one
  // reset serves both.
  Reset();
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("acc2", kMaximumPointer).value, kG);
}

TEST_F(FlightTest, ClockHandsAt12h34m56) {
  Place("clk", "Clock");
  // The time is given in seconds since midnight: 12 * 3600 + 34 * 60 + 56 = 45296.
  Set(557, 45296);
  Cycle();
  // The hour hand has turned 1.0485 times: a little past 12.
  EXPECT_NEAR(Shown("clk", 1).needle_angle_deg / 360, 1.0485, 1e-4);
  EXPECT_NEAR(Direction("clk", 1), 17.47, 0.01);
  // The minute hand creeps with the seconds: 34 * 6 = 204 degrees, plus 56 * 0.1 = 5.6.
  EXPECT_NEAR(Direction("clk", 2), 209.6, 1e-9);  // just short of 35 minutes (210)
  EXPECT_NEAR(Direction("clk", 3), 336, 1e-6);    // 56 seconds
}

TEST_F(FlightTest, ClockHandsKeepTurningPastTheirTables) {
  Place("clk", "Clock");
  const struct {
    double seconds;
    double hour_deg;
    double minute_deg;
    double second_deg;
  } kCases[] = {{0, 0, 0, 0},
                {15, 0.125, 1.5, 90},
                {3600, 30, 0, 0},
                {43200, 0, 0, 0},
                {86399, 359.99166666666667, 354 + 5.9, 354}};
  // The hour hand turns once in 43200 s, the minute hand in 3600 s and the second hand in 60 s. At
  // 15 s that gives 0.125, 1.5 and 90 degrees. The last case is one second before midnight, with
  // all three hands just short of a full turn.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.seconds);
    Set(557, c.seconds);
    Cycle();
    // The tiny addition keeps a direction that rounding left just below a full turn from wrapping
    // to almost 360 where 0 is expected. It is far smaller than the tolerance.
    EXPECT_NEAR(flight_testing::Wrapped(Direction("clk", 1) + 1e-9), c.hour_deg, 1e-6);
    EXPECT_NEAR(flight_testing::Wrapped(Direction("clk", 2) + 1e-9), c.minute_deg, 1e-6);
    EXPECT_NEAR(flight_testing::Wrapped(Direction("clk", 3) + 1e-9), c.second_deg, 1e-6);
  }
}

TEST_F(FlightTest, CompassCardBringsTheHeadingToTheMiddleOfItsWindow) {
  Place("cmp", "Whiskey_Compass");
  // The strip is 0.6 px per degree, N at x = 254 and again at x = 38,
  // headings growing leftwards; the window is 76 px wide.
  const struct {
    double heading_deg;
    double strip_x_in_middle;
  } kCases[] = {{90, 200}, {0, 254}, {360, 38}, {180, 146}, {270, 92}, {45, 227}};
  // 0 and 360 are separate cases because they use the two different N marks, 216 px apart.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.heading_deg);
    Set(83, c.heading_deg);
    Cycle();
    const host::ElementView& card = Shown("cmp", 1);
    // Half of the 76 px window is 38, so dx + 38 is the strip column in its middle. At 090 the
    // card is shifted by 162 and column 200 is in the middle.
    EXPECT_NEAR(card.dx + 38, c.strip_x_in_middle, 1e-9);
    // This checks the table's own numbers against the strip's scale, apart from what the gauge
    // does.
    EXPECT_NEAR(254 - 0.6 * c.heading_deg, c.strip_x_in_middle, 1e-9);
    EXPECT_DOUBLE_EQ(card.dy, 0);
  }
}

TEST_F(FlightTest, BallSlidesSidewaysOnly) {
  Place("ball", "Ball");
  Set(69, 64);
  Cycle();
  // The value 64 moves the ball 13 px sideways, and the vertical offset must stay exactly zero.
  EXPECT_DOUBLE_EQ(Shown("ball", 1).dx, 13);
  EXPECT_DOUBLE_EQ(Shown("ball", 1).dy, 0);
  EXPECT_EQ(Move("ball", 80, 20).hit.help, 0);
  EXPECT_EQ(Move("ball", 80, 20).hit.tooltip_text, nullptr);
}

TEST_F(FlightTest, TooltipsOfThePureDataInstruments) {
  const struct {
    const char* gauge;
    int32_t help;
    const char* text;
  } kCases[] = {
      {"Airspeed", 12290, nullptr},       {"Standby_Airspeed", 12290, nullptr},
      {"Vertical_Speed", 12441, nullptr}, {"Angle_Of_Attack", 41220, nullptr},
      {"Clock", 12312, nullptr},          {"Whiskey_Compass", 43895, nullptr},
      {"IFIS_Attitude", 12434, nullptr},  {"Cabin_Altitude", 0, "Pressurized cabin altitude"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.gauge);
    // The gauge name doubles as the placement id, so each case adds a placement of its own and the
    // mouse move below addresses that one.
    Place(c.gauge, c.gauge);
    const host::MouseHit hit = Move(c.gauge, 60, 60).hit;
    EXPECT_EQ(hit.help, c.help);
    if (c.text == nullptr)
      EXPECT_EQ(hit.tooltip_text, nullptr);
    else
      EXPECT_STREQ(hit.tooltip_text, c.text);
    EXPECT_EQ(hit.cursor, CURSOR_NONE);
  }
}

}  // namespace

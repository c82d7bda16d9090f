// Airspeed indicators, altimeters, vertical speed, angle of attack and cabin
// altitude through the bench: the strip airspeed bar and Mach strip, the
// reference cursor, the drum counters, the altimeter flags, the pressure
// disc and the cabin pressurisation schedule.
#include <cmath>
#include <limits>

#include "tests/gauges/flight/flight_fixture.h"

namespace {

using flight_testing::FlightTest;
using host::KeyEvent;

constexpr size_t kMachStrip = 1, kAirspeedBar = 2, kCursor = 4;

class LinearAirspeedTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    Place("lin", "Linear_Airspeed");
  }
  // The Mach strip is updated before the bar along the chain and uses the
  // bar's last result, so a change of airspeed reaches it one cycle later.
  void Fly(double airspeed_kt, double mach) {
    Set(61, airspeed_kt);
    Set(64, mach * 20480);
    Cycle(2);
  }
  double BarLengthPx() { return -Shown("lin", kAirspeedBar).x; }
};

TEST_F(LinearAirspeedTest, BarLengthFollowsTheBreakpointsAndStaysFullAbove700Knots) {
  const struct {
    double airspeed_kt;
    double length_px;
  } kCases[] = {
      {0, 6},     {40, 18.5},   {80, 31},   {90, 39},   {100, 47},
      {150, 94},  {200, 141},   {300, 202}, {400, 255}, {500, 292},
      {600, 325}, {650, 339.5}, {700, 354}, {750, 354}, {1e6, 354},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.airspeed_kt);
    Fly(c.airspeed_kt, 0.5);
    EXPECT_DOUBLE_EQ(BarLengthPx(), c.length_px);
    // That much white bar shows: the window looks (354 - L) pixels into the strip.
    EXPECT_DOUBLE_EQ(Shown("lin", kAirspeedBar).dx, 354 - c.length_px);
  }
}

TEST_F(LinearAirspeedTest, NegativeAirspeedShowsTheZeroKnotBar) {
  for (double airspeed_kt : {-0.001, -10.0, -80.0, -1e9, -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(airspeed_kt);
    Fly(airspeed_kt, 0);
    EXPECT_DOUBLE_EQ(BarLengthPx(), 6);
  }
}

TEST_F(LinearAirspeedTest, MachStripPutsTheMachNumberUnderTheEndOfTheBar) {
  const struct {
    double airspeed_kt;
    double mach;
    double offset_px;  // last bar result + 389 M + 108
  } kCases[] = {
      {300, 0.5, -202 + 194.5 + 108},
      {0, 0, 102},
      {80, 0.12, -31 + 46.68 + 108},
      {700, 1.1, -354 + 427.9 + 108},
      {750, 1.0, -354 + 389 + 108},
      {750, 1.2, -354 + 466.8 + 108},  // the bar is full, the strip still moves with Mach
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.airspeed_kt << " kt, M " << c.mach);
    Fly(c.airspeed_kt, c.mach);
    const host::ElementView& strip = Shown("lin", kMachStrip);
    EXPECT_NEAR(strip.x, c.offset_px, 1e-9);
    // On the gauge: the Mach mark (389 px per unit from the strip's left
    // end, seen through the window at x = 131) lies at the bar's end (23 + L).
    EXPECT_NEAR(131 + 389 * c.mach - strip.dx, 23 + BarLengthPx(), 1e-9);
  }
}

TEST_F(LinearAirspeedTest, MachStripUsesTheBarResultOfThePreviousCycle) {
  Fly(300, 0.5);
  Set(61, 400);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("lin", kMachStrip).x, -202 + 194.5 + 108);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("lin", kMachStrip).x, -255 + 194.5 + 108);
}

TEST_F(LinearAirspeedTest, MachStripBeyondItsTravelStaysAtTheEnd) {
  Fly(750, 2.0);
  EXPECT_DOUBLE_EQ(Shown("lin", kMachStrip).dx, 477);
  Set(64, std::numeric_limits<double>::quiet_NaN());
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("lin", kMachStrip).dx, 0);
  Set(64, std::numeric_limits<double>::infinity());
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("lin", kMachStrip).dx, 477);
}

TEST_F(LinearAirspeedTest, ClickOrDragAlongTheScaleSetsTheReferenceCursor) {
  constexpr int32_t kAreaLeft = 31, kAreaWidth = 116;
  EXPECT_DOUBLE_EQ(Shown("lin", kCursor).x, 0);  // at load
  const struct {
    int32_t x;  // from the click area's left edge
    double offset_px;
  } kClicks[] = {{0, 0}, {58, 35}, {29, 17.5}, {115, 70.0 * 115 / 116}};
  for (const auto& c : kClicks) {
    SCOPED_TRACE(c.x);
    Click("lin", kAreaLeft + c.x, 60);
    Cycle();
    EXPECT_NEAR(Shown("lin", kCursor).x, c.offset_px, 1e-9);
    EXPECT_NEAR(Shown("lin", kCursor).dx, c.offset_px, 1e-9);  // scale 1
  }
  // A drag reports positions within 0..width of the child: past the right
  // edge the cursor stops 70 pixels right, past the left edge at its base.
  Drag("lin", 390, 60, PixelPoint{kAreaLeft + 50, 60});
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("lin", kCursor).x, 70);
  Drag("lin", 2, 60, PixelPoint{kAreaLeft + 50, 60});
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("lin", kCursor).x, 0);
  EXPECT_EQ(Move("lin", kAreaLeft + kAreaWidth - 1, 60).hit.cursor, CURSOR_HAND);
  EXPECT_EQ(Move("lin", kAreaLeft + kAreaWidth, 60).hit.cursor, CURSOR_NONE);
  EXPECT_EQ(TakeEvents(), std::vector<KeyEvent>{});
}

TEST_F(LinearAirspeedTest, EveryPlacementSharesOneCursorAndBar) {
  Place("lin2", "Linear_Airspeed");
  Click("lin", 31 + 58, 20);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("lin2", kCursor).x, 35);
}

// ---- Altimeter ----------------------------------------------------------

constexpr size_t kSettingUnits = 1, kSettingTens = 2, kSettingHundreds = 3, kSettingThousands = 4;
constexpr size_t kAltTens = 5, kAltHundreds = 6, kAltThousands = 7, kAltTenThousands = 8;
constexpr size_t kOrangeFlag = 9, kHatch = 10, kAltPointer = 11;

class AltimeterTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    Place("alt", "Altimeter");
  }
};

TEST_F(AltimeterTest, DrumsStandOnEachStepAndRollDuringTheLastUnitsBeforeTheNext) {
  const struct {
    int32_t token;
    double value;
    size_t drum;
    double position;
  } kCases[] = {
      // Pressure setting 1013.25: 3 a quarter of the way to 4, then 1, 0, 1.
      {75, 1013.25, kSettingUnits, 3.25},
      {75, 1013.25, kSettingTens, 10},
      {75, 1013.25, kSettingHundreds, 0},
      {75, 1013.25, kSettingThousands, 1000},
      {75, 1019.5, kSettingTens, 15},  // half-way through its roll from 10 to 20
      {75, 999.5, kSettingThousands, 500},
      // 12347 ft.
      {74, 12347, kAltTens, 40},
      {74, 12347, kAltHundreds, 300},
      {74, 12347, kAltThousands, 2000},
      {74, 12347, kAltTenThousands, 10000},
      // 99.5 ft: tens half-way from 90 to 00, hundreds nine tenths into its roll.
      {74, 99.5, kAltTens, 95},
      {74, 99.5, kAltHundreds, 90},
      {74, 99.5, kAltThousands, 0},
      {74, 99.5, kAltTenThousands, 0},
      // -10 ft.
      {74, -10, kAltTens, 90},
      {74, -10, kAltHundreds, 900},
      {74, -10, kAltThousands, 9000},
      {74, -10, kAltTenThousands, 90000},
      // Rolls near a thousand and the counter's wrap.
      {74, 995, kAltThousands, 500},
      {74, 999, kAltThousands, 900},
      {74, 1000, kAltThousands, 1000},
      {74, 100000, kAltTenThousands, 0},
      {74, 109995, kAltTenThousands, 5000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "token " << c.token << " = " << c.value << ", drum " << c.drum);
    Set(c.token, c.value);
    Cycle();
    EXPECT_NEAR(Shown("alt", c.drum).y, c.position, 1e-9);
  }
}

TEST_F(AltimeterTest, DrumPositionMovesTheStripOneDigitPitchPerStep) {
  // The setting drums carry 23-pixel digits 0, 9 ... 1, 0 from the top, the
  // hundreds drum 36-pixel digits: value v of modulus N looks (N - v) / N of
  // the travel into the strip.
  Set(75, 1013);
  Set(74, 12347);
  Cycle();
  const struct {
    size_t drum;
    double dy_px;
  } kCases[] = {
      {kSettingUnits, 7 * 23},      // the cell of the 3
      {kSettingTens, 9 * 23},       // the 1
      {kSettingHundreds, 10 * 23},  // the lower 0
      {kSettingThousands, 9 * 23},  // the 1
      {kAltTens, 6 * 26},           // "40"
      {kAltHundreds, 7 * 36},       // 3
      {kAltThousands, 8 * 36},      // 2
      {kAltTenThousands, 9 * 36},   // 1
  };
  for (const auto& c : kCases) EXPECT_NEAR(Shown("alt", c.drum).dy, c.dy_px, 1e-9) << c.drum;
  for (size_t drum = kSettingUnits; drum <= kAltTenThousands; ++drum)
    EXPECT_DOUBLE_EQ(Shown("alt", drum).dx, 0) << drum;  // never sideways
}

TEST_F(AltimeterTest, HatchCoversTheTenThousandsDrumBelow10000Feet) {
  const struct {
    double altitude_ft;
    bool hatch;
  } kCases[] = {{9999, true}, {10000, false}, {0, true},
                {-500, true}, {35000, false}, {9999.999, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.altitude_ft);
    Set(74, c.altitude_ft);
    Cycle();
    EXPECT_EQ(IconShown("alt", kHatch), c.hatch);
  }
}

TEST_F(AltimeterTest, OrangeFlagShowsWhileItsInputIsPositiveOrTheFailureFlagIsSet) {
  const struct {
    double input_275;
    double flag_279;
    bool shown;
  } kCases[] = {{0, 0, false}, {0.1, 0, true}, {-1, 0, false},
                {0, 1, true},  {-1, 3, true},  {5, 5, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.input_275 << " " << c.flag_279);
    Set(275, c.input_275);
    Set(279, c.flag_279);
    Cycle();
    EXPECT_EQ(IconShown("alt", kOrangeFlag), c.shown);
  }
}

TEST_F(AltimeterTest, PointerTurnsOncePerThousandFeet) {
  const struct {
    double altitude_ft;
    double direction_deg;
  } kCases[] = {{0, 0}, {250, 90}, {500, 180}, {12347, 124.92}, {-100, 324}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.altitude_ft);
    Set(74, c.altitude_ft);
    Cycle();
    EXPECT_NEAR(Direction("alt", kAltPointer), c.direction_deg, 1e-9);
  }
}

TEST_F(AltimeterTest, KnobHalvesSendTheSettingEventsAndTheBenchMovesTheSetting) {
  Set(75, 1013);
  EXPECT_EQ(Move("alt", 10, 250).hit.cursor, CURSOR_DECREASE);
  EXPECT_EQ(Move("alt", 36, 250).hit.cursor, CURSOR_INCREASE);
  EXPECT_EQ(Move("alt", 10, 250).hit.help, 43834);
  EXPECT_EQ(Move("alt", 150, 100).hit.help, 12369);
  Click("alt", 36, 250);
  Click("alt", 36, 250);
  Click("alt", 10, 250);
  Click("alt", 10, 250, host::MouseButton::Right);  // left clicks only
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{65883, 0}, {65883, 0}, {65884, 0}}));
  Cycle();
  EXPECT_DOUBLE_EQ(engine().Variables().Number(75), 1014);
  EXPECT_DOUBLE_EQ(Shown("alt", kSettingUnits).y, 4);
}

// ---- Standby altimeter, cabin altitude ----------------------------------

TEST_F(FlightTest, StandbyAltimeterDiscTurnsTwoDegreesPerHectopascalWithinItsMarks) {
  Place("sba", "Standby_Altimeter");
  const struct {
    double setting_hpa;
    double disc_value;
  } kCases[] = {{940, -50},
                {950, -50},
                {1000, 0},
                {1013, 13},
                {1085, 85},
                {1090, 85},
                {std::numeric_limits<double>::quiet_NaN(), -50}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.setting_hpa);
    Set(75, c.setting_hpa);
    Cycle();
    EXPECT_DOUBLE_EQ(Shown("sba", 1).turn, c.disc_value);
    EXPECT_DOUBLE_EQ(Shown("sba", 1).sprite_turn_deg, 2 * c.disc_value);
  }
  Click("sba", 20, 260);
  Click("sba", 60, 260);
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{65884, 0}, {65883, 0}}));
}

TEST_F(FlightTest, StandbyAltimeterPointersTurnOncePer1000And10000And100000Feet) {
  Place("sba", "Standby_Altimeter");
  Set(74, 12500);
  Cycle();
  EXPECT_NEAR(Direction("sba", 4), 180, 1e-9);  // hundreds
  EXPECT_NEAR(Direction("sba", 3), 90, 1e-9);   // thousands: 12.5 of 40 per quarter
  EXPECT_NEAR(Direction("sba", 2), 45, 1e-9);   // ten-thousands
}

TEST_F(FlightTest, CabinFollowsTheScheduleUnlessTheCabinFollowsTheAircraft) {
  Place("cab", "Cabin_Altitude");
  const struct {
    double altitude;
    double follows_868;
    double units_335;
    double cabin_ft;
  } kCases[] = {
      {30000, 0, 0, 15000}, {30000, 1, 0, 30000}, {30000, -0.5, 0, 30000}, {5000, 0, 0, 5000},
      {8000, 0, 0, 8000},   {9000, 0, 0, 8125},   {10000, 0, 0, 8250},     {12000, 0, 0, 8850},
      {15000, 0, 0, 9750},  {20000, 0, 0, 11000}, {25000, 0, 0, 12500},    {25002, 0, 0, 12501},
      {3050, 0, 2, 8250},  // metres: 10000 ft
      {3050, 1, 2, 10000},  {3050, 0, 1, 3050},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.altitude << " " << c.follows_868 << " " << c.units_335);
    Set(74, c.altitude);
    Set(868, c.follows_868);
    Set(335, c.units_335);
    Cycle();
    EXPECT_NEAR(Shown("cab", 1).value, c.cabin_ft, 1e-6);
  }
}

TEST_F(FlightTest, CabinPointerSweepsClockwiseThroughStraightUp) {
  Place("cab", "Cabin_Altitude");
  Set(868, 1);
  double previous = -1;
  for (double cabin_ft = 0; cabin_ft <= 50000; cabin_ft += 2500) {
    Set(74, cabin_ft);
    Cycle();
    const double direction = Shown("cab", 1).needle_angle_deg;
    EXPECT_GT(direction, previous) << cabin_ft;
    previous = direction;
  }
  Set(74, 60000);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("cab", 1).needle_angle_deg, previous);  // the stop at 50000
}

// ---- Pure data dials ----------------------------------------------------

TEST_F(FlightTest, AirspeedDialsReadTheirScales) {
  Place("asi", "Airspeed");
  Place("sasi", "Standby_Airspeed");
  Place("vsi", "Vertical_Speed");
  Place("aoa", "Angle_Of_Attack");
  Set(61, 250);
  Set(65, 2600.9599167692827);  // 2000 ft/min up
  Set(789, 0.12);
  Cycle();
  EXPECT_NEAR(Direction("asi", 1), 180, 1e-9);  // 50 on the outer scale
  EXPECT_NEAR(Direction("asi", 2), 90, 1e-9);   // a quarter turn per 250 kt
  EXPECT_NEAR(Direction("vsi", 1), 354.7, 0.1);
  EXPECT_NEAR(Direction("aoa", 1), 90, 1e-9);

  Set(61, -20);
  Set(65, 20000);
  Set(789, -1);
  Cycle();
  EXPECT_NEAR(Direction("sasi", 1), 196.5, 0.1);  // rests on the 0 mark
  EXPECT_NEAR(Direction("vsi", 1), 54.3, 0.1);    // the stop at 6000 ft/min
  EXPECT_NEAR(Direction("aoa", 1), 228.9, 0.1);   // rests at 0
  Set(61, 900);
  Cycle();
  EXPECT_NEAR(Direction("sasi", 1), 143.2, 0.1);  // stops at 700 kt
}

TEST_F(FlightTest, FailedSystemsActOnTheElementsThatListThem) {
  Place("asi", "Airspeed");
  Place("sasi", "Standby_Airspeed");
  Place("alt", "Altimeter");
  Set(61, 250);
  Set(74, 12347);
  Cycle();

  // System 6 zeroes the dual-pointer airspeed and freezes the standby one;
  // the altimeter does not list it.
  Set(61, 300);
  Set(74, 15300);
  engine().SetFailed(6, true);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("asi", 1).value, 0);
  EXPECT_DOUBLE_EQ(Shown("sasi", 1).value, 250);
  EXPECT_DOUBLE_EQ(Shown("alt", kAltHundreds).y, 300);

  // System 7 freezes every altitude element, not the pressure setting.
  engine().SetFailed(6, false);
  engine().SetFailed(7, true);
  Set(74, 2000);
  Set(75, 1020);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("asi", 1).value, 300);
  EXPECT_DOUBLE_EQ(Shown("alt", kAltThousands).y, 5000);
  EXPECT_NEAR(Direction("alt", kAltPointer), 108, 1e-9);  // still at 15300 ft
  EXPECT_FALSE(IconShown("alt", kHatch));
  EXPECT_DOUBLE_EQ(Shown("alt", kSettingTens).y, 20);
}

}  // namespace

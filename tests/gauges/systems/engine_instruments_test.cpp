// The engine instruments through the bench: needle directions at the
// calibration points and between them, the stops, the engine each
// placement shows, the EPR switch's choice of source, and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using host::KeyEvent;

constexpr double kPi = 3.14159265358979323846;

// A direction in [0, 360).
double Wrapped(double degrees) {
  // The result of fmod takes the sign of its first argument, so a negative angle lands between
  // -360 and 0 and needs one more turn: -90 becomes 270.
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

// Where a dial point lies seen from the pivot, clockwise from straight up
// (gauge pixels, y down).
double DirectionTo(PixelPoint pivot, int32_t x, int32_t y) {
  // Passing x first and the negated y second turns the usual atan2 angle into one that starts at
  // straight up and grows clockwise. From pivot (151, 152), the point (35, 152) gives atan2(-116,
  // 0), which is -90 and wraps to 270.
  return Wrapped(std::atan2(x - pivot.x, -(y - pivot.y)) * 180 / kPi);
}

// The direction a fraction t of the clockwise way from direction a to b.
double Between(double a, double b, double t) {
  // Wrapping the difference keeps the sweep clockwise even when it passes straight up. From 359.5
  // to 270 the sweep is 270.5, not -89.5, so the halfway direction is 359.5 + 135.25, wrapped to
  // 134.75.
  const double sweep = Wrapped(b - a);
  return Wrapped(a + t * sweep);
}

// How far a needle's direction lies from the expected one, -180 to 180.
double Gap(double needle_deg, double expected_deg) {
  // Shifting by half a turn before wrapping and back afterwards gives the short way round. A
  // needle at 359.99 with 0.01 expected gives -0.02 rather than 359.98, so the checks can compare
  // the gap with 0.
  return Wrapped(needle_deg - expected_deg + 180) - 180;
}
constexpr double kAngleTolerance = 0.01;

// Spool-speed gauges.
constexpr size_t kUnitsNeedle = 1, kMainNeedle = 2;
// Engine_Pressure_Ratio.
constexpr size_t kRatioNeedle = 1, kHundredthsNeedle = 2;
// Turbine_Gas_Temp, Fuel_Flow, Blowing_Pressure_*.
constexpr size_t kNeedle = 1;

// The temperature variables are fed in degrees Rankine, while the dial points are given in
// Celsius: 0 C is 491.67 and 400 C is 1211.67.
double Rankine(double celsius) { return 491.67 + 1.8 * celsius; }

// Loads the cockpit afresh for each test and adds short readers for a needle's drawn angle, its
// value and the token it is bound to. The first two reflect the last cycle, so a test sets its
// variables, runs Cycle and only then reads them.
class EngineInstrumentsTest : public kestrovan::testing::CockpitFixture {
 protected:
  // One test below leaves the EPR switch on the second engine while a later one expects the first
  // engine's ratio, so with both run in one process the switch must be back at PORT after this
  // load.
  void SetUp() override { LoadCockpit(); }
  double Angle(const std::string& id, size_t index) { return Shown(id, index).needle_angle_deg; }
  double Value(const std::string& id, size_t index) { return Shown(id, index).value; }
  // Reads the binding from the placement's own element, so it can be checked straight after Place,
  // before any cycle. The index must be that of a needle element.
  int32_t Token(host::Placement& placed, size_t index) {
    return KindOf<NeedleElement>(placed.States()[index].element).source.token;
  }
};

// ---- Spool speeds and temperature, one placement per engine ----

TEST_F(EngineInstrumentsTest, EachPlacementReadsTheEngineItsParameterStringNames) {
  struct Case {
    const char* gauge;
    const char* parameters;
    size_t needle;
    int32_t token;
  };
  // With no number, an empty string or a number behind a comment sign, the gauge shows engine 1.
  // With two digits the lower engine wins whatever the order: "12" gives 1, "32" gives 2 and "43"
  // gives 3. Spool-speed tokens lie 19 apart per engine, so LP engine 3 is 626 + 2 * 19 = 664;
  // temperature tokens lie 10 apart.
  const Case cases[] = {
      {"Engine_LP_RPM", nullptr, kMainNeedle, 626}, {"Engine_LP_RPM", "2", kMainNeedle, 645},
      {"Engine_LP_RPM", "3", kUnitsNeedle, 664},    {"Engine_LP_RPM", "4", kUnitsNeedle, 683},
      {"Engine_LP_RPM", "12", kMainNeedle, 626},    {"Engine_LP_RPM", "# 2", kMainNeedle, 626},
      {"Engine_HP_RPM", "", kMainNeedle, 627},      {"Engine_HP_RPM", "2", kUnitsNeedle, 646},
      {"Engine_HP_RPM", "32", kMainNeedle, 646},    {"Engine_HP_RPM", "43", kMainNeedle, 665},
      {"Engine_HP_RPM", "4", kMainNeedle, 684},     {"Turbine_Gas_Temp", "1", kNeedle, 567},
      {"Turbine_Gas_Temp", "2", kNeedle, 577},      {"Turbine_Gas_Temp", "3", kNeedle, 587},
      {"Turbine_Gas_Temp", "4", kNeedle, 597},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Earlier placements stay loaded while the loop runs, so each case needs an id of its own.
    const std::string id = "g" + std::to_string(n++);
    host::Placement& placed = Place(id, c.gauge, c.parameters);
    // A std::string must not be built from a null pointer, so the null case gets a printed name
    // instead.
    const std::string label = std::string(c.gauge) + " " + (c.parameters ? c.parameters : "null");
    EXPECT_EQ(Token(placed, c.needle), c.token) << label;
    Set(c.token, 41);
    Cycle();
    EXPECT_DOUBLE_EQ(Value(id, c.needle), 41) << label;
    // Back to 0, so that in the next case only that case's own token holds 41 and a needle bound
    // to another engine cannot pass.
    Set(c.token, 0);
  }
}

TEST_F(EngineInstrumentsTest, PortAndStarboardDialsInOneSessionEachFollowTheirOwnEngine) {
  // These references are used after further gauges are placed, so the test relies on a later Place
  // leaving earlier placements where they are.
  host::Placement& port = Place("lp1", "Engine_LP_RPM", "1");
  host::Placement& stbd = Place("lp2", "Engine_LP_RPM", "2");
  host::Placement& port_temp = Place("tgt1", "Turbine_Gas_Temp");
  host::Placement& stbd_temp = Place("tgt2", "Turbine_Gas_Temp", "2");
  Set(626, 50);
  Set(645, 80);
  Set(567, Rankine(400));
  Set(577, Rankine(700));
  Cycle();
  for (size_t needle : {kUnitsNeedle, kMainNeedle}) {
    EXPECT_EQ(Token(port, needle), 626);
    EXPECT_EQ(Token(stbd, needle), 645);
    EXPECT_DOUBLE_EQ(Value("lp1", needle), 50);
    EXPECT_DOUBLE_EQ(Value("lp2", needle), 80);
  }
  EXPECT_EQ(Token(port_temp, kNeedle), 567);
  EXPECT_EQ(Token(stbd_temp, kNeedle), 577);
  EXPECT_DOUBLE_EQ(Value("tgt2", kNeedle), Rankine(700));

  // Help numbers: the parents keep engine 1's, the temperature tooltip moves.
  EXPECT_EQ(port.MouseList()[0].help, 43809);
  EXPECT_EQ(stbd.MouseList()[0].help, 43809);
  EXPECT_EQ(Move("lp2", 150, 150).hit.help, 43809);
  // The temperature help numbers count up with the engine, from 12513 for engine 1 to 12516 for
  // engine 4.
  EXPECT_EQ(Move("tgt1", 150, 150).hit.help, 12513);
  EXPECT_EQ(Move("tgt2", 150, 150).hit.help, 12514);
  EXPECT_EQ(Place("tgt4", "Turbine_Gas_Temp", "4").MouseList()[1].help, 12516);
  EXPECT_EQ(Place("hp2", "Engine_HP_RPM", "2").MouseList()[0].help, 43810);
}

TEST_F(EngineInstrumentsTest, SpoolSpeedNeedlesAtTheirTablePointsBetweenAndBeyond) {
  Place("hp", "Engine_HP_RPM");
  const PixelPoint main_pivot = {151, 152};
  const double zero = DirectionTo(main_pivot, 150, 37);
  const double hundred = DirectionTo(main_pivot, 35, 152);
  const double hundred_five = DirectionTo(main_pivot, 35, 125);
  struct Case {
    double percent;
    double main_deg;
    // The units needle makes one turn per ten percent, 36 degrees for each percent, and has no
    // stop. 57 is 5.7 turns and shows 252 degrees; 102.5 leaves 2.5 percent, or 90 degrees.
    double units_deg;
  };
  const Case cases[] = {
      {0, zero, 0},
      {50, Between(zero, hundred, 0.5), 0},     // five whole turns of the units needle
      {57, Between(zero, hundred, 0.57), 252},  // units 7
      {97, Between(zero, hundred, 0.97), 252},  // units 7 again
      {100, hundred, 0},
      {102.5, Between(hundred, hundred_five, 0.5), 90},
      {105, hundred_five, 180},
      {107, hundred_five, 252},  // the main needle stops at the 105 point
      {250, hundred_five, 0},
  };
  for (const Case& c : cases) {
    Set(627, c.percent);
    Cycle();
    // The main needle's zero lies half a degree left of straight up, near the wrap from 360 to 0,
    // so the angles are compared through Gap rather than directly.
    EXPECT_NEAR(Gap(Angle("hp", kMainNeedle), c.main_deg), 0, kAngleTolerance) << c.percent << " %";
    EXPECT_NEAR(Gap(Angle("hp", kUnitsNeedle), c.units_deg), 0, kAngleTolerance)
        << c.percent << " %";
  }
  EXPECT_NEAR(Wrapped(hundred - zero), 270.5, 0.1);  // 0 at the top, clockwise to 100 at the left
}

TEST_F(EngineInstrumentsTest, GasTemperatureNeedleFollowsItsCelsiusPointsAndStopsAtEightHundred) {
  Place("tgt", "Turbine_Gas_Temp", "2");
  const PixelPoint pivot = {151, 146};
  const double c0 = DirectionTo(pivot, 74, 245);
  const double c100 = DirectionTo(pivot, 34, 183);
  const double c800 = DirectionTo(pivot, 229, 246);
  struct Case {
    double celsius;
    double deg;
  };
  // The scale has two straight pieces. 0 to 100 C sweeps about 34.6 degrees and 100 to 800 C about
  // 249.6, so 450 lies halfway along the second piece: (450 - 100) / 700 = 0.5.
  const Case cases[] = {{0, c0},     {50, Between(c0, c100, 0.5)},
                        {100, c100}, {450, Between(c100, c800, 0.5)},
                        {800, c800}, {850, c800},
                        {900, c800}, {2000, c800}};
  for (const Case& c : cases) {
    Set(577, Rankine(c.celsius));
    Cycle();
    EXPECT_NEAR(Gap(Angle("tgt", kNeedle), c.deg), 0, kAngleTolerance) << c.celsius << " C";
  }
}

// ---- Pressure ratio and its switch ----

TEST_F(EngineInstrumentsTest, PressureRatioNeedlesReadTheRatioOnBothScales) {
  Place("epr", "Engine_Pressure_Ratio");
  const PixelPoint pivot = {151, 151};
  const double r1_2 = DirectionTo(pivot, 260, 204);
  const double r1_5 = DirectionTo(pivot, 206, 251);
  const double r3 = DirectionTo(pivot, 178, 44);
  const double r3_4 = DirectionTo(pivot, 253, 92);
  struct Case {
    double ratio;
    double main_deg;
    // The small needle turns once per 0.1 of ratio. 1.87 is 18.7 turns, and the 0.7 left over
    // gives 252 degrees; 1.33 leaves 0.3, or 108.
    double hundredths_deg;
  };
  // The main needle runs straight between the points at 1.2, 1.5, 3.0 and 3.4 and holds the last
  // one above it. 2.25 is halfway from 1.5 to 3.0, and 1.87 is 0.37 / 1.5 of that way.
  const Case cases[] = {
      {1.2, r1_2, 0},
      {1.5, r1_5, 0},
      {2.25, Between(r1_5, r3, 0.5), 180},
      {3.0, r3, 0},
      {3.4, r3_4, 0},
      {3.5, r3_4, 0},
      {1.87, Between(r1_5, r3, 0.37 / 1.5), 252},  // the small scale reads 7
      {1.33, Between(r1_2, r1_5, 0.13 / 0.3), 108},
  };
  for (const Case& c : cases) {
    Set(630, c.ratio);
    Cycle();
    EXPECT_NEAR(Gap(Angle("epr", kRatioNeedle), c.main_deg), 0, kAngleTolerance) << c.ratio;
    // A ratio such as 1.2 need not divide into exactly whole turns in floating point, so the angle
    // may come out just under 360. Gap counts that as almost 0.
    EXPECT_NEAR(Gap(Angle("epr", kHundredthsNeedle), c.hundredths_deg), 0, kAngleTolerance)
        << c.ratio;
  }
}

TEST_F(EngineInstrumentsTest, EprSwitchChoosesTheSourceOfBothNeedlesAndClicksEachTime) {
  Place("epr", "Engine_Pressure_Ratio");
  Place("switch", "EPR_Switch");
  // Different ratios for the two engines, so the value on the needles tells which source is
  // selected.
  Set(630, 1.45);
  Set(649, 1.62);
  Cycle();
  EXPECT_DOUBLE_EQ(Value("epr", kRatioNeedle), 1.45);
  EXPECT_DOUBLE_EQ(Value("epr", kHundredthsNeedle), 1.45);
  EXPECT_FALSE(Shown("switch", 1).icon_index.has_value());  // lever at PORT: the plate's own
  // Each call returns only the sounds played since the previous call, so the later checks each see
  // the sound of one click.
  EXPECT_EQ(TakeClicks(), std::vector<std::string>{});

  const host::MouseResult over = Move("switch", 40, 14);
  EXPECT_EQ(over.hit.cursor, CURSOR_HAND);
  ASSERT_NE(over.hit.tooltip_text, nullptr);
  EXPECT_STREQ(over.hit.tooltip_text, "EPR switch");
  EXPECT_EQ(Move("switch", 10, 14).hit.cursor, CURSOR_NONE);  // left of the lever

  Click("switch", 40, 14);
  // The needles and the lever picture take up the new position on the next cycle.
  Cycle();
  EXPECT_DOUBLE_EQ(Value("epr", kRatioNeedle), 1.62);
  EXPECT_DOUBLE_EQ(Value("epr", kHundredthsNeedle), 1.62);
  EXPECT_EQ(Shown("switch", 1).icon_index, 0);  // the STBD lever
  EXPECT_EQ(TakeClicks(), std::vector<std::string>{"WAVE 10"});

  // Another point of the same lever area turns the switch back: a click toggles the position
  // wherever in the area it lands.
  Click("switch", 69, 28);
  Cycle();
  EXPECT_DOUBLE_EQ(Value("epr", kRatioNeedle), 1.45);
  EXPECT_FALSE(Shown("switch", 1).icon_index.has_value());
  EXPECT_EQ(TakeClicks(), std::vector<std::string>{"WAVE 10"});
  Click("switch", 10, 14);  // the plate beside the lever does nothing
  EXPECT_EQ(TakeClicks(), std::vector<std::string>{});
  // The switch changes the module's own state and sends the host no key event.
  EXPECT_EQ(TakeEvents(), std::vector<KeyEvent>{});
}

TEST_F(EngineInstrumentsTest, OneSwitchPositionServesEveryPlacementOfBothGauges) {
  Place("epr_a", "Engine_Pressure_Ratio");
  Place("epr_b", "Engine_Pressure_Ratio");
  Place("switch_a", "EPR_Switch");
  Place("switch_b", "EPR_Switch");
  Set(630, 1.3);
  Set(649, 2.1);
  // There is one position for the whole module, so clicks on either switch count together: this
  // one selects engine 2, the next, on the other switch, engine 1 again.
  Click("switch_a", 40, 14);
  Cycle();
  EXPECT_DOUBLE_EQ(Value("epr_a", kRatioNeedle), 2.1);
  EXPECT_DOUBLE_EQ(Value("epr_b", kRatioNeedle), 2.1);
  EXPECT_EQ(Shown("switch_b", 1).icon_index, 0);
  Click("switch_b", 40, 14);
  Cycle();
  EXPECT_DOUBLE_EQ(Value("epr_a", kRatioNeedle), 1.3);
  // Unload and install again: the position stays where the pilot left it.
  Click("switch_b", 40, 14);
  // With both switches gone, no placement of this gauge is left to carry the position, so the new
  // one can only show what the module itself kept.
  engine().Unload("switch_a");
  engine().Unload("switch_b");
  Place("switch_c", "EPR_Switch");
  Cycle();
  EXPECT_EQ(Shown("switch_c", 1).icon_index, 0);
  EXPECT_DOUBLE_EQ(Value("epr_b", kRatioNeedle), 2.1);
}

// ---- Fuel flow and blowing pressure ----

TEST_F(EngineInstrumentsTest, FuelFlowShowsTheSumOfBothEngines) {
  Place("fuel", "Fuel_Flow");
  const PixelPoint pivot = {152, 152};
  const double zero = DirectionTo(pivot, 55, 207);
  const double full = DirectionTo(pivot, 245, 204);
  struct Case {
    double engine1_pph;
    double engine2_pph;
    double deg;
  };
  // The dial runs from 0 to 3 over a total of 18000 pounds per hour, so each whole mark stands for
  // 6000 and two engines at 3000 reach a third of the sweep.
  const Case cases[] = {
      {9000, 9000, full},                   // the 3 mark
      {9000, 0, Between(zero, full, 0.5)},  // one engine stopped: 1.5
      {0, 9000, Between(zero, full, 0.5)},
      {0, 0, zero},
      {-500, 0, zero},      // stopped at 0 below zero
      {15000, 9000, full},  // and at 3 above 18000
      {3000, 3000, Between(zero, full, 6000.0 / 18000)},
  };
  for (const Case& c : cases) {
    Set(638, c.engine1_pph);
    Set(657, c.engine2_pph);
    Cycle();
    // The value stays the plain sum even off the scale, such as 24000 or -500; only the needle's
    // angle is held at the stops.
    EXPECT_DOUBLE_EQ(Value("fuel", kNeedle), c.engine1_pph + c.engine2_pph);
    EXPECT_NEAR(Gap(Angle("fuel", kNeedle), c.deg), 0, kAngleTolerance)
        << c.engine1_pph << " + " << c.engine2_pph;
  }
  EXPECT_EQ(Move("fuel", 150, 150).hit.help, 43816);
}

TEST_F(EngineInstrumentsTest, BlowingPressureGrowsWithTheFlapsAndPeaksAtEightyFivePercent) {
  Place("left", "Blowing_Pressure_Left");
  Place("right", "Blowing_Pressure_Right");
  struct Case {
    double flaps;
    double hp_pct;
    double psi;
  };
  // The expected pressures fit 90 * flaps / 16284 * (1 - ((hp - 85) / 85)^2). At 42.5 % the last
  // factor is 1 - 0.25, giving 67.5. It is 0 at 0 % and again at 170 %, and doubling the flaps
  // doubles the pressure.
  const Case cases[] = {
      {16284, 85, 89.99996}, {16380, 100, 87.71126},  {0, 85, 0}, {0, 100, 0}, {16380, 0, 0},
      {8142, 85, 44.99998},  {16284, 42.5, 67.49997},
  };
  for (const Case& c : cases) {
    Set(329, c.flaps);
    Set(627, c.hp_pct);
    Set(646, 0);
    Cycle();
    // The expected figures are rounded to five decimals, hence a tolerance instead of exact
    // equality.
    EXPECT_NEAR(Value("left", kNeedle), c.psi, 1e-4) << c.flaps << " " << c.hp_pct;
    EXPECT_DOUBLE_EQ(Value("right", kNeedle), 0);  // its own engine is stopped
    // The engines swap roles here, which shows that each gauge follows its own spool speed while
    // both share the flap position.
    Set(627, 0);
    Set(646, c.hp_pct);
    Cycle();
    EXPECT_NEAR(Value("right", kNeedle), c.psi, 1e-4) << c.flaps << " " << c.hp_pct;
  }
  const PixelPoint pivot = {150, 150};
  Set(646, 85);
  // At 85 % the speed factor is 1, so the pressure is proportional to the flaps and the position
  // for a wanted pressure follows by simple scaling.
  Set(329, 16284.0 * 60 / 89.99996);  // 60 psi: the top of the dial
  Cycle();
  EXPECT_NEAR(Gap(Angle("right", kNeedle), DirectionTo(pivot, 179, 44)), 0, kAngleTolerance);
  Set(329, 16284.0 * 1.5);  // 135 psi: stopped at the 120 point
  Cycle();
  // The value is not limited to the dial; the repeated end point of the table holds the needle.
  EXPECT_GT(Value("right", kNeedle), 120);
  EXPECT_NEAR(Gap(Angle("right", kNeedle), DirectionTo(pivot, 223, 238)), 0, kAngleTolerance);
  Set(646, 120);  // past 85 % the pressure falls, below zero past 170 %
  Set(646, 200);
  Cycle();
  // The flaps are still at 1.5 times 16284, so at 200 % the pressure is about 135 * (1 - 1.83) =
  // -112, and the needle rests on its zero point.
  EXPECT_LT(Value("right", kNeedle), 0);
  EXPECT_NEAR(Gap(Angle("right", kNeedle), DirectionTo(pivot, 48, 199)), 0, kAngleTolerance);

  EXPECT_STREQ(Move("left", 150, 150).hit.tooltip_text, "Blowing pressure left engine");
  EXPECT_STREQ(Move("right", 150, 150).hit.tooltip_text, "Blowing pressure right engine");
}

// ---- Failures ----

TEST_F(EngineInstrumentsTest, FailedSystemsZeroOrFreezeTheNeedlesAsEachListsThem) {
  Place("lp", "Engine_LP_RPM", "2");
  Place("tgt", "Turbine_Gas_Temp");
  Place("epr", "Engine_Pressure_Ratio");
  Place("fuel", "Fuel_Flow");
  Place("blow", "Blowing_Pressure_Left");
  Set(645, 88);
  Set(567, Rankine(500));
  Set(630, 1.9);
  Set(638, 4000);
  Set(657, 4100);
  Set(627, 85);
  Set(329, 16284);
  Cycle();

  engine().SetFailed(2, true);  // listed on every needle, with no effect
  Cycle();
  EXPECT_DOUBLE_EQ(Value("lp", kMainNeedle), 88);
  EXPECT_DOUBLE_EQ(Value("tgt", kNeedle), Rankine(500));
  EXPECT_DOUBLE_EQ(Value("epr", kRatioNeedle), 1.9);
  EXPECT_DOUBLE_EQ(Value("fuel", kNeedle), 8100);
  EXPECT_NEAR(Value("blow", kNeedle), 90, 1e-4);

  engine().SetFailed(20, true);
  // The input changes while the system is failed, so a total still at 8100 proves a frozen needle
  // and not just an unchanged flow.
  Set(638, 6000);
  Cycle();
  for (size_t needle : {kUnitsNeedle, kMainNeedle}) EXPECT_DOUBLE_EQ(Value("lp", needle), 0);
  EXPECT_DOUBLE_EQ(Value("tgt", kNeedle), 0);
  EXPECT_DOUBLE_EQ(Value("epr", kRatioNeedle), 0);
  EXPECT_DOUBLE_EQ(Value("epr", kHundredthsNeedle), 0);
  EXPECT_DOUBLE_EQ(Value("blow", kNeedle), 0);
  EXPECT_DOUBLE_EQ(Value("fuel", kNeedle), 8100);  // frozen at its last reading
  const PixelPoint pivot = {151, 152};
  EXPECT_NEAR(Gap(Angle("lp", kMainNeedle), DirectionTo(pivot, 150, 37)), 0, kAngleTolerance);

  engine().SetFailed(20, false);
  engine().SetFailed(2, false);
  Cycle();
  // Once the failure is cleared, the next cycle shows the current inputs, 6000 + 4100, with
  // nothing kept from the frozen reading.
  EXPECT_DOUBLE_EQ(Value("fuel", kNeedle), 10100);
  EXPECT_DOUBLE_EQ(Value("lp", kMainNeedle), 88);
}

TEST_F(EngineInstrumentsTest, HugeAndInfiniteFlowsAndPressuresStayOnTheStops) {
  // Run under the sanitizers, this also shows that no callback misbehaves on
  // NaN or infinities; the tables with repeated end points hold the needles.
  Place("fuel", "Fuel_Flow");
  Place("blow", "Blowing_Pressure_Right");
  Place("lp", "Engine_LP_RPM", "2");
  const double inf = std::numeric_limits<double>::infinity();
  const double fuel_zero = DirectionTo({152, 152}, 55, 207);
  const double fuel_full = DirectionTo({152, 152}, 245, 204);
  const double blow_zero = DirectionTo({150, 150}, 48, 199);
  const double blow_full = DirectionTo({150, 150}, 223, 238);
  const double lp_stop = DirectionTo({151, 152}, 35, 125);
  struct Case {
    double value;
    double fuel_deg;
    double blow_deg;
  };
  const Case cases[] = {{inf, fuel_full, blow_full},
                        {1e300, fuel_full, blow_full},
                        {-inf, fuel_zero, blow_zero},
                        {-1e6, fuel_zero, blow_zero}};
  for (const Case& c : cases) {
    Set(638, c.value);
    Set(657, 0);
    // 85 % makes the speed factor 1, so an infinite flap position gives an infinite pressure of
    // the same sign instead of NaN.
    Set(646, 85);
    Set(329, c.value);  // the pressure follows the flap position's sign
    // The magnitude is used so that all four cases lie far above 105 and one expected stop serves
    // them all.
    Set(645, std::fabs(c.value));
    Cycle();
    EXPECT_NEAR(Gap(Angle("fuel", kNeedle), c.fuel_deg), 0, kAngleTolerance) << c.value;
    EXPECT_NEAR(Gap(Angle("blow", kNeedle), c.blow_deg), 0, kAngleTolerance) << c.value;
    EXPECT_NEAR(Gap(Angle("lp", kMainNeedle), lp_stop), 0, kAngleTolerance) << c.value;
  }
  for (int32_t token : {638, 657, 646, 329, 645}) Set(token, std::nan(""));
  Cycle();
  // NaN compares unequal even to itself, so an equality check could not pass here. Only the values
  // are checked, not where the needles point.
  EXPECT_TRUE(std::isnan(Value("fuel", kNeedle)));
  EXPECT_TRUE(std::isnan(Value("blow", kNeedle)));
}

}  // namespace

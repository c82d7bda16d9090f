// IFIS_Attitude, Standby_Attitude and Standby_Direct_Gyro through the bench:
// the standby pitch limit, the command bars and their gating, the OFF flags,
// the selected-heading pointer and the heading knob's steps and wraps.
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/gauges/flight/flight_fixture.h"

namespace {

using flight_testing::FlightTest;
using flight_testing::Wrapped;
using host::KeyEvent;
using host::MouseButton;

// Element indices along each chain.
constexpr size_t kIfisSphere = 1, kIfisBankPointer = 2, kIfisBars = 4, kIfisOffFlag = 5;
constexpr size_t kStandbyBar = 1, kStandbyBankPointer = 2, kStandbyOffFlag = 4;
constexpr size_t kGyroCard = 1, kGyroPointer = 2;

class AttitudeTest : public FlightTest {
 protected:
  void PlaceAll() {
    Place("ifis", "IFIS_Attitude");
    Place("stby", "Standby_Attitude");
  }
};

TEST_F(AttitudeTest, StandbyHorizonStopsAt45DegreesWhileTheIfisSphereFollowsFullPitch) {
  PlaceAll();
  const struct {
    double pitch_deg;
    double standby_deg;
  } kCases[] = {{60, 45}, {-60, -45}, {45, 45}, {-45, -45}, {30, 30}, {0, 0}, {-12.5, -12.5}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pitch_deg);
    Set(78, c.pitch_deg);
    Cycle();
    EXPECT_DOUBLE_EQ(Shown("stby", kStandbyBar).y, c.standby_deg);
    EXPECT_DOUBLE_EQ(Shown("stby", kStandbyBar).dy, 1.3 * c.standby_deg);
    EXPECT_DOUBLE_EQ(Shown("ifis", kIfisSphere).y, c.pitch_deg);
    EXPECT_DOUBLE_EQ(Shown("ifis", kIfisSphere).dy, 1.35 * c.pitch_deg);
  }
}

TEST_F(AttitudeTest, SphereHorizonAndBankPointersTurnWithBank) {
  PlaceAll();
  const struct {
    double bank_deg;
    double pointer_deg;  // clockwise from up; straight down at wings level
  } kCases[] = {{0, 180}, {30, 210}, {-30, 150}, {90, 270}, {-90, 90}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bank_deg);
    Set(80, c.bank_deg);
    Cycle();
    // Sprites turn counter-clockwise by value x scale; the scale -1 turns
    // the horizon clockwise by the bank, the way the pointers go.
    EXPECT_DOUBLE_EQ(Shown("ifis", kIfisSphere).sprite_turn_deg, -c.bank_deg);
    EXPECT_DOUBLE_EQ(Shown("stby", kStandbyBar).sprite_turn_deg, -c.bank_deg);
    EXPECT_NEAR(Direction("stby", kStandbyBankPointer), c.pointer_deg, 1e-9);
    // The IFIS table's middle point is 0.6 degrees off straight down.
    EXPECT_NEAR(Direction("ifis", kIfisBankPointer), c.pointer_deg, 0.6);
  }
}

TEST_F(AttitudeTest, CommandBarsFollowOnlyWhileTheirSwitchReadsExactlyOne) {
  Place("ifis", "IFIS_Attitude");
  Set(80, 10);
  Set(794, 30);  // bank error 20
  Set(78, 2);
  Set(793, 7);  // pitch error 5
  const struct {
    double switch_value;
    double x;
    double y;
  } kCases[] = {
      {0, 0, 0},        {0.5, 0, 0}, {2, 0, 0},
      {0.999999, 0, 0}, {-1, 0, 0},  {std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {1, -20, 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.switch_value);
    Set(792, c.switch_value);
    Cycle();
    const host::ElementView& bars = Shown("ifis", kIfisBars);
    EXPECT_DOUBLE_EQ(bars.x, c.x);
    EXPECT_DOUBLE_EQ(bars.y, c.y);
    // 158 pixels of travel over the range -90..90: 79 is the middle.
    EXPECT_DOUBLE_EQ(bars.dx, 79 + c.x * 158.0 / 180.0);
    EXPECT_DOUBLE_EQ(bars.dy, 79 + c.y * 158.0 / 180.0);
  }
}

TEST_F(AttitudeTest, LargeCommandErrorsStopTheBarsAtTheEndOfTheirRange) {
  Place("ifis", "IFIS_Attitude");
  Set(792, 1);
  const double kDeflectionLimit = 90 / (158.0 / 180.0);  // the 90-pixel limit, in degrees
  const struct {
    double error_deg;
    double bar_value;  // minus the limited bank error (vertical bar)
    double offset_px;  // 79 pixels from the middle at either end
  } kCases[] = {
      {100, -100, 0},
      {-100, 100, 158},
      {90, -90, 0},
      {500, -kDeflectionLimit, 0},
      {-500, kDeflectionLimit, 158},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error_deg);
    Set(80, 0);
    Set(794, c.error_deg);
    Set(78, 0);
    Set(793, c.error_deg);
    Cycle();
    const host::ElementView& bars = Shown("ifis", kIfisBars);
    EXPECT_NEAR(bars.x, c.bar_value, 1e-9);
    EXPECT_NEAR(bars.y, -c.bar_value, 1e-9);
    EXPECT_DOUBLE_EQ(bars.dx, c.offset_px);
    EXPECT_DOUBLE_EQ(bars.dy, 158 - c.offset_px);
  }
}

TEST_F(AttitudeTest, EitherFailureFlagBringsBothOffFlagsIntoView) {
  PlaceAll();
  const struct {
    double flag_276;
    double flag_279;
    bool shown;
  } kCases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, true}, {-7, 0, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.flag_276 << " " << c.flag_279);
    Set(276, c.flag_276);
    Set(279, c.flag_279);
    Cycle();
    EXPECT_EQ(IconShown("ifis", kIfisOffFlag), c.shown);
    EXPECT_EQ(IconShown("stby", kStandbyOffFlag), c.shown);
  }
}

TEST_F(AttitudeTest, OffFlagsReadTheFlagWordNotTheWholeDouble) {
  // A flag whose first four bytes are zero is clear, whatever the rest holds.
  PlaceAll();
  const unsigned char bytes[8] = {0, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f};
  double upper_half_only;
  std::memcpy(&upper_half_only, bytes, sizeof bytes);
  engine().Variables().SetNumber(276, upper_half_only);
  Cycle();
  EXPECT_FALSE(IconShown("ifis", kIfisOffFlag));
  EXPECT_FALSE(IconShown("stby", kStandbyOffFlag));
}

TEST_F(AttitudeTest, StandbyPushKnobSendsFastErectionByItself) {
  Place("stby", "Standby_Attitude");
  EXPECT_EQ(Move("stby", 58, 320).hit.cursor, CURSOR_HAND);
  EXPECT_EQ(Move("stby", 150, 100).hit.help, 12434);
  Click("stby", 58, 320);
  Click("stby", 58, 320, MouseButton::Right);  // left clicks only
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{66373, 0}}));
}

class DirectGyroTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    Place("dg", "Standby_Direct_Gyro");
  }
};

TEST_F(DirectGyroTest, SelectedHeadingPointerStandsOnTheCardsMarkForTheSelectedHeading) {
  const struct {
    double heading_deg;
    double selected_deg;
    double pointer_deg;  // clockwise from the top index
  } kCases[] = {
      {30, 90, 60},  {0, 0, 0},      {0, 90, 90},   {90, 0, 270},
      {350, 10, 20}, {10, 350, 340}, {180, 180, 0}, {270, 45, 135},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.heading_deg << " " << c.selected_deg);
    Set(84, c.heading_deg);
    Set(855, c.selected_deg);
    Cycle();
    EXPECT_NEAR(Direction("dg", kGyroPointer), c.pointer_deg, 1e-9);
    // The card brings the heading to the top index, so the card's mark for
    // the selected heading lies selected - heading clockwise of the index.
    const double card_turn_ccw = Shown("dg", kGyroCard).sprite_turn_deg;
    EXPECT_DOUBLE_EQ(card_turn_ccw, c.heading_deg);
    EXPECT_NEAR(Wrapped(c.selected_deg - card_turn_ccw), c.pointer_deg, 1e-9);
  }
}

TEST_F(DirectGyroTest, KnobStepsOneOnLeftAndTenOnRightClicksAndWrapsWithin0To359) {
  constexpr int32_t kDownHalf = 16, kUpHalf = 48, kKnobY = 268;
  const struct {
    double selected_deg;
    int32_t x;
    MouseButton button;
    uint32_t sent;
  } kCases[] = {
      {0, kDownHalf, MouseButton::Left, 359},
      {355, kUpHalf, MouseButton::Right, 5},
      {7.8, kUpHalf, MouseButton::Left, 8},
      {7.8, kDownHalf, MouseButton::Left, 6},
      {1, kDownHalf, MouseButton::Left, 0},
      {359, kUpHalf, MouseButton::Left, 0},
      {358.9, kUpHalf, MouseButton::Left, 359},
      {10, kDownHalf, MouseButton::Right, 0},
      {9, kDownHalf, MouseButton::Right, 359},
      {349, kUpHalf, MouseButton::Right, 359},
      {350, kUpHalf, MouseButton::Right, 0},
      {120, kUpHalf, MouseButton::Right, 130},
      // Settings outside 0..359 are taken as the same direction first.
      {365, kUpHalf, MouseButton::Left, 6},
      {-90, kDownHalf, MouseButton::Right, 260},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.selected_deg << " at x " << c.x);
    Set(855, c.selected_deg);
    Click("dg", c.x, kKnobY, c.button);
    EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{66042, c.sent}}));
    // The bench applies the event: the new setting is read by the next click.
    EXPECT_EQ(engine().Variables().Number(855), c.sent);
  }
}

TEST_F(DirectGyroTest, KnobHalvesCarryTheirCursorsAndTheGaugeItsHelp) {
  EXPECT_EQ(Move("dg", 16, 268).hit.cursor, CURSOR_DECREASE);
  EXPECT_EQ(Move("dg", 48, 268).hit.cursor, CURSOR_INCREASE);
  EXPECT_EQ(Move("dg", 16, 268).hit.help, 43827);
  EXPECT_EQ(Move("dg", 150, 150).hit.help, 12808);  // the tooltip entry shows first
  EXPECT_EQ(Move("dg", 150, 150).hit.cursor, CURSOR_NONE);
}

TEST_F(DirectGyroTest, HoldingTheKnobRepeatsItsStep) {
  Set(855, 100);
  const host::MouseResult held = Hold("dg", 48, 268, 350);
  ASSERT_GT(held.actions, 1);
  EXPECT_EQ(engine().Variables().Number(855), 100 + held.actions);
}

}  // namespace

// Needle directions from calibration tables: dial angles never fall along a
// table, a value takes the first segment that encloses it, values outside
// extrapolate along the nearer end segment, repeated points hold the needle.
#include "host/calibration.h"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "tests/fixtures/test_module/test_module.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace test_module;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Dial {
  const char* name;
  PixelPoint pivot;
  std::vector<CalibrationPoint> table;
};

// The examples worked through for the real instruments, and the odd tables.
const Dial kLpRpm = {"Engine_LP_RPM main needle",
                     {151, 152},
                     {{150, 37, 0, 0}, {35, 152, 100, 0}, {35, 125, 105, 0}, {35, 125, 110, 0}}};
const Dial kClock = {"Clock hand", {153, 150}, {{153, 130, 0, 0}, {153, 170, 30, 0}}};
const Dial kFalling = {
    "falling, as Angle_Of_Attack",
    {100, 100},
    {{100, 20, 0.18, 0}, {180, 100, 0.12, 0}, {100, 180, 0, 0}, {20, 100, -0.1, 0}}};
// 239 degrees, then 0.7 degrees: through straight up, as Cabin_Altitude.
const Dial kThroughUp = {
    "through straight up, as Cabin_Altitude", {100, 100}, {{14, 152, 0, 0}, {101, 0, 10, 0}}};
const Dial kClamped = {
    "repeated end points, as Fuel_Flow",
    {100, 100},
    {{100, 20, -1, 0}, {100, 20, 0, 0}, {180, 100, 18000, 0}, {180, 100, 20000, 0}}};

struct DirectionCase {
  const Dial* dial;
  double value;
  double expected_deg;
};

const DirectionCase kDirectionCases[] = {
    {&kLpRpm, 0, 359.502},  // points (almost) straight up
    {&kLpRpm, 100, 630.0},  // left, after 270.5 degrees clockwise
    {&kLpRpm, 105, 643.103},
    {&kLpRpm, 110, 643.103},  // the repeated last point stops it
    {&kLpRpm, 150, 643.103},
    {&kClock, 15, 90},
    {&kClock, 45, 270},  // past the last entry: half a turn per 30, on and on
    {&kClock, 90, 540},
    {&kClock, -15, -90},
    {&kFalling, 0.18, 0},
    {&kFalling, 0.15, 45},  // falling values turn clockwise
    {&kFalling, 0.06, 135},
    {&kFalling, -0.05, 225},
    {&kFalling, -0.2, 360},  // beyond the last entry along the last segment
    {&kFalling, 0.24, -90},  // before the first along the first
    {&kThroughUp, 0, 238.841},
    {&kThroughUp, 10, 360.573},  // keeps sweeping clockwise instead of jumping back
    {&kThroughUp, 5, 299.707},
    {&kClamped, -5, 0},
    {&kClamped, -1, 0},
    {&kClamped, 9000, 45},
    {&kClamped, 25000, 90},
    {&kClamped, kInf, 90},
    {&kClamped, -kInf, 0},
    {&kClamped, -1e300, 0},  // huge values too take the end on their side
    {&kClamped, 1e300, 90},
};

TEST(Calibration, DirectionsFollowTheTable) {
  for (const DirectionCase& c : kDirectionCases) {
    SCOPED_TRACE(std::string(c.dial->name) + " at " + std::to_string(c.value));
    const auto angles = host::DialAngles(c.dial->table, c.dial->pivot);
    EXPECT_NEAR(host::NeedleDirectionDeg(c.dial->table, angles, c.value), c.expected_deg, 0.001);
  }
}

TEST(Calibration, DialAnglesNeverFallAndRepeatedPointsAddNothing) {
  for (const Dial* dial : {&kLpRpm, &kClock, &kFalling, &kThroughUp, &kClamped}) {
    SCOPED_TRACE(dial->name);
    const auto angles = host::DialAngles(dial->table, dial->pivot);
    for (size_t i = 1; i < angles.size(); ++i) {
      EXPECT_GE(angles[i], angles[i - 1]);
      EXPECT_LT(angles[i] - angles[i - 1], 360);
      const bool repeated =
          dial->table[i].x == dial->table[i - 1].x && dial->table[i].y == dial->table[i - 1].y;
      if (repeated) {
        EXPECT_EQ(angles[i], angles[i - 1]);
      }
    }
  }
}

TEST(Calibration, InfiniteValuesRunOffTheEndOnTheirSide) {
  // Falling table: -inf lies beyond the last entry, +inf before the first.
  const auto angles = host::DialAngles(kFalling.table, kFalling.pivot);
  EXPECT_EQ(host::NeedleDirectionDeg(kFalling.table, angles, -kInf), kInf);
  EXPECT_EQ(host::NeedleDirectionDeg(kFalling.table, angles, kInf), -kInf);
}

TEST(Calibration, NotANumberGivesNotANumber) {
  const auto angles = host::DialAngles(kClock.table, kClock.pivot);
  EXPECT_TRUE(std::isnan(host::NeedleDirectionDeg(kClock.table, angles, std::nan(""))));
}

class NeedleTest : public kestrovan::testing::EngineFixture {};

struct NeedleCase {
  int32_t token;
  double value;
  size_t element;
  double angle_deg;  // what the view says
};

TEST_F(NeedleTest, TheUpdateCycleTurnsNeedlesByTheirTables) {
  const NeedleCase cases[] = {
      {kFallingToken, 0.15, 1, 45}, {kFallingToken, -0.2, 1, 360}, {kWrapToken, 25, 2, 382.5},
      {kWrapToken, 40, 2, 450},     {kClampedToken, 1e9, 3, 90},   {kClampedToken, -1e9, 3, 0},
      {kOpenToken, 75, 4, 450},     {kDegreesToken, 30, 5, 30},    {kDegreesToken, -400, 5, -400},
  };
  LoadTestModule();
  Place("dial", "Calibration_Board");
  for (const NeedleCase& c : cases) {
    SCOPED_TRACE("element " + std::to_string(c.element) + " at " + std::to_string(c.value));
    Set(c.token, c.value);
    Cycle();
    const host::ElementView& needle = Shown("dial", c.element);
    EXPECT_EQ(needle.value, c.value);
    EXPECT_NEAR(needle.needle_angle_deg, c.angle_deg, 1e-9);
    // Pointers with a table are drawn pointing right, those without pointing up.
    const double rotation = c.element == 5 ? c.angle_deg : c.angle_deg - 90;
    EXPECT_NEAR(needle.needle_rotation_deg, rotation, 1e-9);
  }
}

// As the simulator does, the bench fills each table's angle fields at load,
// before any placement, so module code can read them back.
TEST_F(NeedleTest, TheHostFillsEveryTablesAnglesAtLoad) {
  host::Engine& engine = LoadTestModule();
  const GaugeHeader* board = engine.Module().FindGauge("Calibration_Board");
  ASSERT_NE(board, nullptr);
  const Element* element = board->elements[0];
  int needles = 0;
  for (; element != nullptr; element = element->children ? element->children[0] : nullptr) {
    if (element->kind != ElementKind::Needle) continue;
    const auto& needle = KindOf<NeedleElement>(element);
    if (needle.table == nullptr) continue;
    ++needles;
    const std::span<const CalibrationPoint> table(needle.table,
                                                  static_cast<size_t>(needle.table_entries));
    const std::vector<double> expected = host::DialAngles(table, needle.header.position);
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].angle, expected[i]);
  }
  EXPECT_EQ(needles, 4);
}

TEST(DialAngleTables, EachTableIsFilledOnceByTheFirstNeedleThatNamesIt) {
  CalibrationPoint table[] = {{100, 20, 0, 0}, {180, 100, 10, 0}};
  NeedleElement first = {.header = {.kind = ElementKind::Needle, .position = {100, 100}},
                         .table = table,
                         .table_entries = 2};
  NeedleElement second = first;
  second.header.position = {180, 20};  // another pivot: the table keeps the first's angles
  host::DialAngleTables tables;
  tables.Fill(first);
  EXPECT_DOUBLE_EQ(table[0].angle, 0);
  EXPECT_DOUBLE_EQ(table[1].angle, 90);
  tables.Fill(second);
  EXPECT_DOUBLE_EQ(table[1].angle, 90);
  EXPECT_NEAR(host::NeedleDirectionDeg(table, 5), 45, 1e-9);

  CalibrationPoint lone[] = {{1, 1, 0, 0}};  // too short to use: left alone
  NeedleElement broken = {
      .header = {.kind = ElementKind::Needle}, .table = lone, .table_entries = 1};
  tables.Fill(broken);
  EXPECT_EQ(lone[0].angle, 0);
}

}  // namespace

// Host values can be anything. With every variable the flight instruments
// read set to NaN, an infinity, a huge number or a garbage flag word, every
// callback must still return something the elements can show: drums within
// their counter, icons 0 or none, the bars, strips and cursor within their
// travel, the disc within its marks, knob settings within 0 to 359. Values
// that a callback passes on (the pitch, selected heading minus heading, the
// cabin altitude) follow the host's value as an axis without a callback does.
// (The sanitizer build runs this too, catching undefined conversions.)
#include <cmath>
#include <limits>

#include "tests/gauges/flight/flight_fixture.h"

namespace {

using flight_testing::FlightTest;

constexpr const char* kFlightGauges[] = {
    "IFIS_Attitude",
    "Standby_Attitude",
    "Standby_Direct_Gyro",
    "Airspeed",
    "Standby_Airspeed",
    "Linear_Airspeed",
    "Altimeter",
    "Standby_Altimeter",
    "Vertical_Speed",
    "Angle_Of_Attack",
    "Cabin_Altitude",
    "Accelerometer",
    "Ball",
    "Clock",
    "Whiskey_Compass",
};

constexpr int32_t kTokens[] = {78, 80, 84, 855, 612, 792, 793, 794, 276, 279, 61, 64,
                               65, 74, 75, 275, 335, 789, 868, 351, 69,  557, 83};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class OddHostValuesTest : public FlightTest, public testing::WithParamInterface<double> {};

TEST_P(OddHostValuesTest, EveryCallbackReturnsSomethingShowable) {
  for (const char* gauge : kFlightGauges) Place(gauge, gauge);
  for (int32_t token : kTokens) engine().Variables().SetNumber(token, GetParam());
  engine().Variables().SetInteger(276, INT32_MIN);
  engine().Variables().SetInteger(335, 2);
  Cycle(2);
  Click("Standby_Direct_Gyro", 16, 268, host::MouseButton::Right);
  Click("Standby_Direct_Gyro", 48, 268);
  Click("Accelerometer", 27, 235);
  Click("Linear_Airspeed", 100, 50);
  Cycle(2);

  // Drums: a position within [0, modulus).
  for (size_t drum = 1; drum <= 8; ++drum) {
    const host::ElementView& view = Shown("Altimeter", drum);
    const double modulus = KindOf<MovingImageElement>(view.element).y_min;
    EXPECT_GE(view.y, 0) << drum;
    EXPECT_LT(view.y, modulus) << drum;
  }
  // Icons: shown or none, never another picture.
  for (const auto& [gauge, index] : {std::pair{"Altimeter", 9},
                                     {"Altimeter", 10},
                                     {"IFIS_Attitude", 5},
                                     {"Standby_Attitude", 4}}) {
    const host::ElementView& view = Shown(gauge, index);
    EXPECT_TRUE(view.value == 0 || view.value == -1) << gauge << " " << index;
  }
  // Bars, strips and cursor: finite values within their element's travel.
  const host::ElementView& bar = Shown("Linear_Airspeed", 2);
  EXPECT_GE(bar.x, -354);
  EXPECT_LE(bar.x, -6);
  EXPECT_TRUE(std::isfinite(Shown("Linear_Airspeed", 1).x));
  EXPECT_GE(Shown("Linear_Airspeed", 4).x, 0);
  EXPECT_LE(Shown("Linear_Airspeed", 4).x, 70);
  const host::ElementView& bars = Shown("IFIS_Attitude", 4);
  EXPECT_TRUE(std::isfinite(bars.x) && std::isfinite(bars.y));
  EXPECT_LE(std::fabs(bars.x), 90 / (158.0 / 180.0) + 1e-9);
  EXPECT_LE(std::fabs(bars.y), 90 / (158.0 / 180.0) + 1e-9);
  // Computed turns: the disc within its marks.
  const double disc = Shown("Standby_Altimeter", 1).turn;
  EXPECT_GE(disc, -50);
  EXPECT_LE(disc, 85);
  // The knob sent whole degrees within 0..359.
  for (const host::KeyEvent& event : TakeEvents()) {
    if (event.event == 66042) {
      EXPECT_LE(event.value, 359u);
    }
  }
  // A reset on an unreadable acceleration does not wedge the holds.
  engine().Variables().SetNumber(351, 624);
  Click("Accelerometer", 27, 235);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("Accelerometer", 2).value, 624);
  EXPECT_DOUBLE_EQ(Shown("Accelerometer", 3).value, 624);
}

INSTANTIATE_TEST_SUITE_P(Values, OddHostValuesTest,
                         testing::Values(kNaN, kInf, -kInf, 1e300, -1e300, 4.9e-324, 1e19,
                                         -2147483649.0));

}  // namespace

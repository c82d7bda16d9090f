// What the pilot holds: the flight's keys and a feed's lines pass a held
// variable by, a control's changes are taken as held, and a released
// variable follows the flight again from its next key.
#include "host/flights/held_variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/flights/flight_player.h"
#include "host/flights/timeline.h"
#include "tests/support/engine_fixture.h"

namespace {

using host::VariableTable;
using host::flights::HeldVariables;

constexpr int32_t kAirspeed = 61;
constexpr int32_t kAltitude = 74;
constexpr int32_t kNoseGear = 332;  // nose gear extension

TEST(HeldVariables, AFeedLineSetsOnlyWhatIsNotHeld) {
  VariableTable variables;
  HeldVariables held;
  variables.Set(kAirspeed, 300);
  held.Hold(kAirspeed);
  held.ApplyUnlessHeld(variables, {{kAirspeed, 136.2}, {kAltitude, 1200}});
  EXPECT_DOUBLE_EQ(variables.Number(kAirspeed), 300);
  EXPECT_DOUBLE_EQ(variables.Number(kAltitude), 1200);

  EXPECT_TRUE(held.Release(kAirspeed));
  EXPECT_FALSE(held.Release(kAirspeed)) << "held once, released once";
  held.ApplyUnlessHeld(variables, {{kAirspeed, 136.2}});
  EXPECT_DOUBLE_EQ(variables.Number(kAirspeed), 136.2);
}

TEST(HeldVariables, AControlHoldsWhatItChangedOrSetMovingAndNothingElse) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    void (*act)(VariableTable&);
    bool airspeed_held;
    bool gear_held;
  } cases[] = {
      {"a value changed", [](VariableTable& v) { v.Set(kAirspeed, 250); }, true, false},
      {"the same value stored again", [](VariableTable& v) { v.Set(kAirspeed, 140); }, false,
       false},
      {"a motion started", [](VariableTable& v) { v.MoveTowards(kNoseGear, 1, 0.5); }, false, true},
      {"nothing", [](VariableTable&) {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VariableTable variables;
    variables.Set(kAirspeed, 140);
    variables.Set(kAltitude, nan);  // NaN before and after is no change
    HeldVariables held;
    held.HoldWhatChanges(variables, [&] { c.act(variables); });
    EXPECT_EQ(held.Held(kAirspeed), c.airspeed_held);
    EXPECT_EQ(held.Held(kNoseGear), c.gear_held);
    EXPECT_FALSE(held.Held(kAltitude));
  }
}

class HeldFlightTest : public kestrovan::testing::EngineFixture {};

// Linear keys set the airspeed every cycle, step keys the altitude at its
// keys only; held from cycle 2 to 6, neither is touched, and after the
// release the linear track takes over at once and the step track at its
// next key.
TEST_F(HeldFlightTest, TheFlightSkipsTheKeysOfAHeldVariableUntilItIsReleased) {
  LoadRealModule();
  const host::flights::Timeline timeline = host::flights::ParseTimeline(
      R"({"cycles":12,"variables":[
        {"var":"61","keys":[[0,100],[10,200]]},
        {"var":"74","keys":[[0,1000],[4,2000],[9,3000]],"interpolate":"step"}]})",
      "t.flight.json");
  HeldVariables held;
  host::flights::FlightPlayer player(engine(), timeline);
  player.GiveWayTo(&held);
  const struct {
    int cycle;
    double airspeed;
    double altitude;
  } cases[] = {
      {0, 100, 1000}, {1, 110, 1000}, {2, 300, 500}, {4, 300, 500},
      {6, 300, 500},  {7, 170, 500},  {8, 180, 500}, {9, 190, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("cycle " + std::to_string(c.cycle));
    if (c.cycle == 2) {
      Set(kAirspeed, 300);
      Set(kAltitude, 500);
      held.Hold(kAirspeed);
      held.Hold(kAltitude);
    }
    if (c.cycle == 7) held.ReleaseAll();
    player.RunThrough(c.cycle);
    EXPECT_DOUBLE_EQ(engine().Variables().Number(kAirspeed), c.airspeed);
    EXPECT_DOUBLE_EQ(engine().Variables().Number(kAltitude), c.altitude);
  }
}

}  // namespace

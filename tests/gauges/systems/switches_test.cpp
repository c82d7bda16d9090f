// The airbrake, battery and lighting switches: the lever tilt's
// down-counters (one set per airbrake switch), the OUT half's two steps, the
// IN half, the generator and battery toggles sent by the host, and the
// landing lamp switch's click before its event.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/gauges/systems/airframe_fixture.h"

namespace {

using host::KeyEvent;
using kestrovan::testing::AirframeTest;
using Events = std::vector<KeyEvent>;

constexpr int kCentred = 0, kLeansIn = 1, kLeansOut = 2;

// Where the IN and OUT halves of each airbrake switch are.
struct AirbrakeSwitch {
  const char* gauge;
  int32_t in_x, in_y, out_x, out_y;
};
constexpr AirbrakeSwitch kAirbrakeSwitches[] = {
    {"Airbrake_Switch", 30, 30, 30, 90},
    {"Battery_Airbrake_Switch", 150, 40, 150, 110},
};

using SwitchTest = AirframeTest;

TEST_F(SwitchTest, LeverLeansForNineUpdatesAfterTheAirbrakeLastMoved) {
  for (const AirbrakeSwitch& s : kAirbrakeSwitches) {
    SCOPED_TRACE(s.gauge);
    LoadCockpit();  // fresh module state
    Place("switch", s.gauge);
    Cycle();
    EXPECT_EQ(Icon("switch", 1), kCentred);
    // Rising every update: leaning OUT all along.
    for (double position : {1000.0, 2000.0, 3000.0}) {
      Set(325, position);
      Cycle();
      EXPECT_EQ(Icon("switch", 1), kLeansOut) << position;
    }
    // Still: eight more updates leaning, centred at the ninth.
    for (int update = 1; update <= 8; ++update) {
      Cycle();
      EXPECT_EQ(Icon("switch", 1), kLeansOut) << update;
    }
    Cycle();
    EXPECT_EQ(Icon("switch", 1), kCentred);
    // Falling leans IN, and a reversal takes over at once.
    Set(325, 2000);
    Cycle();
    EXPECT_EQ(Icon("switch", 1), kLeansIn);
    Set(325, 2500);
    Cycle();
    EXPECT_EQ(Icon("switch", 1), kLeansOut);
    Cycle(8);
    EXPECT_EQ(Icon("switch", 1), kLeansOut);
    Cycle();
    EXPECT_EQ(Icon("switch", 1), kCentred);
  }
}

TEST_F(SwitchTest, EachAirbrakeSwitchKeepsItsOwnCounters) {
  Place("lever", "Airbrake_Switch");
  Set(325, 5000);
  Cycle(20);
  EXPECT_EQ(Icon("lever", 1), kCentred);
  // The standby switch has not seen the airbrake yet: from its own 0 the
  // position has risen.
  Place("standby", "Battery_Airbrake_Switch");
  Cycle();
  EXPECT_EQ(Icon("standby", 1), kLeansOut);
  EXPECT_EQ(Icon("lever", 1), kCentred);
  // Two placements of one gauge share its counters: the second sees no
  // change of its own (the first already took it) and leans all the same.
  Place("lever2", "Airbrake_Switch");
  Set(325, 0);
  Cycle();
  EXPECT_EQ(Icon("lever", 1), kLeansIn);
  EXPECT_EQ(Icon("lever2", 1), kLeansIn);
}

TEST_F(SwitchTest, OutHalfExtendsInTwoStepsAndInHalfAlwaysRetracts) {
  const struct {
    double airbrake;  // token 326
    Events out;
  } cases[] = {
      {0, {{65786, 8192}}},
      {100, {{65786, 8192}}},
      {101, {}},
      {5000, {}},
      {8000, {}},
      {8001, {{66064, 0}}},
      {8192, {{66064, 0}}},
      {8599, {{66064, 0}}},
      {8600, {}},
      {16383, {}},
      {-3, {{65786, 8192}}},
      {std::nan(""), {}},
  };
  for (const AirbrakeSwitch& s : kAirbrakeSwitches) {
    SCOPED_TRACE(s.gauge);
    const std::string id = s.gauge;
    Place(id, s.gauge);
    EXPECT_EQ(Move(id, s.in_x, s.in_y).hit.cursor, CURSOR_DECREASE);
    EXPECT_EQ(Move(id, s.out_x, s.out_y).hit.cursor, CURSOR_INCREASE);
    for (const auto& c : cases) {
      Set(326, c.airbrake);
      Click(id, s.out_x, s.out_y);
      EXPECT_EQ(TakeEvents(), c.out) << "OUT at " << c.airbrake;
      Click(id, s.in_x, s.in_y);
      EXPECT_EQ(TakeEvents(), (Events{{66065, 0}})) << "IN at " << c.airbrake;
    }
    // Both halves repeat while held (here without cycles between).
    Set(326, 0);
    EXPECT_EQ(Hold(id, s.in_x, s.in_y, 300).actions, 4);
    EXPECT_EQ(TakeEvents(), (Events(4, KeyEvent{66065, 0})));
    EXPECT_EQ(Hold(id, s.out_x, s.out_y, 100).actions, 2);
    EXPECT_EQ(TakeEvents(), (Events(2, KeyEvent{65786, 8192})));
    EXPECT_EQ(Click(id, s.out_x, s.out_y, host::MouseButton::Right).actions, 0);
  }
  EXPECT_TRUE(TakeClicks().empty()) << "the airbrake switches make no sound";
}

TEST_F(SwitchTest, GeneratorAndBatteryTogglesFollowTheirTokens) {
  Place("panel", "Battery_Airbrake_Switch");
  // Chain: panel, standby toggle, battery (364), starboard (575), port (565).
  const struct {
    int32_t x, y;
    uint32_t event;
    int32_t help;
    size_t icon;
    int32_t token;
  } cases[] = {{30, 220, 66363, 43903, 4, 565},
               {95, 220, 66364, 43903, 3, 575},
               {175, 220, 66241, 43795, 2, 364}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    const host::MouseResult over = Move("panel", c.x, c.y);
    EXPECT_EQ(over.hit.cursor, CURSOR_HAND);
    EXPECT_EQ(over.hit.help, c.help);
    Cycle();
    EXPECT_EQ(Icon("panel", c.icon), 0);
    Click("panel", c.x, c.y);
    EXPECT_EQ(TakeEvents(), (Events{{c.event, 0}}));
    Cycle();
    EXPECT_EQ(Icon("panel", c.icon), 1) << "the bench switched token " << c.token;
    Set(c.token, 0);
    Cycle();
    EXPECT_EQ(Icon("panel", c.icon), 0);
  }
  EXPECT_EQ(Move("panel", 150, 40).hit.help, 12800) << "the standby switch's tooltip entry";
  EXPECT_TRUE(TakeClicks().empty()) << "the panel holds a click but never plays it";
}

TEST_F(SwitchTest, LandingLampSwitchClicksThenSendsItsEvent) {
  Place("lamps", "Landing_Lights_Switch");
  Cycle();
  EXPECT_EQ(Icon("lamps", 1), 0) << "OFF";
  EXPECT_EQ(Move("lamps", 38, 80).hit.help, 43838);
  Click("lamps", 38, 80);
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"WAVE 10"}));
  EXPECT_EQ(TakeEvents(), (Events{{65751, 0}}));
  Cycle();
  EXPECT_EQ(Icon("lamps", 1), 2) << "LAND";
  Click("lamps", 38, 80);
  Cycle();
  EXPECT_EQ(Icon("lamps", 1), 0);
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"WAVE 10"}));
  for (double on : {0.5, 7.0, 1e300}) {
    Set(14, on);
    Cycle();
    EXPECT_EQ(Icon("lamps", 1), 2) << on;
  }
  for (double off : {0.0, -1.0, std::nan("")}) {
    Set(14, off);
    Cycle();
    EXPECT_EQ(Icon("lamps", 1), 0) << off << ": the TAXI picture is never shown";
  }
  EXPECT_EQ(Click("lamps", 38, 10).actions, 0) << "the plate above the lever is no switch";
}

TEST_F(SwitchTest, ServicesWithoutAGaugeDoNothing) {
  Place("lamps", "Landing_Lights_Switch");
  Place("panel", "Battery_Airbrake_Switch");
  for (const char* id : {"lamps", "panel"}) {
    GaugeHeader* header = engine().Find(id).Header();
    ASSERT_NE(header->service, nullptr);
    header->service(nullptr, SERVICE_UNLOAD, 0);
  }
  Click("lamps", 38, 80);
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"WAVE 10"})) << "the click was kept";
}

}  // namespace

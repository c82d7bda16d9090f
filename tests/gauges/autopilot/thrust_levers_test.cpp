// Thrust_Levers and Shut_Down through the bench: a press and every move with
// the button held set the throttle from the pointer's height, the centre
// strips set both engines, the lever pictures follow the simulator's
// throttles; Shut_Down switches the radios off once, at attach, when the
// simulator asks for it.
#include <limits>
#include <string>
#include <vector>

#include "tests/gauges/autopilot/autopilot_fixture.h"

namespace {

using namespace kestrovan::testing;

// Lever area columns (every lever area runs from y = 2 to 271).
constexpr int32_t kLeftX = 40, kRightX = 180, kLeftStripX = 88, kRightStripX = 130;

class ThrustLeversTest : public AutopilotFixture {};

TEST_F(ThrustLeversTest, APressSetsTheThrottleFromThePointersHeight) {
  const struct {
    int32_t x, y;
    Texts sent;
  } kCases[] = {
      {kLeftX, 2, {"65820=16384"}},   // top of the area: full
      {kLeftX, 136, {"65820=8222"}},  // 134 of 269 down: 16384 x (1 - 134/269)
      {kLeftX, 270, {"65820=60"}},    // last row
      {kRightX, 136, {"65821=8222"}},
      {kLeftStripX, 136, {"65820=8222", "65821=8222"}},  // both, left first
      {kRightStripX, 2, {"65820=16384", "65821=16384"}},
      {kLeftX, 1, {}},  // above the areas
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Click("thr", c.x, c.y);
    EXPECT_EQ(Sent(), c.sent);
  }
  Click("thr", kLeftX, 136, host::MouseButton::Right);  // the levers take the left button only
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(TakeClicks().empty());  // the levers never sound
}

// The host names the action that happened: the press arrives as
// MOUSE_LEFT_CLICK, each move with the button held as MOUSE_LEFT_DRAG alone.
// The lever callbacks take both as the left button, so the throttle follows
// the pointer; a move past the area's edge is held at the edge.
TEST_F(ThrustLeversTest, ADragFollowsThePointerAndStopsAtTheEndsOfTravel) {
  const struct {
    PixelPoint from, to;
    Texts sent;  // the press, then the move
  } kCases[] = {
      {{kLeftX, 270}, {kLeftX, 136}, {"65820=60", "65820=8222"}},
      {{kLeftX, 200}, {kLeftX, -50}, {"65820=4324", "65820=16384"}},  // above the top: full
      {{kLeftX, 200}, {kLeftX, 400}, {"65820=4324", "65820"}},        // below the bottom: idle
      {{kRightX, 136}, {kRightX + 300, 2}, {"65821=8222", "65821=16384"}},
      {{kRightStripX, 136}, {kRightStripX, 271}, {"65820=8222", "65821=8222", "65820", "65821"}},
      {{kQuadrantButton.x, kQuadrantButton.y}, {kLeftX, 50}, {}},  // the button takes no drags
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.from.x << ", " << c.from.y << " -> " << c.to.x << ", " << c.to.y);
    Drag("thr", c.to.x, c.to.y, c.from);
    EXPECT_EQ(Sent(), c.sent);
    Release("thr", c.to.x, c.to.y);
  }
  // A move with the button held and no press seen goes to the lever under it.
  Drag("thr", kRightX, 136);
  EXPECT_EQ(Sent(), (Texts{"65821=8222"}));
}

TEST_F(ThrustLeversTest, LeverPicturesFollowTheSimulatorsThrottles) {
  Drag("thr", kLeftX, 136, PixelPoint{kLeftX, 270});
  Drag("thr", kRightX, 2, PixelPoint{kRightX, 270});
  Cycle();
  EXPECT_NEAR(Shown("thr", kLeftLever).dy, -200 * 8222 / 16384.0, 1e-9);
  EXPECT_DOUBLE_EQ(Shown("thr", kRightLever).dy, -200);
  Set(558, 0);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("thr", kLeftLever).dy, 0);
}

class ShutDownTest : public CockpitFixture {
 protected:
  static constexpr const char* kRadios[] = {"Radio_COM1", "Radio_COM2", "Radio_NAV1", "Radio_NAV2"};
  static constexpr size_t kRadioLamp = 9;
  void SetUp() override {
    LoadCockpit();
    for (const char* radio : kRadios) Place(radio, radio);
  }
  std::vector<bool> LampsLit() {
    Cycle();
    std::vector<bool> lit;
    for (const char* radio : kRadios)
      lit.push_back(Shown(radio, kRadioLamp).icon_index.has_value());
    return lit;
  }
  Texts Sent() {
    Texts texts;
    for (const host::KeyEvent& event : TakeEvents()) texts.push_back(std::to_string(event.event));
    return texts;
  }
};

TEST_F(ShutDownTest, WithoutTheConditionNothingChanges) {
  for (double condition : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    Set(60, condition);
    Place("shut" + std::to_string(condition), "Shut_Down");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(LampsLit(), (std::vector<bool>{true, true, true, true}));
  }
}

TEST_F(ShutDownTest, AtAttachEveryRadioGoesOffOnceAndStaysOffUntilSwitchedOn) {
  const Texts kShutDownEvents = {"65836", "65832", "65833"};
  Set(60, 1);
  Place("shut", "Shut_Down");
  EXPECT_EQ(Sent(), kShutDownEvents);
  EXPECT_EQ(LampsLit(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(TakeClicks().empty());

  Click("Radio_COM1", 30, 85);  // COM1's ON side
  Cycle(5);                     // updates do not shut down again
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LampsLit(), (std::vector<bool>{true, false, false, false}));

  // The host attaches a placement once; a second placement attached while
  // the condition holds sends the events again, whatever was already off.
  engine().Attach("shut");
  EXPECT_TRUE(Sent().empty());
  Place("shut2", "Shut_Down");
  EXPECT_EQ(Sent(), kShutDownEvents);
  EXPECT_EQ(LampsLit(), (std::vector<bool>{false, false, false, false}));

  // Other services do nothing.
  for (int32_t service : {SERVICE_INSTALL, SERVICE_UPDATE, SERVICE_UNLOAD, 99})
    engine().SendService("shut", service, 0);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace

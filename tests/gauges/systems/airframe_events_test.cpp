// The bench's model of the airframe events: the gear travels over a few
// seconds of cycles, leg by leg, and the lamps follow it; the flap lever
// steps a notch a click (or a repeat) and the flaps follow; the airbrake
// goes out in two steps; the hook goes down and back up; the switches flip
// their tokens.
#include <gtest/gtest.h>

#include "host/events/event_model.h"
#include "tests/gauges/systems/airframe_fixture.h"

namespace {

using kestrovan::testing::AirframeTest;

constexpr int kCyclesPerSecond = 18;

double Token(host::Engine& engine, int32_t token) { return engine.Variables().Number(token); }

TEST_F(AirframeTest, GearGoesDownOverSecondsAndTheLampsFollow) {
  Place("down", "Gear_Down_Button");
  Place("up", "Gear_Up_Button");
  Place("warning", "Gear_Light");
  Place("six", "Six_Gear_Lights");
  Set(604, 0.3);  // the lit half of both flashes, and it stays there
  Click("down", 25, 25);
  Cycle();
  EXPECT_GT(Token(engine(), 332), 0);
  EXPECT_LT(Token(engine(), 334), Token(engine(), 332)) << "the nose leg is the quickest";
  Cycle(kCyclesPerSecond);
  EXPECT_EQ(Icon("warning", 1), 1) << "in transit: red";
  EXPECT_EQ(Icon("six", 2), 0) << "nose red";
  // Nose down after 4 s, the right leg after 5.5 s.
  Cycle(3 * kCyclesPerSecond);
  EXPECT_EQ(Token(engine(), 332), 16383);
  EXPECT_LT(Token(engine(), 334), 16383);
  EXPECT_EQ(Icon("six", 1), 0) << "nose green";
  EXPECT_EQ(Icon("warning", 1), 1) << "mains still moving";
  Cycle(2 * kCyclesPerSecond);
  for (int32_t leg : {332, 333, 334, 808}) EXPECT_EQ(Token(engine(), leg), 16383) << leg;
  EXPECT_EQ(Icon("warning", 1), 0) << "down and locked: green";
  for (size_t lamp : {1, 3, 5}) EXPECT_EQ(Icon("six", lamp), 0);
  // And up again.
  Click("up", 40, 30);
  Cycle(6 * kCyclesPerSecond);
  for (int32_t leg : {332, 333, 334, 808}) EXPECT_EQ(Token(engine(), leg), 0) << leg;
  EXPECT_EQ(Icon("warning", 1), -1);
  // A leg set by hand stops its travel.
  Click("down", 25, 25);
  Cycle(kCyclesPerSecond);
  Set(333, 100);
  Cycle(6 * kCyclesPerSecond);
  EXPECT_EQ(Token(engine(), 333), 100);
  EXPECT_EQ(Token(engine(), 334), 16383);
}

TEST_F(AirframeTest, FlapLeverStepsANotchPerClickOrRepeatAndTheFlapsFollow) {
  Place("lever", "Flaps_Lever");
  Place("flaps", "Flaps_Ailerons_Droop_Position");
  Click("lever", 40, 80);  // lower half: down a step
  EXPECT_EQ(Token(engine(), 328), 5461) << "the lever moves at once";
  Cycle();
  EXPECT_EQ(Icon("lever", 1), 1);
  EXPECT_GT(Token(engine(), 329), 0);
  EXPECT_LT(Token(engine(), 329), 5461);
  Cycle(2 * kCyclesPerSecond);
  EXPECT_EQ(Token(engine(), 329), 5461);
  EXPECT_EQ(Token(engine(), 330), 5461) << "the tail flaps go with them";
  // Held, the lower half repeats: one notch per repeat, stopping at 45.
  Hold("lever", 40, 80, 300);
  EXPECT_EQ(Token(engine(), 328), 16383);
  Cycle();
  EXPECT_EQ(Icon("lever", 1), 3);
  Cycle(6 * kCyclesPerSecond);
  EXPECT_EQ(Token(engine(), 329), 16383);
  Click("lever", 40, 20);  // upper half: up a step
  EXPECT_EQ(Token(engine(), 328), 10922);
  EXPECT_EQ(TakeEvents(),
            (std::vector<host::KeyEvent>{
                {65758, 0}, {65758, 0}, {65758, 0}, {65758, 0}, {65758, 0}, {65759, 0}}));
}

TEST_F(AirframeTest, AirbrakeGoesOutInTwoClicksAndComesBackIn) {
  Place("lever", "Airbrake_Switch");
  Place("lamp", "Speed_Brake_Light");
  Click("lever", 30, 90);  // OUT: to the half step
  Cycle(2 * kCyclesPerSecond);
  for (int32_t token : {325, 326, 327}) EXPECT_EQ(Token(engine(), token), 8192) << token;
  EXPECT_EQ(Icon("lamp", 1), 0) << "amber";
  Click("lever", 30, 90);  // OUT again: full
  Cycle(2 * kCyclesPerSecond);
  EXPECT_EQ(Token(engine(), 326), 16383);
  EXPECT_EQ(Icon("lamp", 1), 1) << "yellow";
  Click("lever", 30, 90);  // full: nothing more
  Click("lever", 30, 30);  // IN
  Cycle();
  EXPECT_EQ(Icon("lever", 1), 1) << "leaning IN while it retracts";
  Cycle(2 * kCyclesPerSecond);
  EXPECT_EQ(Token(engine(), 327), 0);
  EXPECT_EQ(Icon("lamp", 1), -1);
  EXPECT_EQ(TakeEvents(), (std::vector<host::KeyEvent>{{65786, 8192}, {66064, 0}, {66065, 0}}));
}

TEST_F(AirframeTest, HookGoesDownAndUpOnTheOneEvent) {
  Place("lever", "Arrestor_Hook_Lever");
  Place("lamp", "Arrestor_Hook_Light");
  Click("lever", 30, 90);
  Cycle(kCyclesPerSecond);
  EXPECT_EQ(Icon("lever", 1), 1) << "handle down on the way";
  EXPECT_EQ(Icon("lamp", 1), -1) << "not fully down yet";
  Cycle(2 * kCyclesPerSecond);
  EXPECT_EQ(Token(engine(), 869), 1);
  EXPECT_EQ(Icon("lamp", 1), 0);
  // Clicked while going down, it turns back up.
  Click("lever", 30, 20);
  Cycle(kCyclesPerSecond / 2);
  Click("lever", 30, 20);
  Cycle(3 * kCyclesPerSecond);
  EXPECT_EQ(Token(engine(), 869), 1);
  Click("lever", 30, 20);
  Cycle(3 * kCyclesPerSecond);
  EXPECT_EQ(Token(engine(), 869), 0);
  EXPECT_EQ(Icon("lever", 1), 0);
}

TEST(AirframeEvents, SwitchEventsFlipTheirTokens) {
  for (const auto& [event, token] :
       {std::pair{65751u, 14}, {66241u, 364}, {66363u, 565}, {66364u, 575}}) {
    host::VariableTable variables;
    EXPECT_TRUE(host::ApplyKeyEvent(variables, event, 0)) << event;
    EXPECT_EQ(variables.Number(token), 1) << event;
    host::ApplyKeyEvent(variables, event, 0);
    EXPECT_EQ(variables.Number(token), 0) << event;
  }
  // The view, ATC, kneeboard and map events are recorded only.
  host::VariableTable variables;
  for (uint32_t event : {65564u, 65734u, 65735u, 65875u, 65876u, 66432u}) {
    ASSERT_NE(host::FindKeyEvent(event), nullptr) << event;
    EXPECT_FALSE(host::ApplyKeyEvent(variables, event, 0)) << event;
  }
}

}  // namespace

// The bench's model of the autopilot and throttle events: what the
// simulator would do with each, so that the panel answers.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/events/event_model.h"

namespace {

// All rows share one variable table, so each starts from what the row before left. That is how the
// two 65580 rows show a flip: the same event takes token 103 to 1, then back to 0.
TEST(AutopilotEvents, HoldsSwitchOnAndOffAndTheMasterAndCommandBarsFlip) {
  const struct {
    uint32_t event;
    int32_t token;
    double after;
  } kCases[] = {
      {65580, 103, 1}, {65580, 103, 0}, {66103, 108, 1}, {66104, 108, 0}, {66106, 106, 1},
      {66107, 106, 0}, {66109, 117, 1}, {66110, 117, 0}, {66288, 792, 1}, {66288, 792, 0},
  };
  host::VariableTable variables;
  for (const auto& c : kCases) {
    EXPECT_TRUE(host::ApplyKeyEvent(variables, c.event, 0)) << c.event;
    EXPECT_DOUBLE_EQ(variables.Number(c.token), c.after) << c.event;
  }
}

// The value travels as uint32_t, so -200 is sent as 4294967096 and must be read back as signed.
// The trims add up on the stored target: 12300 + 100 = 12400, then two steps of 100 down give
// 12200.
TEST(AutopilotEvents, HeightTargetIsSetAndTrimmedBySignedFeet) {
  host::VariableTable variables;
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 66124, 12300));
  EXPECT_DOUBLE_EQ(variables.Number(109), 12300);
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 65892, 100));
  EXPECT_DOUBLE_EQ(variables.Number(109), 12400);
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 65893, 100));
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 65893, 100));
  EXPECT_DOUBLE_EQ(variables.Number(109), 12200);
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 66124, static_cast<uint32_t>(-200)));
  EXPECT_DOUBLE_EQ(variables.Number(109), -200);
}

// The value is divided by 16384, so 4096 gives 0.25. 20000 would give about 1.22 and is held at 1.
TEST(AutopilotEvents, ThrottleSetsTakeSixteenThousandthsOfFullTravel) {
  const struct {
    uint32_t event, value;
    int32_t token;
    double throttle;
  } kCases[] = {
      {65820, 16384, 558, 1},   {65820, 8192, 558, 0.5}, {65820, 0, 558, 0},
      {65821, 4096, 568, 0.25}, {65821, 20000, 568, 1},  // beyond full: held at full
  };
  host::VariableTable variables;
  for (const auto& c : kCases) {
    EXPECT_TRUE(host::ApplyKeyEvent(variables, c.event, c.value));
    EXPECT_DOUBLE_EQ(variables.Number(c.token), c.throttle) << c.event << " " << c.value;
  }
}

// The lookup proves that the model knows the event, so the false that follows means known but not
// applied, not an unknown number.
TEST(AutopilotEvents, ModeAndShutDownEventsAreRecordedOnly) {
  host::VariableTable variables;
  for (uint32_t event : {65817u, 66356u, 65833u, 65836u}) {
    ASSERT_NE(host::FindKeyEvent(event), nullptr) << event;
    EXPECT_FALSE(host::ApplyKeyEvent(variables, event, 0)) << event;
  }
}

}  // namespace

// The bench's model of the navigation display's events.
#include <gtest/gtest.h>

#include "host/events/event_model.h"

namespace {

TEST(NavDisplayEvents, HeadingBugAndCourseTakeTheValueSent) {
  host::VariableTable variables;
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 66042, 359));
  EXPECT_DOUBLE_EQ(variables.Number(855), 359);
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 65716, 42));
  EXPECT_DOUBLE_EQ(variables.Number(45), 42);
  // The one course event has to move both tokens, because the display's course knob steps down
  // from 854 and up from 45; a token left behind would start the next step from an old course.
  EXPECT_DOUBLE_EQ(variables.Number(854), 42);
}

TEST(NavDisplayEvents, NavGpsToggleFlipsTheSwitchPosition) {
  host::VariableTable variables;
  // Token 848 is not set beforehand, so the leading 1 relies on a fresh table counting as NAV (0).
  const double kPositions[] = {1, 0, 1};
  for (double position : kPositions) {
    EXPECT_TRUE(host::ApplyKeyEvent(variables, 66375, 0));
    EXPECT_DOUBLE_EQ(variables.Number(848), position);
  }
  variables.SetNumber(848, 0.5);  // anything but NAV counts as GPS
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 66375, 0));
  EXPECT_DOUBLE_EQ(variables.Number(848), 0);
}

}  // namespace

// The gauge kit on its own: heading and course knob steps with their wraps,
// the click that takes a step, and the bounded text write.
#include "gauges/common/gauge_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "gauges/common/knob_stepping.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The rows expect a whole current value brought into 0 to 359 before the step is added and wrapped
// again: 400 becomes 40 and one up gives 41, while -5 becomes 355 and one down gives 354.
TEST(KnobStepping, StepsWrapWithinZeroTo359) {
  const struct {
    double current_deg;
    KnobTurn turn;
    int32_t step_deg;
    int32_t expected_deg;
  } cases[] = {
      {0, KnobTurn::Down, 1, 359},
      {1, KnobTurn::Down, 1, 0},
      {359, KnobTurn::Up, 1, 0},
      {358, KnobTurn::Up, 1, 359},
      {5, KnobTurn::Down, 10, 355},
      {10, KnobTurn::Down, 10, 0},
      {349, KnobTurn::Up, 10, 359},
      {350, KnobTurn::Up, 10, 0},
      {355, KnobTurn::Up, 10, 5},
      {180.9, KnobTurn::Up, 1, 181},  // truncated first
      {400, KnobTurn::Up, 1, 41},
      {-5, KnobTurn::Down, 1, 354},  // outside 0..359: same
                                     // direction
      {720, KnobTurn::Down, 10, 350},
      {kNaN, KnobTurn::Up, 1, 1},  // NaN reads as 0
      {kInf, KnobTurn::Up, 1,
       128},  // saturated: 2147483647 is 127 mod 360     {1e300, KnobTurn::Down, 10, 117},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current_deg) + (c.turn == KnobTurn::Up ? " up " : " down ") +
                 std::to_string(c.step_deg));
    const int32_t stepped = SteppedHeading(c.current_deg, c.turn, c.step_deg);
    EXPECT_EQ(stepped, c.expected_deg);
    EXPECT_GE(stepped, 0);
    EXPECT_LE(stepped, 359);
  }
}

// The repeat flag leaves a left click's step at 1 and yields 0 on its own, so 0 means the event
// turns nothing.
TEST(KnobStepping, LeftClickStepsOneRightClickTenOtherwiseNone) {
  EXPECT_EQ(KnobStepForClick(MOUSE_LEFT_CLICK), 1);
  EXPECT_EQ(KnobStepForClick(MOUSE_LEFT_CLICK | MOUSE_REPEAT), 1);
  EXPECT_EQ(KnobStepForClick(MOUSE_RIGHT_CLICK), 10);
  EXPECT_EQ(KnobStepForClick(MOUSE_REPEAT), 0);
  EXPECT_EQ(KnobStepForClick(MOUSE_LEFT_DRAG), 0);
}

TEST(GaugeKit, TextNeverOutgrowsTheStringsCharacterCount) {
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // The count leaves out the terminator: with 3, a write may use buffer[0] to buffer[3], so
  // buffer[4] must keep its fill character.
  StringElement string = {
      .header = {.kind = ElementKind::String}, .text = buffer, .character_count = 3};
  Element* element = &string.header;
  WriteElementText(element, "12345");
  EXPECT_STREQ(buffer, "123");
  EXPECT_EQ(buffer[4], '#') << "nothing written past the terminator";
  // This number needs at least seven characters at one decimal, so the formatting path has to cut
  // its text to three as well.
  FormatElementText(element, "%5.1f", 99999.95);
  EXPECT_EQ(std::strlen(buffer), 3u);
  EXPECT_EQ(TextCapacity(element), 3);

  string.character_count = -1;  // a broken record: left alone
  // Refilled so that even an empty string written to the buffer would show, as its terminator
  // would replace the first character.
  std::memset(buffer, '#', sizeof buffer);
  WriteElementText(element, "x");
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(TextCapacity(element), 0);
  string.text = nullptr;
  string.character_count = 3;
  WriteElementText(element, "x");  // no buffer: nothing to write, no crash
}

// Each helper sets or clears one bit and keeps the others: lighting a hidden element leaves it
// hidden, and showing it leaves it lit. Undoing both brings back exactly kDrawPlain.
TEST(GaugeKit, ShowHideAndLightTouchOnlyTheirOwnFlag) {
  StaticImageElement lamp = {
      .header = {.kind = ElementKind::StaticImage, .image_flags = kDrawPlain}};
  Element* element = &lamp.header;
  Hide(element);
  EXPECT_EQ(element->image_flags, kDrawPlain | DRAW_HIDDEN);
  LightWithPower(element, true);
  EXPECT_EQ(element->image_flags, kDrawPlain | DRAW_HIDDEN | DRAW_LIT);
  ShowElement(element, true);
  LightWithPower(element, false);
  EXPECT_EQ(element->image_flags, kDrawPlain);
}

}  // namespace

// The gauge kit on its own: heading and course knob steps with their wraps,
// the click that takes a step, the bounded text write and the string window
// every text record is made with.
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

// The current value is cut to a whole number, brought into 0..359 and then stepped with a wrap.
// Thus 400 counts as 40 and steps up to 41, and 5 down 10 passes through north to 355. Values too
// large for 32 bits saturate first, so 1e300 down 10 is 127 - 10 = 117.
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
      {kNaN, KnobTurn::Up, 1, 1},    // NaN reads as 0
      {kInf, KnobTurn::Up, 1, 128},  // saturated: 2147483647 is 127 mod 360
      {1e300, KnobTurn::Down, 10, 117},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current_deg) + (c.turn == KnobTurn::Up ? " up " : " down ") +
                 std::to_string(c.step_deg));
    const int32_t stepped = SteppedHeading(c.current_deg, c.turn, c.step_deg);
    EXPECT_EQ(stepped, c.expected_deg);
    // The range is asserted apart from the expected value, since it is a rule for any input,
    // including NaN and infinity.
    EXPECT_GE(stepped, 0);
    EXPECT_LE(stepped, 359);
  }
}

// The repeat flag does not change the step of a left click, and by itself it is no click. A result
// of 0 means that there is nothing to step.
TEST(KnobStepping, LeftClickStepsOneRightClickTenOtherwiseNone) {
  EXPECT_EQ(KnobStepForClick(MOUSE_LEFT_CLICK), 1);
  EXPECT_EQ(KnobStepForClick(MOUSE_LEFT_CLICK | MOUSE_REPEAT), 1);
  EXPECT_EQ(KnobStepForClick(MOUSE_RIGHT_CLICK), 10);
  EXPECT_EQ(KnobStepForClick(MOUSE_REPEAT), 0);
  EXPECT_EQ(KnobStepForClick(MOUSE_LEFT_DRAG), 0);
}

TEST(GaugeKit, TextNeverOutgrowsTheStringsCharacterCount) {
  // The buffer is deliberately larger than the character count, so a write that goes too far lands
  // on a '#' that the test can inspect.
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // The count leaves out the terminator: three characters fill bytes 0 to 2, the terminator takes
  // byte 3, and byte 4 is the first that must stay untouched.
  StringElement string = {
      .header = {.kind = ElementKind::String}, .text = buffer, .character_count = 3};
  Element* element = &string.header;
  WriteElementText(element, "12345");
  EXPECT_STREQ(buffer, "123");
  EXPECT_EQ(buffer[4], '#') << "nothing written past the terminator";
  // The formatted number has at least seven characters, so this path has to cut the text just as
  // the plain write does.
  FormatElementText(element, "%5.1f", 99999.95);
  EXPECT_EQ(std::strlen(buffer), 3u);
  EXPECT_EQ(TextCapacity(element), 3);

  string.character_count = -1;  // a broken record: left alone
  // The earlier writes have replaced the first bytes, so the buffer is filled again. With a
  // negative count not even a terminator may be written.
  std::memset(buffer, '#', sizeof buffer);
  WriteElementText(element, "x");
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(TextCapacity(element), 0);
  string.text = nullptr;
  // The count is valid again, which leaves the null pointer as the sole reason not to write.
  string.character_count = 3;
  WriteElementText(element, "x");  // no buffer: nothing to write, no crash
}

// Hidden and lit are independent bits beside the drawing flags, so each helper must set or clear
// its own bit and keep the rest.
TEST(GaugeKit, ShowHideAndLightTouchOnlyTheirOwnFlag) {
  StaticImageElement lamp = {
      .header = {.kind = ElementKind::StaticImage, .image_flags = kDrawPlain}};
  Element* element = &lamp.header;
  Hide(element);
  EXPECT_EQ(element->image_flags, kDrawPlain | DRAW_HIDDEN);
  // Lighting a hidden element does not bring it back into view.
  LightWithPower(element, true);
  EXPECT_EQ(element->image_flags, kDrawPlain | DRAW_HIDDEN | DRAW_LIT);
  // Clearing the two bits one after the other must give back exactly the flags that the lamp
  // started with.
  ShowElement(element, true);
  LightWithPower(element, false);
  EXPECT_EQ(element->image_flags, kDrawPlain);
}

TEST(GaugeKit, StringWindowsShareTheirFixedFieldsAndBoundTheFaceName) {
  // The constexpr result requires StringWindow to work at compile time, so a change that needs
  // run-time code would stop this test from building.
  constexpr StringElement window = StringWindow({
      .header = {.position = {4, 5}, .image_flags = kDrawPlain},
      .sources = {{.token = token::kHeading}},
      .box = {36, 19},
      .style = {.colour = 0x123456, .highlight = 0x00FFFF, .font = "Arial", .weight = 700},
      .character_count = 3,
  });
  EXPECT_EQ(window.header.kind, ElementKind::String);
  // The picture number, character set and text flags are not passed in above; StringWindow fills
  // them in for each text record.
  EXPECT_EQ(window.header.picture, -1);
  EXPECT_EQ(window.header.position.x, 4);
  EXPECT_EQ(window.sources[0].token, token::kHeading);
  // Source slots that the caller leaves out must be zero.
  EXPECT_EQ(window.sources[1].token, 0);
  EXPECT_EQ(window.box_width, 36);
  EXPECT_EQ(window.box_height, 19);
  EXPECT_EQ(window.text_colour, 0x123456u);
  EXPECT_EQ(window.background_colour, 0u);
  EXPECT_EQ(window.highlight_colour, 0x00FFFFu);
  EXPECT_STREQ(window.font, "Arial");
  EXPECT_EQ(window.font_weight, 700);
  EXPECT_EQ(window.character_set, 1);
  EXPECT_EQ(window.text_flags, 0x25u);
  EXPECT_EQ(window.character_count, 3);

  // A face name longer than the field keeps its first 31 characters.
  constexpr StringElement long_face = StringWindow({
      .style = {.colour = 0, .highlight = 0, .font = "A face name far longer than thirty-one"},
  });
  // The left side reads up to the terminator, so the comparison also proves that the shortened
  // name is terminated within its field.
  EXPECT_EQ(std::string(long_face.font), std::string("A face name far longer than thirty-one", 31));
}

}  // namespace

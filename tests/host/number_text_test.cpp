// The one strict reader of typed numbers (render --set, token keys): what
// it takes, and the exact reason for what it refuses.
#include "host/base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/catalogue/token_catalogue.h"
#include "host/render/variable_assignment.h"

namespace {

TEST(NumberText, TakesDecimalsSpecialValuesAndThirtyTwoBitHexWords) {
  // The hex prefix works in either case and goes up to 0xFFFFFFFF, which is 4294967295, the
  // largest 32-bit value. A decimal point may stand at either end of the digits.
  const struct {
    const char* text;
    double value;
  } kCases[] = {
      {"250", 250},
      {"-1.5", -1.5},
      {"+2", 2},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"2.5E-1", 0.25},
      {"0x1802", 0x1802},
      {"0XFFFFFFFF", 4294967295.0},
      {"inf", INFINITY},
      {"-Infinity", -INFINITY},
      {"1e-400", 0},  // underflow is 0 (or the nearest tiny number), not an error
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const std::optional<double> value = host::ParseNumberText(c.text, &error);
    ASSERT_TRUE(value.has_value()) << error;
    // Allows for a few units of rounding in the last place, and still matches infinities of the
    // same sign.
    EXPECT_DOUBLE_EQ(*value, c.value);
  }
  std::string error;
  // NaN is not equal to itself, so it cannot go in the table. A refusal becomes 0 here, which is
  // not NaN and so fails the test.
  EXPECT_TRUE(std::isnan(host::ParseNumberText("nan", &error).value_or(0)));
}

TEST(NumberText, RefusesWhatItWouldOtherwiseGuess) {
  // After the prefix only hex digits count: signs, spaces and the exponent in 0x1p3 are refused,
  // although strtod would read that last one as 8. A bare 0x gets the general message. 0x100000000
  // is one past the largest word.
  const struct {
    const char* text;
    const char* reason;
  } kCases[] = {
      {"0x-5", "'0x-5' is not a hex number"},
      {"0x 5", "'0x 5' is not a hex number"},
      {"0x", "'0x' is not a number"},
      {"0xFFFFFFFFFFFFFFFFFFFFFF",
       "'0xFFFFFFFFFFFFFFFFFFFFFF' is more than a 32-bit word (0x0 to 0xFFFFFFFF)"},
      {"0x100000000", "'0x100000000' is more than a 32-bit word (0x0 to 0xFFFFFFFF)"},
      {" 250", "' 250' is not a number"},
      {"250 ", "'250 ' is not a number"},
      {"", "'' is not a number"},
      {"1e", "'1e' is not a number"},
      {"--1", "'--1' is not a number"},
      {"1,5", "'1,5' is not a number"},
      {"0x1p3", "'0x1p3' is not a hex number"},
      {"1e400", "'1e400' is out of range"},
      {"nanx", "'nanx' is not a number"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(host::ParseNumberText(c.text, &error).has_value());
    EXPECT_EQ(error, c.reason);
  }
}

TEST(NumberText, WholeNumbersWithinTheirRange) {
  std::string error;
  EXPECT_EQ(host::ParseWholeNumberText("99", 0, 99, &error), 99);
  EXPECT_EQ(host::ParseWholeNumberText("-3", -5, 5, &error), -3);
  // Both limits are included, as 99 shows. A plus sign is refused here, though ParseNumberText
  // takes "+2". The last entry is too big even for 64 bits and must get the same message as 100,
  // not wrap into the range.
  for (const char* bad : {"100", "+1", " 1", "1 ", "1.0", "", "-", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(host::ParseWholeNumberText(bad, 0, 99, &error).has_value());
    EXPECT_EQ(error, "'" + std::string(bad) + "' is not a whole number from 0 to 99");
  }
}

TEST(NumberText, RenderSetAndTokenKeysReadThroughIt) {
  std::string error;
  for (const char* bad : {"61=0x-5", "61=0xFFFFFFFFFFFFFFFFFFFFFF", "61= 250", "61=0x 5"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(host::render::ParseVariableAssignment(bad, &error).has_value());
  }
  // Holds the message from the last entry of the loop, so the order of that list matters. The
  // number reader's reason is kept word for word behind the token it belongs to.
  EXPECT_EQ(error, "the value of 61: '0x 5' is not a hex number");
  const auto bcd = host::render::ParseVariableAssignment("23=0x1802", &error);
  ASSERT_TRUE(bcd.has_value()) << error;
  EXPECT_EQ(bcd->token, 23);
  EXPECT_EQ(bcd->value, 0x1802);
  EXPECT_EQ(host::ParseToken("61", &error), 61);
  // 4294967357 is 2^32 + 61, which would pass for token 61 if it were cut to 32 bits. Zero is
  // refused as well, so the smallest token is above it.
  for (const char* bad : {"0", "-61", "4294967357", " 61", "+61"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(host::ParseToken(bad, &error).has_value());
  }
}

}  // namespace

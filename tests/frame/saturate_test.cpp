/*
 * Checks that doubles become integers by dropping the fraction, stopping at the type's nearest
 * limit when out of range, and giving 0 for NaN.
 */
#include "frame/saturate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(SaturatingCast, OddHostValuesConvertWithoutUndefinedBehaviour) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int32_t expected;
  };
  // 2147483647.9 cuts to INT32_MAX itself; 2147483648.0 is one past it and is clamped.
  const Case cases[] = {
      {std::nan(""), 0},
      {kInf, INT32_MAX},
      {-kInf, INT32_MIN},
      {1e300, INT32_MAX},
      {-1e300, INT32_MIN},
      {2147483647.9, INT32_MAX},
      {2147483648.0, INT32_MAX},
      {-2147483648.5, INT32_MIN},
      {7.8, 7},
      {-7.8, -7},
      {0.0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToInt32(c.value), c.expected) << c.value;
}

TEST(SaturatingCast, UnsignedClampsNegativesToZero) {
  EXPECT_EQ(ToUint32(-1.0), 0u);
  EXPECT_EQ(ToUint32(4294967296.0), UINT32_MAX);
  EXPECT_EQ(ToUint32(std::nan("")), 0u);
  // int64_t ends near 9.22e18, so 1e19 and -1e19 both lie outside.
  EXPECT_EQ(SaturatingCast<int64_t>(1e19), INT64_MAX);
  EXPECT_EQ(SaturatingCast<int64_t>(-1e19), INT64_MIN);
}

/*
 * Rounds a number to text and right-aligns it through the bounded text write.
 */
#include "gauges/autopilot/target_text.h"

#include <cstdio>

#include "gauges/common/gauge_kit.h"

void WriteWholeNumberRight(Element* element, double value) {
  char digits[400];  // the largest double prints 309 digits
  std::snprintf(digits, sizeof digits, "%.0f", value);
  // A value such as -0.4 prints as "-0", so the sign is dropped here.
  if (digits[0] == '-' && digits[1] == '0' && digits[2] == '\0') digits[0] = '0', digits[1] = '\0';
  FormatElementText(element, "%*s", static_cast<int>(TextCapacity(element)), digits);
}

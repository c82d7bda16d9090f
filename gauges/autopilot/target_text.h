// The autopilot windows' numbers: a target printed as a whole number,
// right-aligned in the element's window.
#pragma once

#include "frame/element.h"

// Writes `value` rounded to a whole number ("%.0f") with spaces before it to
// fill the element's character count. A value that rounds up into one more
// digit than its range's padding allows (99.6 in a three-character window)
// loses a space rather than a digit; a rounded zero of either sign reads
// "0". Digits beyond the window are cut by the bounded text write.
void WriteWholeNumberRight(Element* element, double value);

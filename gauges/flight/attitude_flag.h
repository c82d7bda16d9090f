// The OFF flag of both attitude indicators.
#pragma once

#include "frame/element.h"

// 0 (flag in view) while either failure flag 276 or 279 is set, else -1.
double AttitudeFlag(Element* element);

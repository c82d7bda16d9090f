// Failure lists shared by several flight instruments: pairs of failed system
// and what the element does then, ended by system 0.
#pragma once

#include "frame/element.h"

// Sphere or horizon bar and bank pointer of both attitude indicators.
inline constexpr FailureRecord kAttitudeFailures[] = {
    {8, FAILURE_NO_EFFECT, 0}, {2, FAILURE_NO_EFFECT, 0}, {4, FAILURE_NO_EFFECT, 0}, {0, 0, 0}};

// Standby_Airspeed pointer and both Linear_Airspeed strips.
inline constexpr FailureRecord kAirspeedStandbyFailures[] = {
    {6, FAILURE_FREEZE, 0}, {3, FAILURE_ZERO, 0}, {0, 0, 0}};

// Every altitude element of both altimeters and the cabin altitude pointer.
inline constexpr FailureRecord kAltitudeFailures[] = {
    {3, FAILURE_FREEZE, 0}, {7, FAILURE_FREEZE, 0}, {0, 0, 0}};

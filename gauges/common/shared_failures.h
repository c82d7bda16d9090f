// Failure lists that several gauges carry: pairs of failed system and what
// the element does then, ended by system 0. A list used by one gauge stays
// in that gauge's file.
#pragma once

#include "frame/element.h"
#include "frame/named_lists.h"

// Sphere or horizon bar and bank pointer of both attitude indicators; the
// HUD's pitch ladder and bank pointer.
inline constexpr FailureRecord kAttitudeFailures[] = {
    {failure::kAttitudeIndicator, FAILURE_NO_EFFECT},
    {failure::kInstrumentSupply, FAILURE_NO_EFFECT},
    {failure::kAttitudeGyro, FAILURE_NO_EFFECT},
    {}};

// Both Airspeed pointers and the HUD's speed readout.
inline constexpr FailureRecord kAirspeedFailures[] = {
    {failure::kPitot, FAILURE_ZERO}, {failure::kAirData, FAILURE_ZERO}, {}};

// Standby_Airspeed pointer and both Linear_Airspeed strips.
inline constexpr FailureRecord kAirspeedStandbyFailures[] = {
    {failure::kPitot, FAILURE_FREEZE}, {failure::kAirData, FAILURE_ZERO}, {}};

// Every altitude element of both altimeters, the cabin altitude pointer and
// the HUD's altitude readout.
inline constexpr FailureRecord kAltitudeFailures[] = {
    {failure::kAirData, FAILURE_FREEZE}, {failure::kStatic, FAILURE_FREEZE}, {}};

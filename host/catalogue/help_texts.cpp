/*
 * Maps help numbers to short tooltip texts held in one constant table. HelpTexts hands out the
 * whole table for walking or checking, and FindHelpText looks up a single number by binary search.
 * The search relies on the rows staying in ascending order, so a new row must go in its numeric
 * place and not at the end.
 */
#include "host/catalogue/help_texts.h"

#include <algorithm>
#include <iterator>

namespace host {
namespace {

// Sorted by number; a test checks every help number a gauge names is here.
constexpr HelpText kHelpTexts[] = {
    {12290, "Airspeed indicator"},
    {12297, "Radio altimeter"},
    {12299, "Decision height knob (right click: power)"},
    {12312, "Clock"},
    {12369, "Altimeter"},
    {12384, "Autopilot engage"},
    {12434, "Attitude indicator"},
    {12436, "Navigation display"},
    {12441, "Vertical speed indicator"},
    {12513, "Turbine gas temperature, engine 1"},
    {12514, "Turbine gas temperature, engine 2"},
    {12515, "Turbine gas temperature, engine 3"},
    {12516, "Turbine gas temperature, engine 4"},
    {12672, "Transponder"},
    {12705, "Throttle, engine 1"},
    {12706, "Throttle, engine 2"},
    {12707, "Throttle, engine 3"},
    {12708, "Throttle, engine 4"},
    {12800, "Airbrake"},
    {12808, "Heading indicator"},
    {41220, "Angle of attack indicator"},
    {41441, "Mach indicator"},
    {42268, "Accelerometer"},
    {42279, "Accelerometer reset"},
    {42752, "NAV 1 radio"},
    {42753, "COM 1 radio"},
    {42754, "NAV 2 radio"},
    {42755, "COM 2 radio"},
    {42761, "ADF radio"},
    {42762, "Transponder"},
    {43605, "ADF frequency knob"},
    {43606, "ADF frequency"},
    {43607, "ADF tone switch"},
    {43618, "Transponder code"},
    {43778, "Standby airspeed indicator"},
    {43795, "Battery switch"},
    {43798, "Clock"},
    {43809, "Low-pressure spool speed"},
    {43810, "High-pressure spool speed"},
    {43816, "Fuel flow"},
    {43825, "Landing gear lights"},
    {43827, "Heading bug knob"},
    {43828, "Standby heading indicator"},
    {43834, "Altimeter setting knob"},
    {43838, "Landing lights switch"},
    {43853, "NAV/GPS switch"},
    {43860, "Pitch trim indicator"},
    {43869, "Aileron trim indicator"},
    {43895, "Magnetic compass"},
    {43897, "Rudder trim indicator"},
    {43901, "Flaps lever"},
    {43903, "Generator switch"},
    {43910, "Radio stack"},
    {43911, "GPS"},
    {43912, "Throttle quadrant"},
    {43913, "Compass"},
    {43914, "Fuel panel"},
    {43915, "Collective"},
    {43919, "Map"},
    {43923, "Kneeboard"},
    {43924, "Air traffic control"},
};

}  // namespace

// Different numbers may share a text, as 12672 and 42762 both say Transponder, so a text does not
// identify its row.
std::span<const HelpText> HelpTexts() { return kHelpTexts; }

const char* FindHelpText(int32_t help) {
  // Finds the first row whose number is not less than the one asked for; a row out of order could
  // be missed even though it is present.
  const auto* it = std::ranges::lower_bound(kHelpTexts, help, {}, &HelpText::help);
  // The end test must come first, because a number above 43924 leaves nothing to dereference. In a
  // gap the numbers differ: 12600 lands on 12672 and gives null.
  return it != std::end(kHelpTexts) && it->help == help ? it->text : nullptr;
}

}  // namespace host

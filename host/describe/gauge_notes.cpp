/*
 * Keeps constant tables of parameter keys, shared-state notes and subsystem names, and answers
 * lookups over them by exact gauge name. The notes are written by hand and point at the key arrays
 * above them, while the subsystem table is expanded from the roster, so a gauge can have a
 * subsystem and no note. Both lookups scan their table from the top and give null when nothing
 * matches. All the data is compile-time constant with static storage, so the spans and pointers
 * handed out stay valid for the whole run and the calls need no order.
 */
#include "host/describe/gauge_notes.h"

#include <algorithm>
#include <iterator>

namespace host::describe {
namespace {

// Key and meaning are plain text for the reader; nothing here parses a string. A change to how the
// gauge reads its parameters has to be carried into these rows by hand.
constexpr ParameterKey kRegistrationKeys[] = {
    {"t",
     "as the first character: the placard shows the text after it instead of the "
     "host's ATC identifier"},
    {"r", "red of the text colour, 0 to 255 (anything else: 255)"},
    {"g", "green of the text colour, 0 to 255 (anything else: 255)"},
    {"b", "blue of the text colour, 0 to 255 (anything else: 255)"},
    {"f",
     "the font name: all the rest of the string, so it comes last; the other keys are "
     "looked for only before it"},
};

// One array serves all the panel-button rows of kNotes, so an edit here changes the description of
// each of them. As an example of the signs in "p": p3 steps 65734 three times, p-3 steps 65735
// three times, and p0 resets.
constexpr ParameterKey kToggleKeys[] = {
    {"o",
     "o<panel>: a click shows that panel window (event 66507, value the ident); every "
     "\"o\" counts"},
    {"c", "c<panel>: a click hides it (66508); every \"c\" counts"},
    {"t", "t<panel>: a click toggles it (66506); every \"t\" counts"},
    {"p",
     "p<n>: the view: 0 resets it (65875), n > 0 steps 65734 n times, n < 0 steps 65735 "
     "-n times"},
    {"a", "a<panel>: hides that window once, at the placement's first install"},
    {"b", "b<id>: the button's picture, 100 to 180 in tens (read at install)"},
    {"h",
     "h<name>: the gauge's help text, a window name (TOGGLE_GPS_WINDOW ...) or a number "
     "from 40960 (read at install)"},
};

// Attached to Radio_Altimeter_5000 alone; the row of Radio_Altimeter_Lights shares state with that
// gauge but lists no keys.
constexpr ParameterKey kCalloutKeys[] = {
    {"s1", "the height callouts are spoken (without it the knob and the dial work silently)"},
};

// The digits are tried in the order 1, 2, 3, 4, not in the order they stand in the string. So "43"
// is engine 3: neither "1" nor "2" is found, and "3" is tried before "4".
constexpr ParameterKey kEngineKeys[] = {
    {"1", "engine 1 (also without a string)"},
    {"2", "engine 2: the tokens, events and help numbers move to engine 2's"},
    {"3", "engine 3"},
    {"4", "engine 4; the first of \"1\", \"2\", \"3\", \"4\" found decides (\"32\" is engine 2)"},
};

// Shared by the six radio rows, so "its" means whichever gauge the row names. The Shut_Down row
// tells the same story from the clearing side; keep the two in step.
constexpr const char* kRadioPower =
    "its flag in RadioPowerState (the radios' power), read by Navigation_Display and "
    "Head_Up_Display, cleared by Shut_Down";

// A member left out of a row keeps its default: an empty key span or a null `shares`. State shared
// by two gauges is described in both rows, such as HudPower under Head_Up_Display and
// HUD_Mainswitch, so a change to who reads or writes it needs both edited.
constexpr GaugeNote kNotes[] = {
    {.gauge = "Registration",
     .parameters = kRegistrationKeys,
     .shares = "the ATC identifier the host last returned, shown by every placement"},
    {.gauge = "Shut_Down", .shares = "clears every flag of RadioPowerState (the radios' power)"},
    {.gauge = "Compass_Toggle", .parameters = kToggleKeys},
    {.gauge = "Close_Subpanel", .parameters = kToggleKeys},
    {.gauge = "GPS_Toggle", .parameters = kToggleKeys},
    {.gauge = "IFR_Panel_Toggle", .parameters = kToggleKeys},
    {.gauge = "VFR_Panel_Toggle", .parameters = kToggleKeys},
    {.gauge = "Landing_View_Toggle", .parameters = kToggleKeys},
    {.gauge = "Radios_Toggle", .parameters = kToggleKeys},
    {.gauge = "Throttle_Toggle", .parameters = kToggleKeys},
    {.gauge = "Invisible_Toggle", .parameters = kToggleKeys},
    {.gauge = "Radio_ADF", .shares = kRadioPower},
    {.gauge = "Radio_COM1", .shares = kRadioPower},
    {.gauge = "Radio_COM2", .shares = kRadioPower},
    {.gauge = "Radio_NAV1", .shares = kRadioPower},
    {.gauge = "Radio_NAV2", .shares = kRadioPower},
    {.gauge = "Radio_XPDR", .shares = kRadioPower},
    {.gauge = "Autopilot_Selector",
     .shares = "AutopilotSelectorPosition (its own), read by Autopilot_Heading and "
               "Autopilot_Light_Switch"},
    {.gauge = "Autopilot_Heading",
     .shares = "reads AutopilotSelectorPosition (Autopilot_Selector's)"},
    {.gauge = "Autopilot_Light_Switch",
     .shares = "reads AutopilotSelectorPosition, and a disconnect resets it"},
    {.gauge = "Linear_Airspeed",
     .shares = "the bar and the reference cursor, one for every placement"},
    {.gauge = "Navigation_Display",
     .shares = "NavDisplayMode (its own), read by Head_Up_Display and HUD_OBS_Button; reads "
               "RadioPowerState"},
    {.gauge = "Head_Up_Display",
     .shares = "HudPower and HudBrightness (its own), written by HUD_Mainswitch and "
               "HUD_Dimming_Switch; reads NavDisplayMode and RadioPowerState"},
    {.gauge = "Engine_LP_RPM", .parameters = kEngineKeys},
    {.gauge = "Engine_HP_RPM", .parameters = kEngineKeys},
    {.gauge = "Turbine_Gas_Temp", .parameters = kEngineKeys},
    {.gauge = "Engine_Pressure_Ratio",
     .shares = "reads EPR_Switch's position (which engine it shows)"},
    {.gauge = "Accelerometer",
     .shares = "the minimum and maximum holds, one pair for every placement"},
    {.gauge = "Radio_Altimeter_5000",
     .parameters = kCalloutKeys,
     .shares = "RadioAltimeterState (on/off) and the callout slots, shared with "
               "Radio_Altimeter_Lights"},
    {.gauge = "Tail_Flaps_Position",
     .shares = "the tail-flap smoothing value, one for every placement"},
    {.gauge = "Flaps_Ailerons_Droop_Position",
     .shares = "the flap smoothing value, one for both discs and every placement"},
    {.gauge = "EPR_Switch",
     .shares = "the switch position (its own), read by Engine_Pressure_Ratio"},
    {.gauge = "Airbrake_Switch",
     .shares = "its airbrake lever state (previous position, close and open counts), one for "
               "every placement"},
    {.gauge = "Battery_Airbrake_Switch",
     .shares = "its own airbrake lever state (not Airbrake_Switch's), one for every placement"},
    {.gauge = "HUD_Mainswitch", .shares = "writes HudPower (Head_Up_Display's)"},
    {.gauge = "HUD_Dimming_Switch", .shares = "writes HudBrightness (Head_Up_Display's)"},
    {.gauge = "HUD_OBS_Button", .shares = "reads NavDisplayMode (Navigation_Display's)"},
    {.gauge = "Radio_Altimeter_Lights", .shares = "reads Radio_Altimeter_5000's on/off"},
};

struct RosterSubsystem {
  const char* gauge;
  const char* subsystem;
};
// The roster is included with KESTROVAN_GAUGE defined to keep just the name and the subsystem of
// each entry, so a gauge added there gets its row here without an edit. The macro must take as
// many arguments as the roster passes, and it is undefined afterwards so that another include of
// the roster can define it its own way.
constexpr RosterSubsystem kSubsystems[] = {
#define KESTROVAN_GAUGE(header, name, width_mm, background, width_px, height_px, root_flags, \
                        subsystem)                                                           \
  {name, subsystem},
#include "frame/gauge_roster.def"
#undef KESTROVAN_GAUGE
};

}  // namespace

std::span<const GaugeNote> GaugeNotes() { return kNotes; }

const char* SubsystemOf(std::string_view gauge) {
  // Comparing a string_view with a C string compares the characters, not the pointers, over the
  // full length and with case. "Radio_COM" therefore does not find "Radio_COM1".
  const auto* it = std::ranges::find_if(
      kSubsystems, [&](const RosterSubsystem& row) { return gauge == row.gauge; });
  // The end test must come before the row is read, since a miss leaves `it` one past the last row.
  return it != std::end(kSubsystems) ? it->subsystem : nullptr;
}

// The result points into kNotes itself, so the caller neither frees it nor has to copy it.
const GaugeNote* FindGaugeNote(std::string_view gauge) {
  const auto* it =
      std::ranges::find_if(kNotes, [&](const GaugeNote& note) { return gauge == note.gauge; });
  return it != std::end(kNotes) ? it : nullptr;
}

}  // namespace host::describe

#include "host/describe/gauge_notes.h"

#include <algorithm>
#include <iterator>

namespace host::describe {
namespace {

constexpr ParameterKey kRegistrationKeys[] = {
    {"t", "as the first character: the placard shows the text after it instead of the "
          "host's ATC identifier"},
    {"r", "red of the text colour, 0 to 255 (anything else: 255)"},
    {"g", "green of the text colour, 0 to 255 (anything else: 255)"},
    {"b", "blue of the text colour, 0 to 255 (anything else: 255)"},
    {"f", "the font name: all the rest of the string, so it comes last; the other keys are "
          "looked for only before it"},
};

constexpr ParameterKey kToggleKeys[] = {
    {"o", "o<panel>: a click shows that panel window (event 66507, value the ident); every "
          "\"o\" counts"},
    {"c", "c<panel>: a click hides it (66508); every \"c\" counts"},
    {"t", "t<panel>: a click toggles it (66506); every \"t\" counts"},
    {"p", "p<n>: the view: 0 resets it (65875), n > 0 steps 65734 n times, n < 0 steps 65735 "
          "-n times"},
    {"a", "a<panel>: hides that window once, at the placement's first install"},
    {"b", "b<id>: the button's picture, 100 to 180 in tens (read at install)"},
    {"h", "h<name>: the gauge's help text, a window name (TOGGLE_GPS_WINDOW ...) or a number "
          "from 40960 (read at install)"},
};

constexpr ParameterKey kCalloutKeys[] = {
    {"s1", "the height callouts are spoken (without it the knob and the dial work silently)"},
};

constexpr ParameterKey kEngineKeys[] = {
    {"1", "engine 1 (also without a string)"},
    {"2", "engine 2: the tokens, events and help numbers move to engine 2's"},
    {"3", "engine 3"},
    {"4", "engine 4; the first of \"1\", \"2\", \"3\", \"4\" found decides (\"32\" is engine 2)"},
};

constexpr const char* kRadioPower =
    "its flag in RadioPowerState (the radios' power), read by Navigation_Display and "
    "Head_Up_Display, cleared by Shut_Down";

constexpr GaugeNote kNotes[] = {
    {.gauge = "Registration",
     .subsystem = "panel",
     .parameters = kRegistrationKeys,
     .shares = "the ATC identifier the host last returned, shown by every placement"},
    {.gauge = "Shut_Down",
     .subsystem = "radios",
     .shares = "clears every flag of RadioPowerState (the radios' power)"},
    {.gauge = "ATC_Toggle", .subsystem = "panel toggles"},
    {.gauge = "Kneeboard_Toggle", .subsystem = "panel toggles"},
    {.gauge = "Map_Toggle", .subsystem = "panel toggles"},
    {.gauge = "Compass_Toggle", .subsystem = "panel toggles", .parameters = kToggleKeys},
    {.gauge = "Close_Subpanel", .subsystem = "panel toggles", .parameters = kToggleKeys},
    {.gauge = "GPS_Toggle", .subsystem = "panel toggles", .parameters = kToggleKeys},
    {.gauge = "IFR_Panel_Toggle", .subsystem = "panel toggles", .parameters = kToggleKeys},
    {.gauge = "VFR_Panel_Toggle", .subsystem = "panel toggles", .parameters = kToggleKeys},
    {.gauge = "Landing_View_Toggle", .subsystem = "panel toggles", .parameters = kToggleKeys},
    {.gauge = "Radios_Toggle", .subsystem = "panel toggles", .parameters = kToggleKeys},
    {.gauge = "Throttle_Toggle", .subsystem = "panel toggles", .parameters = kToggleKeys},
    {.gauge = "Invisible_Toggle", .subsystem = "panel toggles", .parameters = kToggleKeys},
    {.gauge = "Radio_ADF", .subsystem = "radios", .shares = kRadioPower},
    {.gauge = "Radio_COM1", .subsystem = "radios", .shares = kRadioPower},
    {.gauge = "Radio_COM2", .subsystem = "radios", .shares = kRadioPower},
    {.gauge = "Radio_NAV1", .subsystem = "radios", .shares = kRadioPower},
    {.gauge = "Radio_NAV2", .subsystem = "radios", .shares = kRadioPower},
    {.gauge = "Radio_XPDR", .subsystem = "radios", .shares = kRadioPower},
    {.gauge = "Autopilot_Selector",
     .subsystem = "autopilot",
     .shares = "AutopilotSelectorPosition (its own), read by Autopilot_Heading and "
               "Autopilot_Light_Switch"},
    {.gauge = "Autopilot_Heading",
     .subsystem = "autopilot",
     .shares = "reads AutopilotSelectorPosition (Autopilot_Selector's)"},
    {.gauge = "Autopilot_Light_Switch",
     .subsystem = "autopilot",
     .shares = "reads AutopilotSelectorPosition, and a disconnect resets it"},
    {.gauge = "Linear_Airspeed",
     .subsystem = "flight instruments",
     .shares = "the bar and the reference cursor, one for every placement"},
    {.gauge = "Vertical_Speed", .subsystem = "flight instruments"},
    {.gauge = "Altimeter", .subsystem = "flight instruments"},
    {.gauge = "Airspeed", .subsystem = "flight instruments"},
    {.gauge = "Ball", .subsystem = "flight instruments"},
    {.gauge = "IFIS_Attitude", .subsystem = "flight instruments"},
    {.gauge = "Navigation_Display",
     .subsystem = "navigation",
     .shares = "NavDisplayMode (its own), read by Head_Up_Display and HUD_OBS_Button; reads "
               "RadioPowerState"},
    {.gauge = "Head_Up_Display",
     .subsystem = "head-up display",
     .shares = "HudPower and HudBrightness (its own), written by HUD_Mainswitch and "
               "HUD_Dimming_Switch; reads NavDisplayMode and RadioPowerState"},
    {.gauge = "Engine_LP_RPM", .subsystem = "engines", .parameters = kEngineKeys},
    {.gauge = "Engine_HP_RPM", .subsystem = "engines", .parameters = kEngineKeys},
    {.gauge = "Turbine_Gas_Temp", .subsystem = "engines", .parameters = kEngineKeys},
    {.gauge = "Engine_Pressure_Ratio",
     .subsystem = "engines",
     .shares = "reads EPR_Switch's position (which engine it shows)"},
    {.gauge = "Thrust_Levers", .subsystem = "engines"},
    {.gauge = "Fuel_Flow", .subsystem = "engines"},
    {.gauge = "Standby_Airspeed", .subsystem = "standby instruments"},
    {.gauge = "Standby_Direct_Gyro", .subsystem = "standby instruments"},
    {.gauge = "Standby_Altimeter", .subsystem = "standby instruments"},
    {.gauge = "Standby_Attitude", .subsystem = "standby instruments"},
    {.gauge = "Whiskey_Compass", .subsystem = "standby instruments"},
    {.gauge = "Accelerometer",
     .subsystem = "flight instruments",
     .shares = "the minimum and maximum holds, one pair for every placement"},
    {.gauge = "Clock", .subsystem = "flight instruments"},
    {.gauge = "Angle_Of_Attack", .subsystem = "flight instruments"},
    {.gauge = "Radio_Altimeter_3000", .subsystem = "radio altimeters"},
    {.gauge = "Radio_Altimeter_5000",
     .subsystem = "radio altimeters",
     .parameters = kCalloutKeys,
     .shares = "RadioAltimeterState (on/off) and the callout slots, shared with "
               "Radio_Altimeter_Lights"},
    {.gauge = "Tail_Flaps_Position",
     .subsystem = "airframe",
     .shares = "the tail-flap smoothing value, one for every placement"},
    {.gauge = "Flaps_Ailerons_Droop_Position",
     .subsystem = "airframe",
     .shares = "the flap smoothing value, one for both discs and every placement"},
    {.gauge = "Roll_Trim_Indicator", .subsystem = "airframe"},
    {.gauge = "Rudder_Trim_Indicator", .subsystem = "airframe"},
    {.gauge = "Pitch_Trim_Indicator", .subsystem = "airframe"},
    {.gauge = "Cabin_Altitude", .subsystem = "airframe"},
    {.gauge = "Blowing_Pressure_Left", .subsystem = "engines"},
    {.gauge = "Blowing_Pressure_Right", .subsystem = "engines"},
    {.gauge = "EPR_Switch",
     .subsystem = "engines",
     .shares = "the switch position (its own), read by Engine_Pressure_Ratio"},
    {.gauge = "Landing_Lights_Switch", .subsystem = "airframe"},
    {.gauge = "Gear_Up_Button", .subsystem = "airframe"},
    {.gauge = "Gear_Down_Button", .subsystem = "airframe"},
    {.gauge = "Flaps_Lever", .subsystem = "airframe"},
    {.gauge = "Airbrake_Switch",
     .subsystem = "airframe",
     .shares = "its airbrake lever state (previous position, close and open counts), one for "
               "every placement"},
    {.gauge = "Battery_Airbrake_Switch",
     .subsystem = "airframe",
     .shares = "its own airbrake lever state (not Airbrake_Switch's), one for every placement"},
    {.gauge = "Arrestor_Hook_Lever", .subsystem = "airframe"},
    {.gauge = "HUD_Mainswitch",
     .subsystem = "head-up display",
     .shares = "writes HudPower (Head_Up_Display's)"},
    {.gauge = "NAV_GPS_Switch", .subsystem = "navigation"},
    {.gauge = "HUD_Dimming_Switch",
     .subsystem = "head-up display",
     .shares = "writes HudBrightness (Head_Up_Display's)"},
    {.gauge = "HUD_OBS_Button",
     .subsystem = "head-up display",
     .shares = "reads NavDisplayMode (Navigation_Display's)"},
    {.gauge = "Gear_Light", .subsystem = "airframe"},
    {.gauge = "Six_Gear_Lights", .subsystem = "airframe"},
    {.gauge = "Radio_Altimeter_Lights",
     .subsystem = "radio altimeters",
     .shares = "reads Radio_Altimeter_5000's on/off"},
    {.gauge = "Speed_Brake_Light", .subsystem = "airframe"},
    {.gauge = "Arrestor_Hook_Light", .subsystem = "airframe"},
    {.gauge = "AP_Tester", .subsystem = "autopilot"},
};

}  // namespace

std::span<const GaugeNote> GaugeNotes() { return kNotes; }

const GaugeNote* FindGaugeNote(std::string_view gauge) {
  const auto* it =
      std::ranges::find_if(kNotes, [&](const GaugeNote& note) { return gauge == note.gauge; });
  return it != std::end(kNotes) ? it : nullptr;
}

}  // namespace host::describe

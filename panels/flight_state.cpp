/*
 * Holds the demo's carrier approach as two constant tables and hands them out as spans. The first
 * gives simulator variables by token, each in the unit or encoding that variable uses; the second
 * gives the clicks for settings that are not set through variables. The two belong together: the
 * autopilot rows start switched off because the clicks are what select the height hold and engage
 * it. Values that several instruments share derive from the constants at the top, so that the
 * instruments agree.
 */
#include "panels/flight_state.h"

namespace panels {
namespace {

// Feet to metres, and values the tables below derive from.
constexpr double kMetresPerFoot = 0.3048;
// Feeds the indicated altitude in feet and, as 182.88 m, both the metric altitude and the radio
// altitude. These agree because the ground elevation is 0; a change to that row has to be carried
// into the radio altitude by hand.
constexpr double kAltitudeFt = 600;
// Negative means descending. Row 65 turns it into 1/256 m/s: -700 ft/min is -3.556 m/s, stored as
// about -910.3. On a 3.5 degree path this sink rate fits about 113 kt over the deck.
constexpr double kDescentFtPerMin = -700;  // 3.5 degree glide at 140 kt less wind over the deck
// Freezing point is 491.67 Rankine and a Celsius degree is 1.8 Rankine degrees, so 600 C becomes
// 1571.67.
constexpr double RankineOfCelsius(double celsius) { return 491.67 + 1.8 * celsius; }

// Each token appears once, so setting the rows in another order gives the same state. BCD rows
// keep one decimal digit in each hexadecimal digit, and the VHF frequencies leave out the leading
// 1: 127.25 is written 0x2725, stored as the double 10021. Writing such a row in decimal would
// change the digits shown. Scaled rows spell out their factor: Mach 0.212 is stored as 4341.76,
// 1.05 g as 655.2, and 14:25:30 as 51930 seconds. When changing a value, change its meaning text
// too, since nothing ties the two together.
constexpr FlightVariable kCarrierApproach[] = {
    // Attitude and heading.
    {78, 3.0, "pitch, degrees nose up"},
    {80, 2.0, "bank, degrees"},
    {84, 352.0, "heading, degrees"},
    {83, 349.0, "compass heading, degrees"},
    {855, 350.0, "selected heading, degrees"},
    {612, 0.0, "attitude aircraft-symbol setting"},
    {792, 1.0, "command bars on"},
    {793, 3.5, "pitch command, degrees nose up"},
    {794, 0.0, "bank command, degrees"},
    {276, 0, "attitude failure flag"},
    {279, 0, "instrument failure flag"},
    {285, 0, "navigation failure flag"},

    // Air data.
    {61, 140.0, "indicated airspeed, knots"},
    {64, 0.212 * 20480, "Mach number x 20480"},
    {65, (kDescentFtPerMin * kMetresPerFoot / 60) * 256, "vertical speed, 1/256 m/s"},
    {74, kAltitudeFt, "indicated altitude, feet"},
    {73, (kAltitudeFt * kMetresPerFoot), "altitude, metres"},
    {2, 0.0, "ground elevation, 1/256 m (the sea)"},
    {75, 1013.0, "altimeter setting, hPa"},
    {275, 0.0, "altimeter flag input"},
    {789, 0.15, "angle of attack (0.12 marks 20 units, 0.18 marks 30)"},
    {335, 0, "measurement units (not metric)"},
    {868, 1.0, "cabin follows the aircraft altitude"},

    // Other flight instruments.
    {351, 1.05 * 624, "normal acceleration, 1/624 g"},
    {69, 6.0, "balance ball deflection"},
    {557, 14 * 3600 + 25 * 60 + 30, "time of day, seconds (14:25:30)"},
    {604, 2125.0, "running time, seconds"},

    // Radio altimeters.
    {614, (kAltitudeFt * kMetresPerFoot), "radio altitude, metres"},
    {615, 200 * kMetresPerFoot, "decision height, metres (200 ft)"},
    {755, 28.0, "electrical supply level"},

    // NAV1 on the ship's ILS, NAV2 on its TACAN.
    {24, 0x0930, "NAV1 frequency, BCD (109.30)"},
    {27, 0x1370, "NAV2 frequency, BCD (113.70)"},
    {40, -12.0, "NAV1 course deviation, full scale 127"},
    {49, 1.0, "NAV1 deviation valid"},
    {43, 1, "NAV1 TO/FROM (TO)"},
    {45, 350.0, "NAV1 course, degrees"},
    {46, 1, "NAV1 station code (distance available)"},
    {31, 1.7, "NAV1 distance, nautical miles"},
    {32, 1.0, "NAV1 distance available"},
    {50, 4.0, "NAV2 course deviation, full scale 127"},
    {58, 1.0, "NAV2 deviation valid"},
    {52, 1, "NAV2 TO/FROM (TO)"},
    {54, 352.0, "NAV2 course, degrees"},
    {55, 1, "NAV2 station code (distance available, bearing usable)"},
    {35, 1.7, "NAV2 distance, nautical miles"},
    {36, 1.0, "NAV2 distance available"},
    {59, 2.0, "NAV2 station relative bearing, degrees"},
    {854, 350.0, "navigation display course, degrees"},
    {849, -0.1, "course deviation"},
    {853, 1.0, "TO/FROM (TO)"},
    {852, 1.0, "glide slope valid"},
    {850, 0.25, "glide slope deviation"},
    {851, 1.0, "beam flag value (no flag)"},
    {848, 0, "NAV/GPS switch at NAV"},
    {39, 4.0, "ADF relative bearing, degrees"},

    // Communication radios, ADF and transponder.
    {23, 0x2725, "COM1 frequency, BCD (127.25)"},
    {870, 0x2150, "COM2 frequency, BCD (121.50)"},
    {16, 0x0375, "ADF frequency, BCD (375 kHz)"},
    {18, 0x0000, "ADF extension word"},
    {38, 0x4512, "transponder code, BCD (4512)"},

    // Autopilot: the demo selects BARO and engages it from the light
    // switch, which captures the height target; heading preset, not held.
    {103, 0, "autopilot master off (until the demo engages it)"},
    {106, 0, "heading hold off"},
    {107, 350.0, "autopilot heading, degrees"},
    {108, 0, "height hold off (until BARO is selected)"},
    {109, 1200.0, "autopilot height target, feet"},
    {117, 0, "MACH hold off"},
    {87, 1, "autopilot available"},
    {114, 1, "yaw damper on"},
    {10, 0, "autopilot light switch supply"},

    // Engines at approach power, blown flap.
    {626, 78.0, "LP spool, engine 1, %"},
    {645, 77.5, "LP spool, engine 2, %"},
    {627, 88.0, "HP spool, engine 1, %"},
    {646, 87.6, "HP spool, engine 2, %"},
    {567, RankineOfCelsius(600), "turbine gas temperature, engine 1, Rankine"},
    {577, RankineOfCelsius(592), "turbine gas temperature, engine 2, Rankine"},
    {630, 1.45, "engine pressure ratio, engine 1"},
    {649, 1.44, "engine pressure ratio, engine 2"},
    {638, 3800.0, "fuel flow, engine 1, lb/h"},
    {657, 3750.0, "fuel flow, engine 2, lb/h"},
    {558, 0.82, "throttle, engine 1"},
    {568, 0.82, "throttle, engine 2"},
    {60, 0.0, "no shut-down condition"},

    // Flaps, airbrake, trims.
    {328, 16383.0, "flap lever fully down"},
    {329, 16380.0, "flaps 45 degrees, aileron droop 25"},
    {330, 16380.0, "tail flap 25 degrees"},
    {325, 8192.0, "airbrake at the half step (lever)"},
    {326, 8192.0, "airbrake at the half step (switch)"},
    {327, 8192.0, "airbrake at the half step: amber lamp"},
    {783, 0.035, "pitch trim, radians nose up"},
    {785, 0.0, "roll trim, radians"},
    {787, -0.01, "rudder trim, radians"},

    // Undercarriage, hook, electrics and lights.
    {332, 16383.0, "nose leg down and locked"},
    {333, 16383.0, "left leg down and locked"},
    {334, 16383.0, "right leg down and locked"},
    {808, 16383.0, "further leg down and locked"},
    {869, 1.0, "arrester hook down"},
    {565, 1, "port generator on"},
    {575, 1, "starboard generator on"},
    {364, 1, "battery master on"},
    {14, 1.0, "landing lamps on"},
};

// Order matters. The two equal clicks on gauge 0 are not a duplicate: each moves the selector one
// step, first to MACH and then to BARO, and the light switch engages the autopilot after that.
// Gauge numbers and pixel positions depend on the built-in cockpit, so renumbering its gauges or
// changing their layout means changing these rows as well. Rows without a last field use the left
// button.
constexpr CockpitClick kApproachClicks[] = {
    {26, 360, 300, "navigation display source selector, clockwise: ILS on NAV1"},
    {3, 15, 25, "HUD main switch: on"},
    {0, 110, 90, "autopilot selector to MACH"},
    {0, 110, 90, "autopilot selector to BARO (captures the height)"},
    {2, 40, 40, "autopilot light switch: engage"},
    {29, 285, 270, "radio altimeter DH knob, right button: on (reads and calls its heights)", true},
};

}  // namespace

// The span points at a constant table with static storage, so it stays valid for the whole run and
// callers need no copy.
std::span<const FlightVariable> CarrierApproachState() { return kCarrierApproach; }

// Keeps the table's order, which callers must follow.
std::span<const CockpitClick> CarrierApproachClicks() { return kApproachClicks; }

}  // namespace panels

#include <algorithm>
#include <cmath>
#include <iterator>

#include "host/events/event_model.h"
#include "host/events/frequency_words.h"

namespace host {
namespace {

// The row's token takes the event's value.
void SetToValue(VariableTable& variables, const KeyEventInfo& row, uint32_t value) {
  variables.SetNumber(row.token, value);
}

// The row's token moves by the row's amount.
void AddAmount(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  variables.SetNumber(row.token, variables.Number(row.token) + row.amount);
}

// The row's token flips between 0 and 1; anything but 0 counts as 1.
void FlipZeroOne(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  variables.SetNumber(row.token, variables.Number(row.token) == 0 ? 1 : 0);
}

// The NAV1 course and the navigation display's course take the value.
void SetNav1Course(VariableTable& variables, const KeyEventInfo&, uint32_t value) {
  variables.SetNumber(45, value);
  variables.SetNumber(854, value);
}

// The row's token takes the row's amount (a hold switched on or off).
void SetAmount(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  variables.SetNumber(row.token, row.amount);
}

// The row's token takes the value read as a signed 32-bit number (a height
// target below sea level travels as its two's complement).
void SetSignedValue(VariableTable& variables, const KeyEventInfo& row, uint32_t value) {
  variables.SetNumber(row.token, static_cast<int32_t>(value));
}

// The row's token moves by the value, up for an amount of +1, down for -1.
void AddValue(VariableTable& variables, const KeyEventInfo& row, uint32_t value) {
  variables.SetNumber(row.token, variables.Number(row.token) + row.amount * value);
}

// A throttle lever takes the value as a fraction of 16384 (full), held
// within idle and full.
void SetThrottle(VariableTable& variables, const KeyEventInfo& row, uint32_t value) {
  variables.SetNumber(row.token, std::min<uint32_t>(value, 16384) / 16384.0);
}

// Whole-megahertz and channel steps of the frequency word in the row's
// token; the amount is the direction (+1 up, -1 down).
template <RadioBand Band>
void StepWhole(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  const auto word = static_cast<uint32_t>(variables.Integer(row.token));
  const int direction = row.amount > 0 ? 1 : -1;
  variables.SetInteger(row.token, static_cast<int32_t>(StepWholeMegahertz(word, Band, direction)));
}

template <RadioBand Band>
void StepFraction(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  const auto word = static_cast<uint32_t>(variables.Integer(row.token));
  const int direction = row.amount > 0 ? 1 : -1;
  variables.SetInteger(row.token, static_cast<int32_t>(StepChannel(word, Band, direction)));
}

// One digit of the word in the row's token, wrapping within the radix
// without carrying; the amount is the direction.
template <int Position, uint32_t Radix>
void StepWordDigit(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  const auto word = static_cast<uint32_t>(variables.Integer(row.token));
  const int direction = row.amount > 0 ? 1 : -1;
  variables.SetInteger(row.token,
                       static_cast<int32_t>(StepDigit(word, Position, direction, Radix)));
}

// The ADF's hundreds knob: the first two digits (thousands in the extension
// word 18, hundreds in the frequency word 16) within 100..1799 kHz.
void StepAdfHundredsKhz(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  const AdfFrequency stepped =
      StepAdfHundreds({.word = static_cast<uint32_t>(variables.Integer(16)),
                       .extension = static_cast<uint32_t>(variables.Integer(18))},
                      row.amount > 0 ? 1 : -1);
  variables.SetInteger(16, static_cast<int32_t>(stepped.word));
  variables.SetInteger(18, static_cast<int32_t>(stepped.extension));
}

// The ADF's tenths, in the extension word 18.
void StepAdfTenthsKhz(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  const auto extension = static_cast<uint32_t>(variables.Integer(row.token));
  variables.SetInteger(row.token,
                       static_cast<int32_t>(StepAdfTenths(extension, row.amount > 0 ? 1 : -1)));
}

// The decision height (metres) by 10 ft when the value is non-zero (the
// knob's fine steps below 300 ft), else by 50 ft; never below 0.
void StepDecisionHeight(VariableTable& variables, const KeyEventInfo& row, uint32_t value) {
  const double step_m = (value != 0 ? 10 : 50) / 3.28084;
  const double height_m = variables.Number(row.token) + (row.amount > 0 ? step_m : -step_m);
  variables.SetNumber(row.token, height_m > 0 ? height_m : 0);
}

constexpr auto kAdfDigit1 = StepWordDigit<0, 10>;
constexpr auto kAdfDigit10 = StepWordDigit<1, 10>;
constexpr auto kXpdrDigit1 = StepWordDigit<0, 8>;
constexpr auto kXpdrDigit10 = StepWordDigit<1, 8>;
constexpr auto kXpdrDigit100 = StepWordDigit<2, 8>;
constexpr auto kXpdrDigit1000 = StepWordDigit<3, 8>;

constexpr auto kComWhole = StepWhole<RadioBand::Com>;
constexpr auto kNavWhole = StepWhole<RadioBand::Nav>;
constexpr auto kComChannel = StepFraction<RadioBand::Com>;
constexpr auto kNavChannel = StepFraction<RadioBand::Nav>;

// ---- Airframe: gear, flaps, airbrake, hook ----
// Positions on the simulator's scale, 0 (up, in) to 16383 (down, out).
constexpr double kFullTravel = 16383;

// The legs' extension tokens and how long each takes from up to down, as a
// real gear does: the nose leg first, the main legs a little apart. The
// further leg (808) travels with the nose leg.
struct GearLeg {
  int32_t token;
  double seconds;
};
constexpr GearLeg kGearLegs[] = {{332, 4.0}, {333, 5.0}, {334, 5.5}, {808, 4.0}};

// Every leg travels to the row's amount (0 up, 16383 down).
void GearTravel(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  for (const GearLeg& leg : kGearLegs)
    variables.MoveTowards(leg.token, row.amount, kFullTravel / leg.seconds);
}

// Flap notches: the lever (328) and flap positions 0, 5461, 10922, 16383.
constexpr double kFlapNotch = kFullTravel / 3;
constexpr double kFlapSecondsPerNotch = 2;

// The lever (328) moves a notch by the row's amount (+1 down, -1 up) at
// once; the flaps (329) and tail flaps (330) follow it over two seconds a
// notch.
void FlapStep(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  const double lever = variables.Number(328);
  const double notch =
      std::isfinite(lever) ? std::clamp(std::round(lever / kFlapNotch), 0.0, 3.0) : 0;
  const double next = std::clamp(notch + row.amount, 0.0, 3.0) * kFlapNotch;
  variables.SetNumber(328, next);
  variables.MoveTowards(329, next, kFlapNotch / kFlapSecondsPerNotch);
  variables.MoveTowards(330, next, kFlapNotch / kFlapSecondsPerNotch);
}

// The airbrake tokens: 325 (lever pictures), 326 (the switches' step test),
// 327 (the lamp), from in to out in a second and a half.
constexpr int32_t kAirbrakeTokens[] = {325, 326, 327};
constexpr double kAirbrakeSeconds = 1.5;

void MoveAirbrake(VariableTable& variables, double target) {
  target = std::clamp(target, 0.0, kFullTravel);
  for (int32_t token : kAirbrakeTokens)
    variables.MoveTowards(token, target, kFullTravel / kAirbrakeSeconds);
}

// The airbrake travels to the event's value (0 in to 16383 out).
void AirbrakeToValue(VariableTable& variables, const KeyEventInfo&, uint32_t value) {
  MoveAirbrake(variables, value);
}

// The airbrake travels to the row's amount.
void AirbrakeToAmount(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  MoveAirbrake(variables, row.amount);
}

// The hook (row's token, 0 up to 1 down) goes the other way from where it
// stands or is going, taking two and a half seconds for the whole travel.
void HookTravel(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  const double towards = variables.TargetOf(row.token).value_or(variables.Number(row.token));
  variables.MoveTowards(row.token, towards >= 0.5 ? 0 : 1, 1 / 2.5);
}

// Sorted by event; a test checks that no event or name appears twice.
// Events are 65536 plus an index; the hexadecimal form is beside each.
constexpr KeyEventInfo kEvents[] = {
    {.event = 65564, .name = "ATC window", .effect = "recorded only"},  // 0x1001C
    {.event = 65580,                                                    // 0x1002C
     .name = "autopilot master toggle",
     .effect = "autopilot master 103 flips 0 <-> 1",
     .apply = FlipZeroOne,
     .token = 103},
    {.event = 65636,  // 0x10064
     .name = "COM1 whole down",
     .effect = "COM1 whole megahertz down (136 after 118)",
     .apply = kComWhole,
     .token = 23,
     .amount = -1},
    {.event = 65637,  // 0x10065
     .name = "COM1 whole up",
     .effect = "COM1 whole megahertz up (118 after 136)",
     .apply = kComWhole,
     .token = 23,
     .amount = 1},
    {.event = 65638,  // 0x10066
     .name = "COM1 fraction down",
     .effect = "COM1 25 kHz channel down",
     .apply = kComChannel,
     .token = 23,
     .amount = -1},
    {.event = 65639,  // 0x10067
     .name = "COM1 fraction up",
     .effect = "COM1 25 kHz channel up",
     .apply = kComChannel,
     .token = 23,
     .amount = 1},
    {.event = 65640,  // 0x10068
     .name = "NAV1 whole down",
     .effect = "NAV1 whole megahertz down (117 after 108)",
     .apply = kNavWhole,
     .token = 24,
     .amount = -1},
    {.event = 65641,  // 0x10069
     .name = "NAV1 whole up",
     .effect = "NAV1 whole megahertz up (108 after 117)",
     .apply = kNavWhole,
     .token = 24,
     .amount = 1},
    {.event = 65642,  // 0x1006A
     .name = "NAV1 fraction down",
     .effect = "NAV1 50 kHz channel down",
     .apply = kNavChannel,
     .token = 24,
     .amount = -1},
    {.event = 65643,  // 0x1006B
     .name = "NAV1 fraction up",
     .effect = "NAV1 50 kHz channel up",
     .apply = kNavChannel,
     .token = 24,
     .amount = 1},
    {.event = 65644,  // 0x1006C
     .name = "NAV2 whole down",
     .effect = "NAV2 whole megahertz down (117 after 108)",
     .apply = kNavWhole,
     .token = 27,
     .amount = -1},
    {.event = 65645,  // 0x1006D
     .name = "NAV2 whole up",
     .effect = "NAV2 whole megahertz up (108 after 117)",
     .apply = kNavWhole,
     .token = 27,
     .amount = 1},
    {.event = 65646,  // 0x1006E
     .name = "NAV2 fraction down",
     .effect = "NAV2 50 kHz channel down",
     .apply = kNavChannel,
     .token = 27,
     .amount = -1},
    {.event = 65647,  // 0x1006F
     .name = "NAV2 fraction up",
     .effect = "NAV2 50 kHz channel up",
     .apply = kNavChannel,
     .token = 27,
     .amount = 1},
    {.event = 65648,  // 0x10070
     .name = "ADF hundreds up",
     .effect = "ADF first two digits up, 100..1799 kHz (1xx after 17xx)",
     .apply = StepAdfHundredsKhz,
     .amount = 1},
    {.event = 65649,  // 0x10071
     .name = "ADF tens up",
     .effect = "ADF tens digit up (0 after 9)",
     .apply = kAdfDigit10,
     .token = 16,
     .amount = 1},
    {.event = 65650,  // 0x10072
     .name = "ADF units up",
     .effect = "ADF units digit up (0 after 9)",
     .apply = kAdfDigit1,
     .token = 16,
     .amount = 1},
    {.event = 65651,  // 0x10073
     .name = "transponder thousands up",
     .effect = "transponder thousands digit up (0 after 7)",
     .apply = kXpdrDigit1000,
     .token = 38,
     .amount = 1},
    {.event = 65652,  // 0x10074
     .name = "transponder hundreds up",
     .effect = "transponder hundreds digit up (0 after 7)",
     .apply = kXpdrDigit100,
     .token = 38,
     .amount = 1},
    {.event = 65653,  // 0x10075
     .name = "transponder tens up",
     .effect = "transponder tens digit up (0 after 7)",
     .apply = kXpdrDigit10,
     .token = 38,
     .amount = 1},
    {.event = 65654,  // 0x10076
     .name = "transponder units up",
     .effect = "transponder units digit up (0 after 7)",
     .apply = kXpdrDigit1,
     .token = 38,
     .amount = 1},
    {.event = 65666,  // 0x10082
     .name = "ADF hundreds down",
     .effect = "ADF first two digits down, 100..1799 kHz (17xx after 1xx)",
     .apply = StepAdfHundredsKhz,
     .amount = -1},
    {.event = 65667,  // 0x10083
     .name = "ADF tens down",
     .effect = "ADF tens digit down (9 after 0)",
     .apply = kAdfDigit10,
     .token = 16,
     .amount = -1},
    {.event = 65668,  // 0x10084
     .name = "ADF units down",
     .effect = "ADF units digit down (9 after 0)",
     .apply = kAdfDigit1,
     .token = 16,
     .amount = -1},
    {.event = 65716,  // 0x100B4
     .name = "NAV1 course set",
     .effect = "NAV1 course 45 and display course 854 = value",
     .apply = SetNav1Course},
    {.event = 65717,  // 0x100B5
     .name = "NAV2 course set",
     .effect = "NAV2 course 54 = value",
     .apply = SetToValue,
     .token = 54},
    {.event = 65734, .name = "view step forward", .effect = "recorded only"},  // 0x100C6
    {.event = 65735, .name = "view step back", .effect = "recorded only"},     // 0x100C7
    {.event = 65751,                                                           // 0x100D7
     .name = "landing lights toggle",
     .effect = "landing lamps 14 flip 0 <-> 1",
     .apply = FlipZeroOne,
     .token = 14},
    {.event = 65758,  // 0x100DE
     .name = "flaps down a step",
     .effect =
         "flap lever 328 a notch down at once; flaps 329 and tail flaps 330 follow, 2 s a notch",
     .apply = FlapStep,
     .amount = 1},
    {.event = 65759,  // 0x100DF
     .name = "flaps up a step",
     .effect =
         "flap lever 328 a notch up at once; flaps 329 and tail flaps 330 follow, 2 s a notch",
     .apply = FlapStep,
     .amount = -1},
    {.event = 65786,  // 0x100FA
     .name = "airbrake set",
     .effect = "airbrake 325, 326, 327 travel to the value (0 to 16383) in up to 1.5 s",
     .apply = AirbrakeToValue},
    {.event = 65817, .name = "autopilot mode selected", .effect = "recorded only"},  // 0x10119
    {.event = 65820,                                                                 // 0x1011C
     .name = "engine 1 throttle set",
     .effect = "throttle 558 = value / 16384",
     .apply = SetThrottle,
     .token = 558},
    {.event = 65821,  // 0x1011D
     .name = "engine 2 throttle set",
     .effect = "throttle 568 = value / 16384",
     .apply = SetThrottle,
     .token = 568},
    {.event = 65832, .name = "radio switched off", .effect = "recorded only"},  // 0x10128
    {.event = 65833, .name = "radios shut down", .effect = "recorded only"},    // 0x10129
    {.event = 65836,                                                            // 0x1012C
     .name = "ADF audio off",
     .effect = "recorded only"},
    {.event = 65841,  // 0x10131
     .name = "ADF audio on",
     .effect = "recorded only"},
    {.event = 65875, .name = "view reset", .effect = "recorded only"},  // 0x10153
    {.event = 65876, .name = "kneeboard", .effect = "recorded only"},   // 0x10154
    {.event = 65883,                                                    // 0x1015B
     .name = "altimeter setting up",
     .effect = "pressure setting 75 + 1 hPa",
     .apply = AddAmount,
     .token = 75,
     .amount = 1},
    {.event = 65884,  // 0x1015C
     .name = "altimeter setting down",
     .effect = "pressure setting 75 - 1 hPa",
     .apply = AddAmount,
     .token = 75,
     .amount = -1},
    {.event = 65892,  // 0x10164
     .name = "height trim up",
     .effect = "height target 109 + value",
     .apply = AddValue,
     .token = 109,
     .amount = 1},
    {.event = 65893,  // 0x10165
     .name = "height trim down",
     .effect = "height target 109 - value",
     .apply = AddValue,
     .token = 109,
     .amount = -1},
    {.event = 66042,  // 0x101FA
     .name = "heading bug set",
     .effect = "selected heading 855 = value",
     .apply = SetToValue,
     .token = 855},
    {.event = 66064,  // 0x10210
     .name = "airbrake full",
     .effect = "airbrake 325, 326, 327 travel to 16383 in up to 1.5 s",
     .apply = AirbrakeToAmount,
     .amount = 16383},
    {.event = 66065,  // 0x10211
     .name = "airbrake in",
     .effect = "airbrake 325, 326, 327 travel to 0 in up to 1.5 s",
     .apply = AirbrakeToAmount,
     .amount = 0},
    {.event = 66079,  // 0x1021F
     .name = "gear up",
     .effect = "legs 332 (4 s), 333 (5 s), 334 (5.5 s) and 808 (4 s) travel to 0",
     .apply = GearTravel,
     .amount = 0},
    {.event = 66080,  // 0x10220
     .name = "gear down",
     .effect = "legs 332 (4 s), 333 (5 s), 334 (5.5 s) and 808 (4 s) travel to 16383",
     .apply = GearTravel,
     .amount = 16383},
    {.event = 66103,  // 0x10237
     .name = "height hold on",
     .effect = "height hold 108 = 1",
     .apply = SetAmount,
     .token = 108,
     .amount = 1},
    {.event = 66104,  // 0x10238
     .name = "height hold off",
     .effect = "height hold 108 = 0",
     .apply = SetAmount,
     .token = 108,
     .amount = 0},
    {.event = 66106,  // 0x1023A
     .name = "heading hold on",
     .effect = "heading hold 106 = 1",
     .apply = SetAmount,
     .token = 106,
     .amount = 1},
    {.event = 66107,  // 0x1023B
     .name = "heading hold off",
     .effect = "heading hold 106 = 0",
     .apply = SetAmount,
     .token = 106,
     .amount = 0},
    {.event = 66109,  // 0x1023D
     .name = "MACH hold on",
     .effect = "MACH hold 117 = 1",
     .apply = SetAmount,
     .token = 117,
     .amount = 1},
    {.event = 66110,  // 0x1023E
     .name = "MACH hold off",
     .effect = "MACH hold 117 = 0",
     .apply = SetAmount,
     .token = 117,
     .amount = 0},
    {.event = 66124,  // 0x1024C
     .name = "height target set",
     .effect = "height target 109 = value (signed)",
     .apply = SetSignedValue,
     .token = 109},
    {.event = 66241,  // 0x102C1
     .name = "battery master toggle",
     .effect = "battery master 364 flips 0 <-> 1",
     .apply = FlipZeroOne,
     .token = 364},
    {.event = 66288,  // 0x102F0
     .name = "command bars toggle",
     .effect = "command bars 792 flip 0 <-> 1",
     .apply = FlipZeroOne,
     .token = 792},
    {.event = 66321,  // 0x10311
     .name = "decision height up",
     .effect = "decision height 615 + 10 ft (value 1) or 50 ft (value 0)",
     .apply = StepDecisionHeight,
     .token = 615,
     .amount = 1},
    {.event = 66322,  // 0x10312
     .name = "decision height down",
     .effect = "decision height 615 - 10 ft (value 1) or 50 ft (value 0), not below 0",
     .apply = StepDecisionHeight,
     .token = 615,
     .amount = -1},
    {.event = 66356, .name = "MACH hold at current Mach", .effect = "recorded only"},  // 0x10334
    {.event = 66363,                                                                   // 0x1033B
     .name = "port generator toggle",
     .effect = "port A.C. generator 565 flips 0 <-> 1",
     .apply = FlipZeroOne,
     .token = 565},
    {.event = 66364,  // 0x1033C
     .name = "starboard generator toggle",
     .effect = "starboard A.C. generator 575 flips 0 <-> 1",
     .apply = FlipZeroOne,
     .token = 575},
    {.event = 66373, .name = "attitude gyro fast erect", .effect = "recorded only"},  // 0x10345
    {.event = 66375,                                                                  // 0x10347
     .name = "NAV/GPS toggle",
     .effect = "NAV/GPS switch 848 flips 0 <-> 1",
     .apply = FlipZeroOne,
     .token = 848},
    {.event = 66391,  // 0x10357
     .name = "arrester hook toggle",
     .effect = "hook 869 travels to 1 (down) or back to 0 (up), 2.5 s",
     .apply = HookTravel,
     .token = 869},
    {.event = 66432, .name = "map", .effect = "recorded only"},  // 0x10380
    {.event = 66436,                                             // 0x10384
     .name = "COM2 whole down",
     .effect = "COM2 whole megahertz down (136 after 118)",
     .apply = kComWhole,
     .token = 870,
     .amount = -1},
    {.event = 66437,  // 0x10385
     .name = "COM2 whole up",
     .effect = "COM2 whole megahertz up (118 after 136)",
     .apply = kComWhole,
     .token = 870,
     .amount = 1},
    {.event = 66438,  // 0x10386
     .name = "COM2 fraction down",
     .effect = "COM2 25 kHz channel down",
     .apply = kComChannel,
     .token = 870,
     .amount = -1},
    {.event = 66440,  // 0x10388
     .name = "COM2 fraction up",
     .effect = "COM2 25 kHz channel up",
     .apply = kComChannel,
     .token = 870,
     .amount = 1},
    {.event = 66453,  // 0x10395
     .name = "ADF tenths down",
     .effect = "ADF tenths digit in 18 down (9 after 0)",
     .apply = StepAdfTenthsKhz,
     .token = 18,
     .amount = -1},
    {.event = 66454,  // 0x10396
     .name = "ADF tenths up",
     .effect = "ADF tenths digit in 18 up (0 after 9)",
     .apply = StepAdfTenthsKhz,
     .token = 18,
     .amount = 1},
    {.event = 66455,  // 0x10397
     .name = "transponder thousands down",
     .effect = "transponder thousands digit down (7 after 0)",
     .apply = kXpdrDigit1000,
     .token = 38,
     .amount = -1},
    {.event = 66456,  // 0x10398
     .name = "transponder hundreds down",
     .effect = "transponder hundreds digit down (7 after 0)",
     .apply = kXpdrDigit100,
     .token = 38,
     .amount = -1},
    {.event = 66457,  // 0x10399
     .name = "transponder tens down",
     .effect = "transponder tens digit down (7 after 0)",
     .apply = kXpdrDigit10,
     .token = 38,
     .amount = -1},
    {.event = 66458,  // 0x1039A
     .name = "transponder units down",
     .effect = "transponder units digit down (7 after 0)",
     .apply = kXpdrDigit1,
     .token = 38,
     .amount = -1},
    {.event = 66506,  // 0x103CA
     .name = "panel window toggle",
     .effect = "the panel window whose ident is the value is shown if hidden, hidden if shown",
     .window = WindowChange::Toggle},
    {.event = 66507,  // 0x103CB
     .name = "panel window display",
     .effect = "the panel window whose ident is the value is shown",
     .window = WindowChange::Show},
    {.event = 66508,  // 0x103CC
     .name = "panel window hide",
     .effect = "the panel window whose ident is the value is hidden",
     .window = WindowChange::Hide},
};

}  // namespace

std::span<const KeyEventInfo> KeyEventTable() { return kEvents; }

const KeyEventInfo* FindKeyEvent(uint32_t event) {
  const auto* it = std::ranges::lower_bound(kEvents, event, {}, &KeyEventInfo::event);
  return it != std::end(kEvents) && it->event == event ? it : nullptr;
}

bool ApplyKeyEvent(VariableTable& variables, uint32_t event, uint32_t value) {
  const KeyEventInfo* row = FindKeyEvent(event);
  if (row == nullptr || row->apply == nullptr) return false;
  row->apply(variables, *row, value);
  return true;
}

}  // namespace host

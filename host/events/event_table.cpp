/*
 * Holds the key-event table and the small functions that carry out its rows on the bench's
 * variables. Each row of kColumns pairs an event with a shared action, a token and an amount, so
 * one function serves many events and differs only by its row. At compile time the rows are
 * checked against event::kList and merged with its numbers and names into kEvents. ApplyKeyEvent
 * looks an event up there by binary search and calls the row's action with the row itself and the
 * event's value. Some actions write their tokens at once; gear, flaps, airbrake and hook also hand
 * a target and a rate to MoveTowards. Rows without an action still supply names, effect texts and
 * panel-window changes to callers.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "frame/named_lists.h"
#include "frame/units.h"
#include "host/events/event_model.h"
#include "host/events/frequency_words.h"

namespace host {
namespace {

// The row's token takes the event's value.
void SetToValue(VariableTable& variables, const KeyEventInfo& row, uint32_t value) {
  // The value is taken as unsigned and no range is applied, so this suits courses and headings; a
  // quantity that can be negative goes through SetSignedValue instead.
  variables.SetNumber(row.token, value);
}

// The row's token moves by the row's amount.
void AddAmount(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  // The event's value is ignored and no limits are applied: a pressure setting of 1013 with an
  // amount of -1 becomes 1012, and repeated events keep on moving it.
  variables.SetNumber(row.token, variables.Number(row.token) + row.amount);
}

// The row's token flips between 0 and 1; anything but 0 counts as 1.
void FlipZeroOne(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  // A stored 0.5 goes to 0, and so does a NaN, which compares unequal to 0; after one event the
  // token therefore holds exactly 0 or 1.
  variables.SetNumber(row.token, variables.Number(row.token) == 0 ? 1 : 0);
}

// The NAV1 course and the navigation display's course take the value.
void SetNav1Course(VariableTable& variables, const KeyEventInfo&, uint32_t value) {
  // Two tokens are written, so they are named here and the event's row leaves its own token at
  // kNone. Writing only one would leave the two course readings apart.
  variables.SetNumber(token::kNav1SelectedCourse, value);
  variables.SetNumber(token::kNavigationDisplayCourse, value);
}

// The row's token takes the row's amount (a hold switched on or off).
void SetAmount(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  // Because the state comes from the row and not from what is stored, sending the same event twice
  // leaves the hold as it was after the first, unlike a flip.
  variables.SetNumber(row.token, row.amount);
}

// The row's token takes the value read as a signed 32-bit number (a height
// target below sea level travels as its two's complement).
void SetSignedValue(VariableTable& variables, const KeyEventInfo& row, uint32_t value) {
  // The cast must come before the number is stored: 4294967196 becomes -100 here, where the plain
  // unsigned value would store a height of over four thousand million.
  variables.SetNumber(row.token, static_cast<int32_t>(value));
}

// The row's token moves by the value, up for an amount of +1, down for -1.
void AddValue(VariableTable& variables, const KeyEventInfo& row, uint32_t value) {
  // The amount is a double, so the product is signed and cannot wrap: a target of 50 with an
  // amount of -1 and a value of 100 gives -50. The value itself is read as unsigned, so the
  // direction must come from the row.
  variables.SetNumber(row.token, variables.Number(row.token) + row.amount * value);
}

// A throttle lever takes the value as a fraction of 16384 (full), held
// within idle and full.
void SetThrottle(VariableTable& variables, const KeyEventInfo& row, uint32_t value) {
  // Only the upper end needs a limit, since an unsigned value cannot lie below idle. 8192 gives
  // 0.5, and 20000 is cut to 16384 and gives 1. The divisor is a double because an integer
  // division would leave only 0 or 1.
  variables.SetNumber(row.token, std::min<uint32_t>(value, 16384) / 16384.0);
}

// Whole-megahertz and channel steps of the frequency word in the row's
// token; the amount is the direction (+1 up, -1 down).
template <RadioBand Band>
void StepWhole(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  // The word is read and written as an integer and stepped as unsigned, because the step works on
  // its digits and not on the frequency as one number.
  const auto word = static_cast<uint32_t>(variables.Integer(row.token));
  // Only the sign of the amount counts, not its size. A row that left the amount at its default of
  // 0 would step down.
  const int direction = row.amount > 0 ? 1 : -1;
  variables.SetInteger(row.token, static_cast<int32_t>(StepWholeMegahertz(word, Band, direction)));
}

// Same path as StepWhole, but through StepChannel; the band fixes the spacing, which the rows give
// as 25 kHz for COM and 50 kHz for NAV.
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
  // Position counts digits from the right, starting at 0 for the units. With radix 8 a transponder
  // code of 1207 stepped up at position 0 becomes 1200, not 1210, as each knob turns its own digit
  // alone.
  const auto word = static_cast<uint32_t>(variables.Integer(row.token));
  const int direction = row.amount > 0 ? 1 : -1;
  variables.SetInteger(row.token,
                       static_cast<int32_t>(StepDigit(word, Position, direction, Radix)));
}

// The ADF's hundreds knob: the first two digits (thousands in the extension
// word 18, hundreds in the frequency word 16) within 100..1799 kHz.
void StepAdfHundredsKhz(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  // Both words go in together because a step can cross from one to the other: 950 kHz up is 1050,
  // which changes the hundreds digit in one word and the thousands digit in the other. At the top
  // 1799 steps up to 199.
  const AdfFrequency stepped = StepAdfHundreds(
      {.word = static_cast<uint32_t>(variables.Integer(token::kAdfFrequency)),
       .extension = static_cast<uint32_t>(variables.Integer(token::kAdfFrequencyExtension))},
      row.amount > 0 ? 1 : -1);
  // Both results are stored even when only one changed, so the two words always come from the same
  // step. The tokens are fixed here, which is why the ADF hundreds rows name none.
  variables.SetInteger(token::kAdfFrequency, static_cast<int32_t>(stepped.word));
  variables.SetInteger(token::kAdfFrequencyExtension, static_cast<int32_t>(stepped.extension));
}

// The ADF's tenths, in the extension word 18.
void StepAdfTenthsKhz(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  // The extension word also carries the thousands digit, so the whole word is read, stepped and
  // written back. The frequency word is not touched: tenths going from 9 to 0 do not raise the
  // units.
  const auto extension = static_cast<uint32_t>(variables.Integer(row.token));
  variables.SetInteger(row.token,
                       static_cast<int32_t>(StepAdfTenths(extension, row.amount > 0 ? 1 : -1)));
}

// The decision height (metres) by 10 ft when the value is non-zero (the
// knob's fine steps below 300 ft), else by 50 ft; never below 0.
void StepDecisionHeight(VariableTable& variables, const KeyEventInfo& row, uint32_t value) {
  // The value is a switch and not a distance: 1 and 7 both choose the fine step. The steps are
  // turned into metres to match the stored height, about 3.05 m for 10 ft and 15.24 m for 50 ft.
  const double step_m = (value != 0 ? 10 : 50) / kFeetPerMetre;
  // As in the frequency steps, the amount gives only the direction; the size of the step has
  // already been chosen from the value.
  const double height_m = variables.Number(row.token) + (row.amount > 0 ? step_m : -step_m);
  // From 10 m a coarse step down would reach about -5.24 m and is stored as 0. Written this way
  // round, the test also turns a NaN into 0, since a NaN is not greater than 0.
  variables.SetNumber(row.token, height_m > 0 ? height_m : 0);
}

// These names are plain function pointers to one instance of a template each, which is what a
// row's apply column can hold. Position and radix are fixed in the instance, so the row only adds
// token and direction.
constexpr auto kAdfDigit1 = StepWordDigit<0, 10>;
constexpr auto kAdfDigit10 = StepWordDigit<1, 10>;
// Transponder digits run from 0 to 7, hence radix 8; with 10 the knobs could set codes that do not
// exist.
constexpr auto kXpdrDigit1 = StepWordDigit<0, 8>;
constexpr auto kXpdrDigit10 = StepWordDigit<1, 8>;
constexpr auto kXpdrDigit100 = StepWordDigit<2, 8>;
constexpr auto kXpdrDigit1000 = StepWordDigit<3, 8>;

// One instance per band serves both radios of that band: the COM1 and COM2 rows share it and
// differ in the token they name.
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
  // The variable that holds this leg's position, on the scale from 0 to kFullTravel.
  int32_t token;
  // Time for the whole travel; GearTravel divides by it, so it must not be 0.
  double seconds;
};
// A leg added here moves with every gear event, with no change to the rows; only the effect texts
// of the gear rows, which list the legs and their times, need the same edit.
constexpr GearLeg kGearLegs[] = {{token::kNoseGearExtension, 4.0},
                                 {token::kLeftGearExtension, 5.0},
                                 {token::kRightGearExtension, 5.5},
                                 {token::kFurtherGearExtension, 4.0}};

// Every leg travels to the row's amount (0 up, 16383 down).
void GearTravel(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  // The rate comes from the full travel and not from the distance left: a 4 s leg moves at about
  // 4096 units a second, so one that starts halfway arrives after about 2 s. Up and down use the
  // same rate.
  for (const GearLeg& leg : kGearLegs)
    variables.MoveTowards(leg.token, row.amount, kFullTravel / leg.seconds);
}

// Flap notches: the lever (328) and flap positions 0, 5461, 10922, 16383.
constexpr double kFlapNotch = kFullTravel / 3;
// With a notch of 5461 units this makes the flaps move at 2730.5 units a second, six seconds from
// fully up to fully down.
constexpr double kFlapSecondsPerNotch = 2;

// The lever (328) moves a notch by the row's amount (+1 down, -1 up) at
// once; the flaps (329) and tail flaps (330) follow it over two seconds a
// notch.
void FlapStep(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  // The step starts from the lever and not from the flaps, which may still be travelling. Two
  // quick presses from 0 therefore put the lever at 10922 and the flaps head there, where counting
  // from the flaps would lose a press.
  const double lever = variables.Number(token::kFlapLeverPosition);
  // Rounding brings a lever left between notches to the nearest one: 6000 / 5461 is about 1.1 and
  // counts as notch 1. A NaN would pass through round and clamp unchanged, so a lever that is not
  // finite counts as notch 0.
  const double notch =
      std::isfinite(lever) ? std::clamp(std::round(lever / kFlapNotch), 0.0, 3.0) : 0;
  // The second clamp keeps the lever at its ends: at notch 3 a further step down gives 3 again,
  // and at notch 0 a step up gives 0. From notch 1 a step down gives 2, stored as 10922.
  const double next = std::clamp(notch + row.amount, 0.0, 3.0) * kFlapNotch;
  variables.SetNumber(token::kFlapLeverPosition, next);
  // Flaps and tail flaps get the same target and the same rate, so they stay together if they
  // start together. A press during the travel gives them a new target.
  variables.MoveTowards(token::kFlapPosition, next, kFlapNotch / kFlapSecondsPerNotch);
  variables.MoveTowards(token::kTailFlapPosition, next, kFlapNotch / kFlapSecondsPerNotch);
}

// The airbrake tokens: 325 (lever pictures), 326 (the switches' step test),
// 327 (the lamp), from in to out in a second and a half.
constexpr token::Token kAirbrakeTokens[] = {token::kAirbrakeLeverPosition, token::kAirbrakePosition,
                                            token::kAirbrakeDeployedPosition};
constexpr double kAirbrakeSeconds = 1.5;

// The one way both airbrake events move the brake. All three tokens get the same target and rate,
// so lever, switches and lamp agree as long as nothing else sets one of them alone.
void MoveAirbrake(VariableTable& variables, double target) {
  // An event can carry any 32-bit value: 16384 or more is held at 16383, so the brake never aims
  // beyond its full travel.
  target = std::clamp(target, 0.0, kFullTravel);
  for (int32_t token : kAirbrakeTokens)
    variables.MoveTowards(token, target, kFullTravel / kAirbrakeSeconds);
}

// The airbrake travels to the event's value (0 in to 16383 out).
void AirbrakeToValue(VariableTable& variables, const KeyEventInfo&, uint32_t value) {
  // The value becomes a double without loss, so the limit in MoveAirbrake sees the number as it
  // was sent.
  MoveAirbrake(variables, value);
}

// The airbrake travels to the row's amount.
void AirbrakeToAmount(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  // The event's value is ignored here; the rows give 16383 for fully out and 0 for in.
  MoveAirbrake(variables, row.amount);
}

// The hook (row's token, 0 up to 1 down) goes the other way from where it
// stands or is going, taking two and a half seconds for the whole travel.
void HookTravel(VariableTable& variables, const KeyEventInfo& row, uint32_t) {
  // A hook on the move is judged by its target. At 0.3 on the way down the target is 1, so the
  // next press sends it back up; judged by its position it would be told to go down again and the
  // press would do nothing.
  const double towards = variables.TargetOf(row.token).value_or(variables.Number(row.token));
  // The rate is 0.4 a second, so going back up from 0.3 takes 0.75 s. A hook at rest at exactly
  // 0.5 counts as down and goes up.
  variables.MoveTowards(row.token, towards >= 0.5 ? 0 : 1, 1 / 2.5);
}

// The event table's own columns of one listed event.
struct EventColumns {
  // Used only to check the row's place in the list; the number that ends up in kEvents is taken
  // from the list itself.
  event::Event event;
  // Kept in step by hand: the checks below cover the number of rows and their order, not whether
  // this text agrees with the action, token and amount beside it.
  const char* effect;  // what the bench does, for people; "recorded only" when nothing
  KeyEventAction apply = nullptr;
  token::Token token = token::kNone;
  double amount = 0;
  WindowChange window = WindowChange::None;
};

// One row per event of frame/key_events.def, in its order (checked below).
constexpr EventColumns kColumns[] = {
    {.event = event::kAtcWindow, .effect = "recorded only"},
    {.event = event::kAutopilotMasterToggle,
     .effect = "autopilot master 103 flips 0 <-> 1",
     .apply = FlipZeroOne,
     .token = token::kAutopilotMaster},
    {.event = event::kCom1WholeDown,
     .effect = "COM1 whole megahertz down (136 after 118)",
     .apply = kComWhole,
     .token = token::kCom1ActiveFrequency,
     .amount = -1},
    {.event = event::kCom1WholeUp,
     .effect = "COM1 whole megahertz up (118 after 136)",
     .apply = kComWhole,
     .token = token::kCom1ActiveFrequency,
     .amount = 1},
    {.event = event::kCom1FractionDown,
     .effect = "COM1 25 kHz channel down",
     .apply = kComChannel,
     .token = token::kCom1ActiveFrequency,
     .amount = -1},
    {.event = event::kCom1FractionUp,
     .effect = "COM1 25 kHz channel up",
     .apply = kComChannel,
     .token = token::kCom1ActiveFrequency,
     .amount = 1},
    {.event = event::kNav1WholeDown,
     .effect = "NAV1 whole megahertz down (117 after 108)",
     .apply = kNavWhole,
     .token = token::kNav1ActiveFrequency,
     .amount = -1},
    {.event = event::kNav1WholeUp,
     .effect = "NAV1 whole megahertz up (108 after 117)",
     .apply = kNavWhole,
     .token = token::kNav1ActiveFrequency,
     .amount = 1},
    {.event = event::kNav1FractionDown,
     .effect = "NAV1 50 kHz channel down",
     .apply = kNavChannel,
     .token = token::kNav1ActiveFrequency,
     .amount = -1},
    {.event = event::kNav1FractionUp,
     .effect = "NAV1 50 kHz channel up",
     .apply = kNavChannel,
     .token = token::kNav1ActiveFrequency,
     .amount = 1},
    {.event = event::kNav2WholeDown,
     .effect = "NAV2 whole megahertz down (117 after 108)",
     .apply = kNavWhole,
     .token = token::kNav2ActiveFrequency,
     .amount = -1},
    {.event = event::kNav2WholeUp,
     .effect = "NAV2 whole megahertz up (108 after 117)",
     .apply = kNavWhole,
     .token = token::kNav2ActiveFrequency,
     .amount = 1},
    {.event = event::kNav2FractionDown,
     .effect = "NAV2 50 kHz channel down",
     .apply = kNavChannel,
     .token = token::kNav2ActiveFrequency,
     .amount = -1},
    {.event = event::kNav2FractionUp,
     .effect = "NAV2 50 kHz channel up",
     .apply = kNavChannel,
     .token = token::kNav2ActiveFrequency,
     .amount = 1},
    {.event = event::kAdfHundredsUp,
     .effect = "ADF first two digits up, 100..1799 kHz (1xx after 17xx)",
     .apply = StepAdfHundredsKhz,
     .amount = 1},
    {.event = event::kAdfTensUp,
     .effect = "ADF tens digit up (0 after 9)",
     .apply = kAdfDigit10,
     .token = token::kAdfFrequency,
     .amount = 1},
    {.event = event::kAdfUnitsUp,
     .effect = "ADF units digit up (0 after 9)",
     .apply = kAdfDigit1,
     .token = token::kAdfFrequency,
     .amount = 1},
    {.event = event::kTransponderThousandsUp,
     .effect = "transponder thousands digit up (0 after 7)",
     .apply = kXpdrDigit1000,
     .token = token::kTransponderCode,
     .amount = 1},
    {.event = event::kTransponderHundredsUp,
     .effect = "transponder hundreds digit up (0 after 7)",
     .apply = kXpdrDigit100,
     .token = token::kTransponderCode,
     .amount = 1},
    {.event = event::kTransponderTensUp,
     .effect = "transponder tens digit up (0 after 7)",
     .apply = kXpdrDigit10,
     .token = token::kTransponderCode,
     .amount = 1},
    {.event = event::kTransponderUnitsUp,
     .effect = "transponder units digit up (0 after 7)",
     .apply = kXpdrDigit1,
     .token = token::kTransponderCode,
     .amount = 1},
    {.event = event::kAdfHundredsDown,
     .effect = "ADF first two digits down, 100..1799 kHz (17xx after 1xx)",
     .apply = StepAdfHundredsKhz,
     .amount = -1},
    {.event = event::kAdfTensDown,
     .effect = "ADF tens digit down (9 after 0)",
     .apply = kAdfDigit10,
     .token = token::kAdfFrequency,
     .amount = -1},
    {.event = event::kAdfUnitsDown,
     .effect = "ADF units digit down (9 after 0)",
     .apply = kAdfDigit1,
     .token = token::kAdfFrequency,
     .amount = -1},
    {.event = event::kNav1CourseSet,
     .effect = "NAV1 course 45 and display course 854 = value",
     .apply = SetNav1Course},
    {.event = event::kNav2CourseSet,
     .effect = "NAV2 course 54 = value",
     .apply = SetToValue,
     .token = token::kNav2SelectedCourse},
    {.event = event::kViewStepForward, .effect = "recorded only"},
    {.event = event::kViewStepBack, .effect = "recorded only"},
    {.event = event::kLandingLightsToggle,
     .effect = "landing lamps 14 flip 0 <-> 1",
     .apply = FlipZeroOne,
     .token = token::kLandingLamps},
    {.event = event::kFlapsDownAStep,
     .effect =
         "flap lever 328 a notch down at once; flaps 329 and tail flaps 330 follow, 2 s a notch",
     .apply = FlapStep,
     .amount = 1},
    {.event = event::kFlapsUpAStep,
     .effect =
         "flap lever 328 a notch up at once; flaps 329 and tail flaps 330 follow, 2 s a notch",
     .apply = FlapStep,
     .amount = -1},
    {.event = event::kAirbrakeSet,
     .effect = "airbrake 325, 326, 327 travel to the value (0 to 16383) in up to 1.5 s",
     .apply = AirbrakeToValue},
    {.event = event::kAutopilotModeSelected, .effect = "recorded only"},
    {.event = event::kEngine1ThrottleSet,
     .effect = "throttle 558 = value / 16384",
     .apply = SetThrottle,
     .token = token::kThrottleLeverEngine1},
    {.event = event::kEngine2ThrottleSet,
     .effect = "throttle 568 = value / 16384",
     .apply = SetThrottle,
     .token = token::kThrottleLeverEngine2},
    {.event = event::kRadioSwitchedOff, .effect = "recorded only"},
    {.event = event::kRadiosShutDown, .effect = "recorded only"},
    {.event = event::kAdfAudioOff, .effect = "recorded only"},
    {.event = event::kAdfAudioOn, .effect = "recorded only"},
    {.event = event::kViewReset, .effect = "recorded only"},
    {.event = event::kKneeboard, .effect = "recorded only"},
    {.event = event::kAltimeterSettingUp,
     .effect = "pressure setting 75 + 1 hPa",
     .apply = AddAmount,
     .token = token::kAltimeterPressureSetting,
     .amount = 1},
    {.event = event::kAltimeterSettingDown,
     .effect = "pressure setting 75 - 1 hPa",
     .apply = AddAmount,
     .token = token::kAltimeterPressureSetting,
     .amount = -1},
    {.event = event::kHeightTrimUp,
     .effect = "height target 109 + value",
     .apply = AddValue,
     .token = token::kAutopilotHeightTarget,
     .amount = 1},
    {.event = event::kHeightTrimDown,
     .effect = "height target 109 - value",
     .apply = AddValue,
     .token = token::kAutopilotHeightTarget,
     .amount = -1},
    {.event = event::kHeadingBugSet,
     .effect = "selected heading 855 = value",
     .apply = SetToValue,
     .token = token::kAutopilotSelectedHeading},
    {.event = event::kAirbrakeFull,
     .effect = "airbrake 325, 326, 327 travel to 16383 in up to 1.5 s",
     .apply = AirbrakeToAmount,
     .amount = 16383},
    {.event = event::kAirbrakeIn,
     .effect = "airbrake 325, 326, 327 travel to 0 in up to 1.5 s",
     .apply = AirbrakeToAmount,
     .amount = 0},
    {.event = event::kGearUp,
     .effect = "legs 332 (4 s), 333 (5 s), 334 (5.5 s) and 808 (4 s) travel to 0",
     .apply = GearTravel,
     .amount = 0},
    {.event = event::kGearDown,
     .effect = "legs 332 (4 s), 333 (5 s), 334 (5.5 s) and 808 (4 s) travel to 16383",
     .apply = GearTravel,
     .amount = 16383},
    {.event = event::kHeightHoldOn,
     .effect = "height hold 108 = 1",
     .apply = SetAmount,
     .token = token::kAutopilotHeightHold,
     .amount = 1},
    {.event = event::kHeightHoldOff,
     .effect = "height hold 108 = 0",
     .apply = SetAmount,
     .token = token::kAutopilotHeightHold,
     .amount = 0},
    {.event = event::kHeadingHoldOn,
     .effect = "heading hold 106 = 1",
     .apply = SetAmount,
     .token = token::kAutopilotHeadingHold,
     .amount = 1},
    {.event = event::kHeadingHoldOff,
     .effect = "heading hold 106 = 0",
     .apply = SetAmount,
     .token = token::kAutopilotHeadingHold,
     .amount = 0},
    {.event = event::kMachHoldOn,
     .effect = "MACH hold 117 = 1",
     .apply = SetAmount,
     .token = token::kAutopilotMachHold,
     .amount = 1},
    {.event = event::kMachHoldOff,
     .effect = "MACH hold 117 = 0",
     .apply = SetAmount,
     .token = token::kAutopilotMachHold,
     .amount = 0},
    {.event = event::kHeightTargetSet,
     .effect = "height target 109 = value (signed)",
     .apply = SetSignedValue,
     .token = token::kAutopilotHeightTarget},
    {.event = event::kBatteryMasterToggle,
     .effect = "battery master 364 flips 0 <-> 1",
     .apply = FlipZeroOne,
     .token = token::kBatteryMasterSwitch},
    {.event = event::kCommandBarsToggle,
     .effect = "command bars 792 flip 0 <-> 1",
     .apply = FlipZeroOne,
     .token = token::kFlightDirectorCommandBarsOn},
    {.event = event::kDecisionHeightUp,
     .effect = "decision height 615 + 10 ft (value 1) or 50 ft (value 0)",
     .apply = StepDecisionHeight,
     .token = token::kDecisionHeight,
     .amount = 1},
    {.event = event::kDecisionHeightDown,
     .effect = "decision height 615 - 10 ft (value 1) or 50 ft (value 0), not below 0",
     .apply = StepDecisionHeight,
     .token = token::kDecisionHeight,
     .amount = -1},
    {.event = event::kMachHoldAtCurrentMach, .effect = "recorded only"},
    {.event = event::kPortGeneratorToggle,
     .effect = "port A.C. generator 565 flips 0 <-> 1",
     .apply = FlipZeroOne,
     .token = token::kPortGeneratorSwitch},
    {.event = event::kStarboardGeneratorToggle,
     .effect = "starboard A.C. generator 575 flips 0 <-> 1",
     .apply = FlipZeroOne,
     .token = token::kStarboardGeneratorSwitch},
    {.event = event::kAttitudeGyroFastErect, .effect = "recorded only"},
    {.event = event::kNavGpsToggle,
     .effect = "NAV/GPS switch 848 flips 0 <-> 1",
     .apply = FlipZeroOne,
     .token = token::kNavGpsSwitch},
    {.event = event::kArresterHookToggle,
     .effect = "hook 869 travels to 1 (down) or back to 0 (up), 2.5 s",
     .apply = HookTravel,
     .token = token::kArresterHookPosition},
    {.event = event::kMap, .effect = "recorded only"},
    {.event = event::kCom2WholeDown,
     .effect = "COM2 whole megahertz down (136 after 118)",
     .apply = kComWhole,
     .token = token::kCom2ActiveFrequency,
     .amount = -1},
    {.event = event::kCom2WholeUp,
     .effect = "COM2 whole megahertz up (118 after 136)",
     .apply = kComWhole,
     .token = token::kCom2ActiveFrequency,
     .amount = 1},
    {.event = event::kCom2FractionDown,
     .effect = "COM2 25 kHz channel down",
     .apply = kComChannel,
     .token = token::kCom2ActiveFrequency,
     .amount = -1},
    {.event = event::kCom2FractionUp,
     .effect = "COM2 25 kHz channel up",
     .apply = kComChannel,
     .token = token::kCom2ActiveFrequency,
     .amount = 1},
    {.event = event::kAdfTenthsDown,
     .effect = "ADF tenths digit in 18 down (9 after 0)",
     .apply = StepAdfTenthsKhz,
     .token = token::kAdfFrequencyExtension,
     .amount = -1},
    {.event = event::kAdfTenthsUp,
     .effect = "ADF tenths digit in 18 up (0 after 9)",
     .apply = StepAdfTenthsKhz,
     .token = token::kAdfFrequencyExtension,
     .amount = 1},
    {.event = event::kTransponderThousandsDown,
     .effect = "transponder thousands digit down (7 after 0)",
     .apply = kXpdrDigit1000,
     .token = token::kTransponderCode,
     .amount = -1},
    {.event = event::kTransponderHundredsDown,
     .effect = "transponder hundreds digit down (7 after 0)",
     .apply = kXpdrDigit100,
     .token = token::kTransponderCode,
     .amount = -1},
    {.event = event::kTransponderTensDown,
     .effect = "transponder tens digit down (7 after 0)",
     .apply = kXpdrDigit10,
     .token = token::kTransponderCode,
     .amount = -1},
    {.event = event::kTransponderUnitsDown,
     .effect = "transponder units digit down (7 after 0)",
     .apply = kXpdrDigit1,
     .token = token::kTransponderCode,
     .amount = -1},
    {.event = event::kPanelWindowToggle,
     .effect = "the panel window whose ident is the value is shown if hidden, hidden if shown",
     .window = WindowChange::Toggle},
    {.event = event::kPanelWindowDisplay,
     .effect = "the panel window whose ident is the value is shown",
     .window = WindowChange::Show},
    {.event = event::kPanelWindowHide,
     .effect = "the panel window whose ident is the value is hidden",
     .window = WindowChange::Hide},
};

// Needed beside the order check, which walks only the rows present: with the last rows left out,
// those that remain would still be in order.
static_assert(std::size(kColumns) == std::size(event::kList),
              "one row per event of frame/key_events.def");
// The merge below pairs rows and list entries by index alone. If two rows changed places, each
// event would carry the other's action, so the build stops instead.
consteval bool ColumnsFollowTheList() {
  for (size_t i = 0; i < std::size(kColumns); ++i)
    if (kColumns[i].event != event::kList[i].id) return false;
  return true;
}
static_assert(ColumnsFollowTheList(), "event rows in the order of frame/key_events.def");

// The list's number and name with the table's columns.
constexpr auto kEvents = [] {
  // The table is built by the compiler, so it is constant data and can be used during start-up,
  // before other static objects are ready.
  std::array<KeyEventInfo, std::size(kColumns)> rows{};
  for (size_t i = 0; i < rows.size(); ++i) {
    const EventColumns& columns = kColumns[i];
    // Number and name have one source, the list, and the behaviour has the other, the columns. A
    // column added to EventColumns reaches the callers only if it is copied here too.
    rows[i] = {.event = event::kList[i].id,
               .name = event::kList[i].name,
               .effect = columns.effect,
               .apply = columns.apply,
               .token = columns.token,
               .amount = columns.amount,
               .window = columns.window};
  }
  return rows;
}();

}  // namespace

// The span points at constant data that lasts as long as the program, so callers may keep it or
// pointers to its rows.
std::span<const KeyEventInfo> KeyEventTable() { return kEvents; }

// The row returned belongs to the table and must not be freed; it stays valid for the whole run.
const KeyEventInfo* FindKeyEvent(uint32_t event) {
  // The binary search needs the rows in ascending order of event number. They follow the list's
  // order, so an event inserted out of number order there could make this search miss rows.
  const auto* it = std::ranges::lower_bound(kEvents, event, {}, &KeyEventInfo::event);
  // The search gives the first row whose number is not below the one asked for. With rows 10 and
  // 20, asking for 15 lands on 20, so equality must be tested, and the end must be ruled out
  // before the row is read.
  return it != kEvents.end() && it->event == event ? it : nullptr;
}

// False covers three cases: an event not in the table, one that is recorded only, and a
// panel-window event, whose change the row describes but which has no action here. A caller that
// must tell them apart uses FindKeyEvent.
bool ApplyKeyEvent(VariableTable& variables, uint32_t event, uint32_t value) {
  const KeyEventInfo* row = FindKeyEvent(event);
  if (row == nullptr || row->apply == nullptr) return false;
  // The row is passed along because a shared action learns its token and amount only from there.
  row->apply(variables, *row, value);
  // True says that an action ran, not that a variable changed: gear up with every leg already at 0
  // also returns true.
  return true;
}

}  // namespace host

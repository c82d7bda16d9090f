// Autopilot_Selector: the autopilot's four-position mode selector, OFF, MACH,
// BARO (barometric height) and RADIO (radio height). Each click on the left
// or right half of the knob turns it one mark, clicks, and sends the
// simulator's autopilot events of the new mode; it cannot be turned while
// the autopilot master is on. At RADIO the height-hold target follows the
// ground elevation plus the decision height (RadioHeightFollow). The master
// button behaviour shared by the light switch and the throttle quadrant,
// AutopilotMasterClick, lives here with the position it resets.
//
// Reads: 103 autopilot master, 792 command bars on, 74 altitude (ft);
//   RADIO following: 604 running time (s), 2 ground elevation (1/256 m),
//   73 altitude (m), 615 decision height (m).
// Sends: 66288 command-bar toggle, 66356 (MACH selected), 66109/66110 MACH
//   hold on/off, 66103/66104 height hold on/off, 65817 (every selection and
//   first at disconnect), 66124 height target (ft), 66107 heading hold off,
//   65580 master toggle.
// State: AutopilotSelectorPosition (owned here); the last RADIO check time;
//   the selector's click (wave 30).
#include "gauges/autopilot/autopilot_selector.h"

#include <cmath>

#include "frame/host_calls.h"
#include "frame/saturate.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "sound/click_sound.h"

AutopilotSelectorPosition autopilot_selector_position = AutopilotSelectorPosition::Off;

namespace {

using Position = AutopilotSelectorPosition;

struct SelectorState {
  double last_radio_check_s = 0;  // token 604 when RadioHeightFollow last checked
  ClickSound click;
};
SelectorState selector;

// The height target event carries whole feet, the fraction dropped toward
// zero; a target below sea level travels as its 32-bit two's complement.
void SendHeightTarget(double target_ft) {
  TriggerKeyEvent(event::kHeightTargetSet, static_cast<uint32_t>(ToInt32(target_ft)));
}

// The altitude rounded to the nearest hundred feet, a remainder of exactly
// 50 rounding down (by the same rule below sea level).
double RoundedHeightTarget() {
  const double altitude_ft = LookupNumber(token::kIndicatedAltitude);
  const double remainder = altitude_ft - 100 * std::floor(altitude_ft / 100);
  return remainder > 50 ? altitude_ft + 100 - remainder : altitude_ft - remainder;
}

bool MasterEngaged() { return LookupNumber(token::kAutopilotMaster) != 0; }

// The events that select `position`, turning clockwise.
void SendClockwiseSelection(Position position) {
  switch (position) {
    case Position::Mach:
      if (LookupNumber(token::kFlightDirectorCommandBarsOn) == 0)
        TriggerKeyEvent(event::kCommandBarsToggle, 0);
      TriggerKeyEvent(event::kMachHoldAtCurrentMach, 0);
      TriggerKeyEvent(event::kMachHoldOn, 0);
      TriggerKeyEvent(event::kAutopilotModeSelected, 0);
      break;
    case Position::Baro: {
      TriggerKeyEvent(event::kMachHoldOff, 0);
      const double target_ft = RoundedHeightTarget();
      TriggerKeyEvent(event::kHeightHoldOn, 0);
      TriggerKeyEvent(event::kAutopilotModeSelected, 0);
      SendHeightTarget(target_ft);
      break;
    }
    case Position::Radio:
      SendHeightTarget(LookupNumber(token::kIndicatedAltitude));
      TriggerKeyEvent(event::kHeightHoldOn, 0);
      TriggerKeyEvent(event::kAutopilotModeSelected, 0);
      break;
    case Position::Off:
      break;
  }
}

// The events that select `position`, turning anticlockwise.
void SendAnticlockwiseSelection(Position position) {
  switch (position) {
    case Position::Baro: {
      const double target_ft = RoundedHeightTarget();
      TriggerKeyEvent(event::kHeightHoldOn, 0);
      TriggerKeyEvent(event::kAutopilotModeSelected, 0);
      SendHeightTarget(target_ft);
      break;
    }
    case Position::Mach:
      TriggerKeyEvent(event::kHeightHoldOff, 0);
      TriggerKeyEvent(event::kMachHoldAtCurrentMach, 0);
      TriggerKeyEvent(event::kMachHoldOn, 0);
      TriggerKeyEvent(event::kAutopilotModeSelected, 0);
      break;
    case Position::Off:
      TriggerKeyEvent(event::kMachHoldOff, 0);
      if (LookupNumber(token::kFlightDirectorCommandBarsOn) > 0)
        TriggerKeyEvent(event::kCommandBarsToggle, 0);
      break;
    case Position::Radio:
      break;
  }
}

uint32_t Mark(Position position) { return static_cast<uint32_t>(position); }

// Selector knob: the position's picture; at RADIO the following runs first.
double SelectorKnob(Element*) {
  if (autopilot_selector_position == Position::Radio) RadioHeightFollow();
  return Mark(autopilot_selector_position);
}

// Right half: one mark clockwise, unless engaged or already at RADIO.
Bool32 TurnClockwise(MouseContext*, uint32_t) {
  if (MasterEngaged() || autopilot_selector_position == Position::Radio) return 0;
  autopilot_selector_position = static_cast<Position>(Mark(autopilot_selector_position) + 1);
  PlayClick(&selector.click);
  SendClockwiseSelection(autopilot_selector_position);
  return 0;
}

// Left half: one mark anticlockwise, unless engaged or already at OFF.
Bool32 TurnAnticlockwise(MouseContext*, uint32_t) {
  if (MasterEngaged() || autopilot_selector_position == Position::Off) return 0;
  autopilot_selector_position = static_cast<Position>(Mark(autopilot_selector_position) - 1);
  PlayClick(&selector.click);
  SendAnticlockwiseSelection(autopilot_selector_position);
  return 0;
}

void SelectorService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  ClickSoundService(&selector.click, kRotaryClickWave, service, extra);
}

constexpr FailureRecord kSelectorFailures[] = {{failure::kElectrical, FAILURE_ZERO}, {}};

constinit IconElement selector_knob = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3480,
               .position = {14, 34},
               .failures = kSelectorFailures,
               .image_flags = kDrawPlain},
    .scale = 1,
    .picture_count = 4,
    .callback = SelectorKnob,
};

constinit StaticImageElement selector_face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 3470,
               .children = ChildList<selector_knob>,
               .image_flags = kDrawPlain},
};
constinit Element* selector_elements[] = {&selector_face.header, nullptr};

constinit MouseArea selector_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaChild(13, 37, 68, 117, CURSOR_DECREASE, MOUSE_LEFT_CLICK, TurnAnticlockwise),
    AreaChild(81, 37, 68, 117, CURSOR_INCREASE, MOUSE_LEFT_CLICK, TurnClockwise),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

void RadioHeightFollow() {
  const double time_s = LookupNumber(token::kRunningTime);
  if (!(time_s - selector.last_radio_check_s > 0.5)) return;
  selector.last_radio_check_s = time_s;
  const double ground_m = LookupNumber(token::kGroundElevation) / 256;
  const double altitude_m = LookupNumber(token::kAircraftAltitudeMetres);
  const double decision_height_m = LookupNumber(token::kDecisionHeight);
  const double height_m = altitude_m - ground_m;
  // A decision height of 0 re-bases to the ground itself whenever the
  // height is not exactly 0 (the quotient is infinite; 0/0 compares false).
  if (std::fabs(decision_height_m - height_m) / decision_height_m > 0.02)
    SendHeightTarget((ground_m + decision_height_m) * kFeetPerMetre);
}

void AutopilotMasterClick(ClickSound* click) {
  const double master = LookupNumber(token::kAutopilotMaster);
  if (master == 0 && autopilot_selector_position != Position::Off) {
    TriggerKeyEvent(event::kAutopilotMasterToggle, 0);
    PlayClick(click);
  }
  if (master > 0) {
    TriggerKeyEvent(event::kAutopilotModeSelected, 0);
    TriggerKeyEvent(event::kHeadingHoldOff, 0);
    TriggerKeyEvent(event::kMachHoldOff, 0);
    TriggerKeyEvent(event::kHeightHoldOff, 0);
    TriggerKeyEvent(event::kAutopilotMasterToggle, 0);
    PlayClick(click);
    autopilot_selector_position = Position::Off;
  }
}

constinit GaugeHeader autopilot_selector_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Autopilot_Selector",
    .elements = selector_elements,
    .width_mm = 70,
    .mouse_areas = selector_mouse,
    .service = SelectorService,
};

// Thrust_Levers: the throttle quadrant. Two throttle levers set with the
// mouse (a press, then every move with the button held, sets the engine's
// throttle from the pointer's height), two strips beside the levers' inner
// edges that set both together, and the lit AUTO-PILOT ENGAGE button, which
// engages or disconnects the autopilot as the light switch does. The lever
// pictures follow the simulator's throttle positions, not the mouse.
//
// Reads: 558/568 throttle lever position, engine 1/2 (0 idle .. 1 full),
//   103 autopilot master.
// Sends: 65820/65821 engine 1/2 throttle set (0..16384); the autopilot
//   button through AutopilotMasterClick.
// State: the autopilot button's click (wave 10); the levers never sound.
#include "frame/host_calls.h"
#include "frame/saturate.h"
#include "gauges/autopilot/autopilot_selector.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "sound/click_sound.h"

namespace {

struct QuadrantState {
  ClickSound click;
};
QuadrantState quadrant;

constexpr double kFullThrottle = 16384;

// The throttle a pointer at `y` pixels from the top of a lever area of
// height `h` stands for: full at the top, idle at the bottom, never outside
// 0..1 (an area of no height gives idle).
double ThrottleFromPointer(int32_t y, int32_t h) {
  if (h <= 0) return 0;
  double throttle = 1 - static_cast<double>(y) / h;
  if (!(throttle > 0)) throttle = 0;
  if (!(throttle < 1)) throttle = 1;
  return throttle;
}

// The lever areas take the press and the moves with the button held. The
// host names the action that happened: MOUSE_LEFT_CLICK for the press,
// MOUSE_LEFT_DRAG alone for each move. Both are the left button, so both
// set the throttle; any other action does nothing.
bool LeftButtonHeld(uint32_t mouse_flags) {
  return (mouse_flags & (MOUSE_LEFT_CLICK | MOUSE_LEFT_DRAG)) != 0;
}

// The throttle setting the pointer asks for, or -1 when it asks nothing.
int64_t SettingFromPointer(const MouseContext* context, uint32_t mouse_flags) {
  if (context == nullptr || context->area == nullptr || !LeftButtonHeld(mouse_flags)) return -1;
  return ToUint32(kFullThrottle * ThrottleFromPointer(context->y, context->area->height));
}

Bool32 LeftLever(MouseContext* context, uint32_t mouse_flags) {
  const int64_t setting = SettingFromPointer(context, mouse_flags);
  if (setting >= 0) TriggerKeyEvent(event::kEngine1ThrottleSet, static_cast<uint32_t>(setting));
  return 0;
}

Bool32 RightLever(MouseContext* context, uint32_t mouse_flags) {
  const int64_t setting = SettingFromPointer(context, mouse_flags);
  if (setting >= 0) TriggerKeyEvent(event::kEngine2ThrottleSet, static_cast<uint32_t>(setting));
  return 0;
}

// Either centre strip: both levers to the same setting, left first.
Bool32 BothLevers(MouseContext* context, uint32_t mouse_flags) {
  const int64_t setting = SettingFromPointer(context, mouse_flags);
  if (setting < 0) return 0;
  TriggerKeyEvent(event::kEngine1ThrottleSet, static_cast<uint32_t>(setting));
  TriggerKeyEvent(event::kEngine2ThrottleSet, static_cast<uint32_t>(setting));
  return 0;
}

Bool32 AutopilotButton(MouseContext*, uint32_t) {
  AutopilotMasterClick(&quadrant.click);
  return 0;
}

// Autopilot button: lit while the master is on.
double AutopilotButtonLamp(Element* element) {
  return NumberValue(KindOf<IconElement>(element).source) != 0 ? 1 : 0;
}

void QuadrantService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  ClickSoundService(&quadrant.click, kSwitchClickWave, service, extra);
}

constinit SliderElement right_lever = {
    .header = {.kind = ElementKind::Slider,
               .picture = 3020,
               .position = {112, 201},
               .image_flags = kDrawPlain},
    .y_source = {.token = token::kThrottleLeverEngine2},
    .y_scale = -200,
};

constinit SliderElement left_lever = {
    .header = {.kind = ElementKind::Slider,
               .picture = 3010,
               .position = {0, 201},
               .children = ChildList<right_lever>,
               .image_flags = kDrawPlain},
    .y_source = {.token = token::kThrottleLeverEngine1},
    .y_scale = -200,
};

constinit IconElement autopilot_button = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3030,
               .position = {96, 96},
               .children = ChildList<left_lever>,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kAutopilotMaster},
    .scale = 1,
    .picture_count = 2,
    .callback = AutopilotButtonLamp,
};

constinit StaticImageElement quadrant_face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 3000,
               .children = ChildList<autopilot_button>,
               .image_flags = kDrawPlain},
};
constinit Element* quadrant_elements[] = {&quadrant_face.header, nullptr};

constexpr uint32_t kLeverActions = MOUSE_LEFT_CLICK | MOUSE_LEFT_DRAG;

constinit MouseArea quadrant_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaParent(0, 2, 82, 269),
    AreaTooltipHelp(12705),
    AreaParentEnd(),
    AreaParent(138, 2, 82, 269),
    AreaTooltipHelp(12706),
    AreaParentEnd(),
    AreaParent(96, 96, 28, 28),
    AreaTooltipHelp(12384),
    AreaParentEnd(),
    AreaChild(0, 2, 82, 269, CURSOR_HAND, kLeverActions, LeftLever),
    AreaChild(138, 2, 82, 269, CURSOR_HAND, kLeverActions, RightLever),
    AreaChild(82, 2, 12, 269, CURSOR_HAND, kLeverActions, BothLevers),
    AreaChild(126, 2, 12, 269, CURSOR_HAND, kLeverActions, BothLevers),
    AreaChild(96, 96, 28, 28, CURSOR_HAND, MOUSE_LEFT_CLICK, AutopilotButton),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader thrust_levers_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Thrust_Levers",
    .elements = quadrant_elements,
    .width_mm = 100,
    .mouse_areas = quadrant_mouse,
    .service = QuadrantService,
};

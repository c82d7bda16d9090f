// Autopilot_Heading: the autopilot's heading and height-trim panel. Two
// windows show the heading target and (at BARO) the height target; the
// HEADING switch puts heading hold on (with MACH or BARO selected) or off;
// the HEIGHT TRIM switch, at BARO, moves the height target by 100 ft and is
// drawn pushed for a moment after every change of the target.
//
// Reads: 107 heading target (deg), 109 height-hold target (ft), 106 heading
//   hold on.
// Sends: 66106/66107 heading hold on/off, 65893 height trim DOWN and 65892
//   height trim UP (value 100).
// State: the previous height target and the trim lever's down/up counters;
//   the panel's click (wave 30). Reads AutopilotSelectorPosition.
#include "frame/host_calls.h"
#include "gauges/autopilot/autopilot_selector.h"
#include "gauges/autopilot/target_text.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "sound/click_sound.h"

namespace {

struct HeadingPanelState {
  double previous_target_ft = 0;  // token 109 at the trim lever's last update
  int32_t down_count = 0;         // updates left with the lever pushed towards DOWN
  int32_t up_count = 0;           // updates left with the lever pushed towards UP
  ClickSound click;
};
HeadingPanelState panel;

constexpr int32_t kPushedUpdates = 6;

// Lever pictures 4430..4432.
constexpr double kLeverCentred = 0, kLeverDown = 1, kLeverUp = 2;

bool SelectorAt(AutopilotSelectorPosition position) {
  return autopilot_selector_position == position;
}

// Heading window: the target in whole degrees, three characters; a negative
// target leaves the last text.
double HeadingText(Element* element) {
  const double heading_deg = NumberValue(KindOf<StringElement>(element).sources[0]);
  if (heading_deg >= 0) WriteWholeNumberRight(element, heading_deg);
  return heading_deg;
}

// Height window: the target in feet, five characters, at BARO only; dashes
// at every other position.
double HeightText(Element* element) {
  if (!SelectorAt(AutopilotSelectorPosition::Baro)) {
    WriteElementText(element, "-----");
    return 0;
  }
  const double target_ft = NumberValue(KindOf<StringElement>(element).sources[0]);
  if (!(target_ft >= 0)) return 0;
  WriteWholeNumberRight(element, target_ft);
  return target_ft;
}

// Height-trim lever: pushed for six updates after the target changes, up
// (towards DOWN) when it fell, down (towards UP) when it rose.
double HeightTrimLever(Element* element) {
  const double target_ft = NumberValue(KindOf<IconElement>(element).source);
  if (panel.down_count >= 0) --panel.down_count;
  if (panel.up_count >= 0) --panel.up_count;
  if (panel.previous_target_ft > target_ft) {
    panel.down_count = kPushedUpdates;
    panel.up_count = 0;
  } else if (panel.previous_target_ft < target_ft) {
    panel.up_count = kPushedUpdates;
    panel.down_count = 0;
  }
  panel.previous_target_ft = target_ft;
  if (panel.down_count > 0) return kLeverUp;
  if (panel.up_count > 0) return kLeverDown;
  return kLeverCentred;
}

// Heading switch: up at ON, down at OFF; never centred.
double HeadingSwitch(Element* element) {
  return NumberValue(KindOf<IconElement>(element).source) == 0 ? kLeverDown : kLeverUp;
}

// Heading switch click: off whenever it is on; on only with MACH or BARO.
Bool32 HeadingSwitchClick(MouseContext*, uint32_t) {
  const double heading_hold = LookupNumber(token::kAutopilotHeadingHold);
  if (heading_hold > 0) {
    TriggerKeyEvent(event::kHeadingHoldOff, 0);
    PlayClick(&panel.click);
  } else if (heading_hold == 0 && (SelectorAt(AutopilotSelectorPosition::Mach) ||
                                   SelectorAt(AutopilotSelectorPosition::Baro))) {
    TriggerKeyEvent(event::kHeadingHoldOn, 0);
    PlayClick(&panel.click);
  }
  return 0;
}

// Upper half of the trim switch (marked DOWN): target 100 ft down, at BARO.
Bool32 HeightTrimDown(MouseContext*, uint32_t) {
  if (!SelectorAt(AutopilotSelectorPosition::Baro)) return 0;
  TriggerKeyEvent(event::kHeightTrimDown, 100);
  PlayClick(&panel.click);
  return 0;
}

// Lower half (marked UP): target 100 ft up, at BARO.
Bool32 HeightTrimUp(MouseContext*, uint32_t) {
  if (!SelectorAt(AutopilotSelectorPosition::Baro)) return 0;
  TriggerKeyEvent(event::kHeightTrimUp, 100);
  PlayClick(&panel.click);
  return 0;
}

void HeadingPanelService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  ClickSoundService(&panel.click, kRotaryClickWave, service, extra);
}

constexpr FailureRecord kPanelFailures[] = {{failure::kElectrical, FAILURE_ZERO}, {}};

constinit IconElement heading_switch = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4430,
               .position = {23, 78},
               .failures = kPanelFailures,
               .image_flags = kDrawPlain},
    .source = {.token = token::kAutopilotHeadingHold},
    .scale = 1,
    .picture_count = 3,
    .callback = HeadingSwitch,
};

constinit IconElement height_trim_lever = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4430,
               .position = {58, 78},
               .children = ChildList<heading_switch>,
               .failures = kPanelFailures,
               .image_flags = kDrawPlain},
    .source = {.token = token::kAutopilotHeightTarget},
    .scale = 1,
    .picture_count = 3,
    .callback = HeightTrimLever,
};

constexpr TextStyle kWindowText = {
    .colour = 0xDCDCDC, .highlight = 0x00FFFF, .font = "Arial", .weight = 700};

constinit StringElement heading_window = StringWindow({
    .header = {.position = {13, 1},
               .children = ChildList<height_trim_lever>,
               .failures = kPanelFailures,
               .image_flags = kDrawPlainBright},
    .sources = {{.token = token::kAutopilotHeadingTarget}},
    .box = {36, 19},
    .style = kWindowText,
    .character_count = 3,
    .callback = HeadingText,
});

constinit StringElement height_window = StringWindow({
    .header = {.position = {53, 1},
               .children = ChildList<heading_window>,
               .failures = kPanelFailures,
               .image_flags = kDrawPlainBright},
    .sources = {{.token = token::kAutopilotHeightTarget}},
    .box = {56, 19},
    .style = kWindowText,
    .character_count = 5,
    .callback = HeightText,
});

constinit StaticImageElement heading_panel_face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4420,
               .children = ChildList<height_window>,
               .image_flags = kDrawPlain},
};
constinit Element* heading_panel_elements[] = {&heading_panel_face.header, nullptr};

constinit MouseArea heading_panel_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Autopilot heading switch"),
    AreaChild(8, 78, 44, 78, CURSOR_HAND, MOUSE_LEFT_CLICK, HeadingSwitchClick),
    AreaChild(58, 78, 44, 40, CURSOR_DECREASE, MOUSE_LEFT_CLICK, HeightTrimDown),
    AreaChild(58, 118, 44, 40, CURSOR_INCREASE, MOUSE_LEFT_CLICK, HeightTrimUp),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader autopilot_heading_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Autopilot_Heading",
    .elements = heading_panel_elements,
    .width_mm = 70,
    .mouse_areas = heading_panel_mouse,
    .service = HeadingPanelService,
};

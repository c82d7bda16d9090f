// HUD_Dimming_Switch: the head-up display's four-position brightness knob.
// The left half steps towards bright green (step 0), the right half towards
// red (step 3), one step a click, with a click sound; at either end a click
// changes nothing and is silent.
//
// Reads: nothing. Sends: nothing.
// State: writes HudBrightness (owned by Head_Up_Display, hud_state.h); the
//   knob's click (device and buffer for wave 10, shared by its placements).
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/hud/hud_state.h"
#include "sound/click_sound.h"

namespace {
ClickSound dimming_click;
}  // namespace

// Knob picture: turned to the brightness step, 0 to 3.
static double HudDimmingPicture(Element*) { return HudBrightness; }

// One step towards bright green, with a click; silent at step 0.
static Bool32 HudDimmingDown(MouseContext*, uint32_t) {
  if (HudBrightness > kHudBrightestStep) {
    --HudBrightness;
    PlayClick(&dimming_click);
  }
  return 0;
}

// One step towards red, with a click; silent at step 3.
static Bool32 HudDimmingUp(MouseContext*, uint32_t) {
  if (HudBrightness < kHudRedStep) {
    ++HudBrightness;
    PlayClick(&dimming_click);
  }
  return 0;
}

static void HudDimmingService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  ClickSoundService(&dimming_click, kSwitchClickWave, service, extra);
}

static constinit IconElement hud_dimming_knob = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4400,
               .position = {26, 26},
               .image_flags = kDrawPlain},
    .scale = 1,
    .picture_count = 4,
    .callback = HudDimmingPicture,
};

static constinit StaticImageElement hud_dimming_plate = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4390,
               .children = ChildList<hud_dimming_knob>,
               .image_flags = kDrawPlain},
};

static constinit Element* hud_dimming_switch_elements[] = {&hud_dimming_plate.header, nullptr};

// clang-format off
static constinit MouseArea hud_dimming_switch_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltip("HUD dimming switch"),
        AreaChild(18, 17, 39, 71, CURSOR_DECREASE, MOUSE_LEFT_CLICK, HudDimmingDown),
        AreaChild(57, 17, 39, 71, CURSOR_INCREASE, MOUSE_LEFT_CLICK, HudDimmingUp),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader hud_dimming_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "HUD_Dimming_Switch",
    .elements = hud_dimming_switch_elements,
    .width_mm = 30,
    .mouse_areas = hud_dimming_switch_mouse,
    .service = HudDimmingService,
};

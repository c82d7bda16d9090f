// HUD_Mainswitch: the head-up display's on/off toggle. Every click flips
// the HUD's power and clicks.
//
// Reads: nothing. Sends: nothing.
// State: writes HudPower (owned by Head_Up_Display, hud_state.h); the
//   switch's click (device and buffer for wave 10, shared by its placements).
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/hud/hud_state.h"
#include "sound/click_sound.h"

namespace {
ClickSound mainswitch_click;
}  // namespace

// Toggle picture: down (0) off, up (1) on.
static double HudMainswitchPicture(Element*) { return HudPower != 0 ? 1 : 0; }

// Flips the HUD's power and clicks, on every click.
static Bool32 HudMainswitchClick(MouseContext*, uint32_t) {
  HudPower = HudPower == 0 ? 1 : 0;
  PlayClick(&mainswitch_click);
  return 0;
}

static void HudMainswitchService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  ClickSoundService(&mainswitch_click, kSwitchClickWave, service, extra);
}

static constinit IconElement hud_mainswitch_toggle = {
    .header = {.kind = ElementKind::Icon, .picture = 4360, .image_flags = kDrawPlain},
    .scale = 1,
    .picture_count = 2,
    .callback = HudMainswitchPicture,
};

static constinit StaticImageElement hud_mainswitch_base = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4350,
               .children = ChildList<hud_mainswitch_toggle>,
               .image_flags = kDrawPlain},
};

static constinit Element* hud_mainswitch_elements[] = {&hud_mainswitch_base.header, nullptr};

// clang-format off
static constinit MouseArea hud_mainswitch_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltip("HUD mainswitch"),
        AreaChild(0, 0, 30, 51, CURSOR_HAND, MOUSE_LEFT_CLICK, HudMainswitchClick),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader hud_mainswitch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "HUD_Mainswitch",
    .elements = hud_mainswitch_elements,
    .width_mm = 30,
    .mouse_areas = hud_mainswitch_mouse,
    .service = HudMainswitchService,
};

// Autopilot_Light_Switch: the autopilot engage switch, a square push-button
// lamp reading OFF, RDY (a mode selected, master off) or ENG (master on).
// A press engages or disconnects the autopilot through AutopilotMasterClick.
// With the panel lights on, an engaged lamp glows: the lit overlay, listed
// with the OFF face, is given the ENG face in each placement's copy at
// install.
//
// Reads: 103 autopilot master, 10 panel lights.
// Sends: through AutopilotMasterClick, 65580 (engage) or 65817, 66107,
//   66110, 66104, 65580 (disconnect).
// State: the switch's click (wave 30). Reads and (by a disconnect) resets
//   AutopilotSelectorPosition.
#include "frame/host_calls.h"
#include "gauges/autopilot/autopilot_selector.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "sound/click_sound.h"

namespace {

struct LightSwitchState {
  ClickSound click;
};
LightSwitchState light_switch;

constexpr int32_t kEngagedFace = 4442;

// Switch face: ENG while the master is on, RDY with a mode selected, else OFF.
double SwitchFace(Element* element) {
  if (NumberValue(KindOf<IconElement>(element).source) > 0) return 2;
  return autopilot_selector_position != AutopilotSelectorPosition::Off ? 1 : 0;
}

// Lit overlay: drawn while the master is on and the panel lights are on.
double LitOverlay(Element* element) {
  const bool engaged = NumberValue(KindOf<IconElement>(element).source) > 0;
  return engaged && LookupNumber(token::kPanelLights) > 0 ? 0 : -1;
}

Bool32 MasterButton(MouseContext*, uint32_t) {
  AutopilotMasterClick(&light_switch.click);
  return 0;
}

// The placement's lit overlay: the element drawn over the switch face.
Element* LitOverlayOf(GaugeHeader* gauge) {
  Element* chain = gauge->elements ? gauge->elements[0] : nullptr;
  for (int depth = 0; depth < 2 && chain != nullptr; ++depth)
    chain = chain->children ? chain->children[0] : nullptr;
  return chain;
}

void LightSwitchService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  if (service == SERVICE_INSTALL) {
    // The overlay is listed with the OFF face; drawn lit over the ENG face
    // that would make an engaged lamp read OFF at night, so the copy shows
    // the lit ENG face instead.
    if (Element* overlay = LitOverlayOf(gauge); overlay && overlay->kind == ElementKind::Icon)
      overlay->picture = kEngagedFace;
  }
  ClickSoundService(&light_switch.click, kRotaryClickWave, service, extra);
}

constexpr FailureRecord kSwitchFailures[] = {{failure::kElectrical, FAILURE_HIDE}, {}};

constinit IconElement lit_overlay = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4440,
               .failures = kSwitchFailures,
               .image_flags = kDrawLitPlain},
    .source = {.token = token::kAutopilotMaster},
    .scale = 1,
    .picture_count = 1,
    .callback = LitOverlay,
};

constinit IconElement switch_face = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4440,
               .children = ChildList<lit_overlay>,
               .failures = kSwitchFailures,
               .image_flags = kDrawPlain},
    .source = {.token = token::kAutopilotMaster},
    .scale = 1,
    .picture_count = 3,
    .callback = SwitchFace,
};

constinit StaticImageElement switch_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4440,
               .children = ChildList<switch_face>,
               .image_flags = kDrawPlain},
};
constinit Element* light_switch_elements[] = {&switch_background.header, nullptr};

constinit MouseArea light_switch_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Autopilot light and switch"),
    AreaChild(0, 0, 81, 81, CURSOR_HAND, MOUSE_LEFT_CLICK, MasterButton),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader autopilot_light_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Autopilot_Light_Switch",
    .elements = light_switch_elements,
    .width_mm = 40,
    .mouse_areas = light_switch_mouse,
    .service = LightSwitchService,
};

// Landing_Lights_Switch: the LANDING LAMP switch (LAND, TAXI, OFF). The
// lever shows LAND while the landing lamps are on and OFF otherwise (the
// TAXI picture is never shown); a click plays the switch click and then
// sends the landing-lamps event.
//
// Reads: 14 landing lamps (on when above 0).
// Sends: 65751 (0) landing lamps on/off.
// State: the click sound (wave 10), module-wide.
#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "sound/click_sound.h"

namespace {

ClickSound click;

// 2 LAND while the lamps are on, else 0 OFF.
double LampLever(Element* element) {
  return NumberValue(KindOf<IconElement>(element).source) > 0 ? 2 : 0;
}

Bool32 LandingLampClick(MouseContext*, uint32_t) {
  PlayClick(&click);
  TriggerKeyEvent(event::kLandingLightsToggle, 0);
  return 0;
}

void LandingLightsService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  ClickSoundService(&click, kSwitchClickWave, service, extra);
}

constinit IconElement lever = {
    .header = {.kind = ElementKind::Icon, .picture = 490, .image_flags = kDrawPlain},
    .source = {.token = token::kLandingLamps},
    .scale = 1,
    .picture_count = 3,
    .callback = LampLever,
};

constinit StaticImageElement plate = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 490,
               .children = ChildList<lever>,
               .image_flags = kDrawPlain},
};

constinit Element* landing_lights_elements[] = {&plate.header, nullptr};

constinit MouseArea landing_lights_mouse[] = {
    AreaParent(0, 0, 0, 0, 43838),
    AreaChild(0, 26, 76, 110, CURSOR_HAND, MOUSE_LEFT_CLICK, LandingLampClick),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader landing_lights_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Landing_Lights_Switch",
    .elements = landing_lights_elements,
    .width_mm = 40,
    .mouse_areas = landing_lights_mouse,
    .service = LandingLightsService,
};

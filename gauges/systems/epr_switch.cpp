// EPR_Switch: the two-position switch that chooses the engine the pressure
// ratio gauge shows. The plate is drawn with the lever towards PORT; at STBD
// the icon lays the other lever over it. Each click toggles and clicks.
//
// Reads: nothing (the icon has no variable).
// Sends: nothing to the simulator.
// Owns: epr_switch_position (epr_switch_position.h); the switch click
// (device and wave 10), shared by every placement.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/systems/epr_switch_position.h"
#include "sound/click_sound.h"

EprSwitchPosition epr_switch_position = EprSwitchPosition::Port;

namespace {

ClickSound click;

// The STBD lever: not drawn at PORT, picture 1420 at STBD.
double EprSwitchLever(Element*) { return epr_switch_position == EprSwitchPosition::Port ? -1 : 0; }

// A click moves the lever to the other engine and clicks.
Bool32 EprSwitchClick(MouseContext*, uint32_t) {
  epr_switch_position = epr_switch_position == EprSwitchPosition::Stbd ? EprSwitchPosition::Port
                                                                       : EprSwitchPosition::Stbd;
  PlayClick(&click);
  return 0;
}

// The click sound: loaded at install, released at unload.
void EprSwitchService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  ClickSoundService(&click, kSwitchClickWave, service, extra);
}

constinit IconElement stbd_lever = {
    .header = {.kind = ElementKind::Icon, .picture = 1420, .image_flags = kDrawPlain},
    .scale = 1,
    .picture_count = 1,
    .callback = EprSwitchLever,
};

constinit StaticImageElement plate = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1410,
               .children = ChildList<stbd_lever>,
               .image_flags = kDrawPlain},
};

constinit Element* epr_switch_elements[] = {&plate.header, nullptr};

// clang-format off
constinit MouseArea epr_switch_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltip("EPR switch"),
        AreaChild(25, 0, 45, 29, CURSOR_HAND, MOUSE_LEFT_CLICK, EprSwitchClick),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

}  // namespace

constinit GaugeHeader epr_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "EPR_Switch",
    .elements = epr_switch_elements,
    .width_mm = 30,
    .mouse_areas = epr_switch_mouse,
    .service = EprSwitchService,
};

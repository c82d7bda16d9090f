// Battery_Airbrake_Switch: the panel with the AIRBRAKE STANDBY switch (IN,
// OFF, OUT: the airbrake lever design of airbrake_lever.h, with its own
// state), the two A.C. GENERATORS switches (PORT, STBD.) and the BATTERY
// MASTER switch (FLIGHT, OFF). The generator and battery toggles are plain
// host-event buttons whose lever pictures follow the simulator's switches.
// The gauge opens a click sound (wave 10) like the other switches, but none
// of its controls plays it.
//
// Reads: 325 airbrake position (the standby toggle picture); 326 airbrake
//   position (looked up by the OUT half); 364 battery master; 575 starboard
//   and 565 port generator switch (0 off, 1 on: the toggle pictures).
// Sends: 66065 (0), 65786 (8192), 66064 (0) as Airbrake_Switch; by the host
//   from the mouse areas 66363 port generator, 66364 starboard generator,
//   66241 battery master.
// State: this gauge's AirbrakeLeverState (not Airbrake_Switch's) and its
//   click sound, module-wide.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/systems/airbrake_lever.h"
#include "sound/click_sound.h"

namespace {

AirbrakeLeverState lever_state;
ClickSound click;

// 0 at OFF, 1 at IN (up), 2 at OUT (down).
double StandbyToggleTilt(Element* element) {
  return AirbrakeLeverTilt(lever_state, NumberValue(KindOf<IconElement>(element).source));
}

void BatteryAirbrakeService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  ClickSoundService(&click, kSwitchClickWave, service, extra);
}

constinit IconElement port_generator = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4060,
               .position = {1, 185},
               .image_flags = kDrawPlain},
    .source = {.token = token::kPortGeneratorSwitch},
    .scale = 1,
    .picture_count = 2,
};

constinit IconElement starboard_generator = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4060,
               .position = {60, 185},
               .children = ChildList<port_generator>,
               .image_flags = kDrawPlain},
    .source = {.token = token::kStarboardGeneratorSwitch},
    .scale = 1,
    .picture_count = 2,
};

constinit IconElement battery_master = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4060,
               .position = {141, 185},
               .children = ChildList<starboard_generator>,
               .image_flags = kDrawPlain},
    .source = {.token = token::kBatteryMasterSwitch},
    .scale = 1,
    .picture_count = 2,
};

constinit IconElement standby_toggle = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4050,
               .position = {114, 40},
               .children = ChildList<battery_master>,
               .image_flags = kDrawPlain},
    .source = {.token = token::kAirbrakeLeverPosition},
    .scale = 1,
    .picture_count = 3,
    .callback = StandbyToggleTilt,
};

constinit StaticImageElement panel = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4040,
               .children = ChildList<standby_toggle>,
               .image_flags = kDrawPlain},
};

constinit Element* battery_airbrake_elements[] = {&panel.header, nullptr};

constinit MouseArea battery_airbrake_mouse[] = {
    AreaParent(0, 0, 0, 0),
    // Help areas: the standby switch, the generators, the battery.
    AreaParent(114, 19, 72, 114),
    AreaTooltipHelp(12800),
    AreaParentEnd(),
    AreaParent(6, 185, 60, 80, 43903),
    AreaParentEnd(),
    AreaParent(67, 185, 60, 80, 43903),
    AreaParentEnd(),
    AreaParent(147, 185, 60, 80, 43795),
    AreaParentEnd(),
    // The controls.
    AreaChild(114, 19, 72, 57, CURSOR_DECREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, AirbrakeInClick),
    AreaChild(114, 76, 72, 57, CURSOR_INCREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, AirbrakeOutClick),
    AreaChildEvent(6, 185, 60, 80, CURSOR_HAND, MOUSE_LEFT_CLICK, event::kPortGeneratorToggle),
    AreaChildEvent(67, 185, 60, 80, CURSOR_HAND, MOUSE_LEFT_CLICK,
                   event::kStarboardGeneratorToggle),
    AreaChildEvent(147, 185, 60, 80, CURSOR_HAND, MOUSE_LEFT_CLICK, event::kBatteryMasterToggle),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader battery_airbrake_switch_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Battery_Airbrake_Switch",
    .elements = battery_airbrake_elements,
    .width_mm = 40,
    .mouse_areas = battery_airbrake_mouse,
    .service = BatteryAirbrakeService,
};

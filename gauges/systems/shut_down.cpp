// Shut_Down: an invisible gauge that switches every radio panel off when it
// is attached while the simulator reports the shut-down condition. The
// radios stay off until their own power switches are clicked.
//
// Reads: 60 shut-down condition (at SERVICE_ATTACH only; above 0: shut down).
// Sends: 65836, 65832, 65833, whatever the radios' flags were before.
// State: none of its own; clears every flag of RadioPowerState.
#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/radios/radio_power.h"

namespace {

// At attach: ADF and its tone, then COM1, COM2 and NAV1, then NAV2, then the
// transponder, each group followed by its event. No sound.
void ShutDownService(GaugeHeader* gauge, int32_t service, uint32_t) {
  if (gauge == nullptr || service != SERVICE_ATTACH) return;
  if (!(LookupNumber(token::kShutDownCondition) > 0)) return;
  radio_power.adf_on = false;
  radio_power.adf_tone_on = false;
  TriggerKeyEvent(event::kAdfAudioOff, 0);
  radio_power.com1_on = false;
  radio_power.com2_on = false;
  radio_power.nav1_on = false;
  TriggerKeyEvent(event::kRadioSwitchedOff, 0);
  radio_power.nav2_on = false;
  TriggerKeyEvent(event::kRadiosShutDown, 0);
  radio_power.transponder_on = false;
}

constinit StaticImageElement shut_down_picture = {
    .header = {.kind = ElementKind::StaticImage, .picture = 60, .image_flags = kDrawPlain},
};
constinit Element* shut_down_elements[] = {&shut_down_picture.header, nullptr};
constinit MouseArea shut_down_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

}  // namespace

constinit GaugeHeader shut_down_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Shut_Down",
    .elements = shut_down_elements,
    .width_mm = 30,
    .mouse_areas = shut_down_mouse,
    .service = ShutDownService,
};

// Radio_Altimeter_5000: the main radio altimeter. A non-linear dial from 0
// to 5000 ft with the decision-height (DH) marker, the DH knob, the OFF flag
// and an on/off function on the knob; its service callback runs the height
// callouts, recorded calls from 2500 ft down to 10 ft and one at the
// decision height, each played once as the aircraft descends through it.
//
// Reads (heights in metres): 614 radio altitude, 615 decision height,
//   65 vertical speed (1/256 m/s), 279 failure flag word (1 brings the OFF
//   flag into view), 755 electrical supply level (callouts need 20).
// Parameters: "s1" enables the callouts.
// Sends: DH up 66321, DH down 66322 (value 1 below 300 ft, else 0).
// State: RadioAltimeterState and the callout slots (radio_altimeter_state.h),
//   shared with Radio_Altimeter_Lights.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "frame/find_key.h"
#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/radios/radio_altimeter_state.h"
#include "sound/sound.h"

RadioAltimeterState radio_altimeter;

CalloutSlot callout_slots[] = {
    {.threshold_m = 0, .wave_id = 2320, .volume = -500},  // the decision height
    {.threshold_m = FeetToMetres(2500), .wave_id = 2200, .volume = -500},
    {.threshold_m = FeetToMetres(1000), .wave_id = 2210, .volume = -500},
    {.threshold_m = FeetToMetres(500), .wave_id = 2220, .volume = -500},
    {.threshold_m = FeetToMetres(400), .wave_id = 2230, .volume = -500},
    {.threshold_m = FeetToMetres(300), .wave_id = 2240, .volume = -500},
    {.threshold_m = FeetToMetres(200), .wave_id = 2250, .volume = -500},
    {.threshold_m = FeetToMetres(100), .wave_id = 2260, .volume = -500},
    {.threshold_m = FeetToMetres(50), .wave_id = 2270, .volume = -500},
    {.threshold_m = FeetToMetres(40), .wave_id = 2280, .volume = -500},
    {.threshold_m = FeetToMetres(30), .wave_id = 2290, .volume = -500},
    {.threshold_m = FeetToMetres(20), .wave_id = 2300, .volume = -500},
    {.threshold_m = FeetToMetres(10), .wave_id = 2310, .volume = -500},
};
static_assert(std::size(callout_slots) == kCalloutSlotCount,
              "the decision-height slot and twelve heights");

namespace {

constexpr size_t kFixedSlots = kCalloutSlotCount - 1;

constexpr FailureRecord kNeedleFailures[] = {{failure::kElectrical, FAILURE_ZERO}, {}};

// Shared by the radio-altitude needle and the DH marker. Zero at the
// bottom, 500 ft at the top (the left half covers 0 to 500), closing up
// towards 5000 ft at the lower right, where it stops.
constinit CalibrationPoint radio_altitude_scale[] = {
    {150, 278, FeetToMetres(-1)},    {150, 278, FeetToMetres(0)},    {150, 24, FeetToMetres(500)},
    {224, 50, FeetToMetres(800)},    {253, 74, FeetToMetres(1000)},  {265, 100, FeetToMetres(1200)},
    {272, 121, FeetToMetres(1400)},  {272, 138, FeetToMetres(1600)}, {274, 153, FeetToMetres(1800)},
    {276, 166, FeetToMetres(2000)},  {268, 189, FeetToMetres(2500)}, {266, 207, FeetToMetres(3000)},
    {255, 217, FeetToMetres(3500)},  {249, 225, FeetToMetres(4000)}, {238, 236, FeetToMetres(5000)},
    {238, 236, FeetToMetres(99999)},
};

bool RadioAltimeterOn() { return radio_altimeter.on != 0; }

// OFF flag: in view (picture 0) while off; else the failure word minus 1 as
// an unsigned number, so only a word of 1 shows it.
double OffFlag(Element* element) {
  if (!RadioAltimeterOn()) return 0;
  const auto failure = static_cast<uint32_t>(IntegerValue(KindOf<IconElement>(element).source));
  return static_cast<double>(failure - 1u);
}

// Radio-altitude needle: the radio altitude while on, 0 while off.
double RadioAltitudeNeedle(Element* element) {
  if (!RadioAltimeterOn()) return 0;
  return NumberValue(KindOf<NeedleElement>(element).source);
}

// The radio-altitude needle of the knob's own placement: the third element
// of its chain.
const NeedleElement* RadioAltitudeNeedleOf(const GaugeHeader* gauge) {
  if (gauge == nullptr || gauge->elements == nullptr) return nullptr;
  const Element* element = gauge->elements[0];
  for (int depth = 0; depth < 2 && element != nullptr; ++depth)
    element = element->children ? element->children[0] : nullptr;
  if (element == nullptr || element->kind != ElementKind::Needle) return nullptr;
  return &KindOf<NeedleElement>(element);
}

// DH knob: turns twenty times as far as the DH marker, whose direction it
// works out from the angles the host stored in the needle's table.
double DhKnob(Element* element) {
  const NeedleElement* needle = RadioAltitudeNeedleOf(element->gauge);
  if (needle == nullptr || needle->table == nullptr || needle->table_entries < 2) return 0;
  const double height_m = NumberValue(KindOf<NeedleElement>(element).source);
  if (!std::isfinite(height_m)) return 0;

  const CalibrationPoint* table = needle->table;
  const int32_t last = needle->table_entries - 1;
  int32_t segment = -1;
  if (height_m >= std::min(table[0].value, table[last].value) &&
      height_m <= std::max(table[0].value, table[last].value)) {
    for (int32_t i = 0; i < last && segment < 0; ++i) {
      const double a = table[i].value - height_m;
      const double b = table[i + 1].value - height_m;
      if ((a <= 0 && b >= 0) || (a >= 0 && b <= 0)) segment = i;  // on opposite sides, or one equal
    }
  }
  if (segment < 0)
    segment = std::fabs(height_m - table[last].value) <= std::fabs(height_m - table[0].value)
                  ? last - 1
                  : 0;

  const CalibrationPoint& from = table[segment];
  const CalibrationPoint& to = table[segment + 1];
  if (from.value == to.value) return 20 * from.angle;
  const double angle_deg =
      ((height_m - to.value) * from.angle + (from.value - height_m) * to.angle) /
      (from.value - to.value);
  return 20 * angle_deg;
}

// DH knob halves: a left click steps the decision height (finely below
// 300 ft), a right click switches the radio altimeter on or off.
template <bool Up>
Bool32 DhKnobClick(MouseContext*, uint32_t mouse_flags) {
  if (mouse_flags & MOUSE_LEFT_CLICK) {
    const double height_m = LookupNumber(token::kDecisionHeight);
    const uint32_t fine = height_m < FeetToMetres(300) ? 1 : 0;
    if (Up && height_m < FeetToMetres(2500)) TriggerKeyEvent(event::kDecisionHeightUp, fine);
    if (!Up && height_m > 0) TriggerKeyEvent(event::kDecisionHeightDown, fine);
  } else if (mouse_flags & MOUSE_RIGHT_CLICK) {
    radio_altimeter.on = RadioAltimeterOn() ? 0 : 1;
  }
  return 0;
}

// Callouts are on for a parameter string with "s" followed by the number 1.
bool CalloutsWanted(const char* parameters) {
  if (parameters == nullptr || parameters[0] == '\0') return false;
  const char* key = FindKey(parameters, "s");
  return key != nullptr && ReadIntegerAfterKey(key) == 1;
}

// The twelve heights' buffers, then the decision height's, then the device.
void UnloadCallouts() {
  for (size_t i = 1; i < kCalloutSlotCount; ++i) ReleaseSoundBuffer(&callout_slots[i].buffer);
  ReleaseSoundBuffer(&callout_slots[kDecisionHeightSlot].buffer);
  ReleaseSoundDevice(&radio_altimeter.device);
}

// One device and a buffer per slot, the decision height's first; stops at
// the first failure, leaving the rest silent. What an earlier placement of
// the gauge opened is released first: nothing would refer to it any more.
void InstallCallouts(const GaugeHeader* gauge, uint32_t module_handle) {
  radio_altimeter.callouts_enabled = CalloutsWanted(gauge->parameters) ? 1 : 0;
  if (!radio_altimeter.callouts_enabled) return;
  UnloadCallouts();
  radio_altimeter.module_handle = module_handle;
  radio_altimeter.window = FindHostWindow();
  if (!CreateSoundDevice(radio_altimeter.window, &radio_altimeter.device)) return;
  for (CalloutSlot& slot : callout_slots) {
    if (LoadWave(radio_altimeter.device, &slot.buffer, slot.wave_id, module_handle) == 0) return;
    SetSoundVolume(&slot.buffer, slot.volume);
  }
}

// Plays a slot whose threshold was reached or crossed downwards since the
// last update, descending at least as fast as the threshold's figure (feet
// per minute against metres), unless its call still sounds.
bool TryCallout(CalloutSlot& slot, double altitude_m, double previous_altitude_m) {
  const bool crossed = altitude_m <= slot.threshold_m && slot.threshold_m <= previous_altitude_m;
  if (!crossed || !(radio_altimeter.filtered_vertical_speed_fpm <= -slot.threshold_m)) return false;
  if (IsSoundPlaying(&slot.buffer)) return false;
  PlaySound(&slot.buffer, false);
  return true;
}

void RunCallouts() {
  const double previous_altitude_m = radio_altimeter.previous_altitude_m;
  const double altitude_m = LookupNumber(token::kRadioAltitude);
  radio_altimeter.previous_altitude_m = altitude_m;
  callout_slots[kDecisionHeightSlot].threshold_m = LookupNumber(token::kDecisionHeight);

  // A vertical speed the host cannot give (NaN, infinite) is left out of
  // the filter rather than ending it for the rest of the flight.
  const double vertical_speed_fpm = LookupNumber(token::kVerticalSpeed) / 256 * kFeetPerMetre * 60;
  if (std::isfinite(vertical_speed_fpm)) {
    radio_altimeter.filtered_vertical_speed_fpm =
        0.1 * vertical_speed_fpm + 0.9 * radio_altimeter.filtered_vertical_speed_fpm;
  }

  if (!RadioAltimeterOn() || !radio_altimeter.callouts_enabled ||
      !(LookupNumber(token::kElectricalSupplyLevel) >= 20))
    return;
  if (TryCallout(callout_slots[kDecisionHeightSlot], altitude_m, previous_altitude_m)) return;
  const size_t slots =
      std::min(static_cast<size_t>(std::max(radio_altimeter.slot_count, 0)), kFixedSlots);
  for (size_t i = 1; i <= slots; ++i)
    if (TryCallout(callout_slots[i], altitude_m, previous_altitude_m)) return;
}

// The callout engine.
void CalloutService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  switch (service) {
    case SERVICE_INSTALL:
      InstallCallouts(gauge, extra);
      break;
    case SERVICE_ATTACH:
      radio_altimeter.slot_count = 12;
      radio_altimeter.previous_altitude_m = LookupNumber(token::kRadioAltitude);
      break;
    case SERVICE_UPDATE:
      RunCallouts();
      break;
    case SERVICE_UNLOAD:
      UnloadCallouts();
      break;
    default:
      break;
  }
}

// Records, from the end of the chain.

constinit NeedleElement dh_knob = {
    .header = {.kind = ElementKind::Needle,
               .picture = 2180,
               .position = {274, 269},
               .centre = {25, 25},
               .image_flags = kDrawSmooth},
    .source = {.token = token::kDecisionHeight},
    .callback = DhKnob,
};
constinit StaticImageElement cover = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2190,
               .children = ChildList<dh_knob>,
               .image_flags = kDrawPlain},
};
constinit NeedleElement dh_marker = OnTable<radio_altitude_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2150,
               .position = {150, 150},
               .centre = {0, 9},
               .children = ChildList<cover>,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kDecisionHeight},
});
constinit NeedleElement radio_altitude_needle = OnTable<radio_altitude_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2140,
               .position = {150, 150},
               .centre = {14, 14},
               .children = ChildList<dh_marker>,
               .failures = kNeedleFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kRadioAltitude},
    .callback = RadioAltitudeNeedle,
});
constinit IconElement off_flag = {
    .header = {.kind = ElementKind::Icon,
               .picture = 2170,
               .position = {128, 220},
               .children = ChildList<radio_altitude_needle>,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kInstrumentFailureFlag},
    .scale = 1,
    .picture_count = 1,
    .callback = OffFlag,
};
constinit StaticImageElement dial = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2130,
               .children = ChildList<off_flag>,
               .image_flags = kDrawLitPlain},
};
constinit Element* radio_altimeter_5000_elements[] = {&dial.header, nullptr};

constexpr uint32_t kKnobFlags = MOUSE_LEFT_CLICK | MOUSE_REPEAT | MOUSE_RIGHT_CLICK;

constinit MouseArea radio_altimeter_5000_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaParent(0, 0, 300, 250),
    AreaTooltipHelp(12297),
    AreaParentEnd(),
    AreaParent(0, 250, 50, 50),
    AreaTooltipHelp(12299),
    AreaParentEnd(),
    AreaChild(249, 244, 25, 50, CURSOR_DECREASE, kKnobFlags, DhKnobClick<false>),
    AreaChild(274, 244, 25, 50, CURSOR_INCREASE, kKnobFlags, DhKnobClick<true>),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader radio_altimeter_5000_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_Altimeter_5000",
    .elements = radio_altimeter_5000_elements,
    .width_mm = 100,
    .mouse_areas = radio_altimeter_5000_mouse,
    .service = CalloutService,
};

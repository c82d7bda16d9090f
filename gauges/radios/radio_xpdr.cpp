// Radio_XPDR: the transponder (IFF) control panel. Four code drums, an up
// and a down area over each drum, the ON/OFF toggle with its click, the
// power lamp and the IDENT push-button picture.
//
// Reads: 38 the transponder code, four 4-bit digits (thousands in the top
//   nibble of the low 16 bits), as an unsigned word.
// Sends (value 0, only while on): thousands up 65651 / down 66455, hundreds
//   65652 / 66456, tens 65653 / 66457, units 65654 / 66458. Stepping a digit
//   past 7 or below 0 is left to the host.
// State: the transponder flag of RadioPowerState; the code cache (a
//   four-digit decimal number), refreshed at SERVICE_UPDATE and by every
//   drum callback; the click (wave 30).
#include <cmath>
#include <cstdint>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/radios/radio_family.h"
#include "gauges/radios/radio_power.h"
#include "sound/click_sound.h"

namespace {

struct TransponderState {
  double code = 0;  // e.g. 7700 for the word 0x7700
  ClickSound click;
};
TransponderState transponder;

constexpr FailureRecord kXpdrFailures[] = {
    {failure::kAvionics, FAILURE_HIDE}, {failure::kTransponder, FAILURE_NO_EFFECT}, {}};

// The code word as a decimal number: 1000 d3 + 100 d2 + 10 d1 + d0, the
// thousands taking every bit above the third nibble.
double ReadCode() {
  const uint32_t word = LookupWord(token::kTransponderCode);
  transponder.code = 1000 * std::floor(word / 4096.0) + 100 * BcdDigit(word, 2) +
                     10 * BcdDigit(word, 1) + BcdDigit(word, 0);
  return transponder.code;
}

bool TransponderOn() { return radio_power.transponder_on; }

// One drum of the code, lit while on.
template <int Place>
double CodeDrum(Element* element) {
  LightRadioDigits(element, TransponderOn());
  return OnStrip(DigitAt(ReadCode(), Place), 10);
}

// Thousands drum: everything above the hundreds (one digit for a code word).
double ThousandsDrum(Element* element) {
  LightRadioDigits(element, TransponderOn());
  return OnStrip(std::floor(ReadCode() / 1000), 10);
}

double PowerLamp(Element*) { return PowerLampPicture(TransponderOn()); }

double PowerSwitch(Element*) { return PowerSwitchPicture(TransponderOn()); }

// A code digit up or down, while the transponder is on.
template <event::Event Event>
Bool32 StepDigit(MouseContext*, uint32_t) {
  if (TransponderOn()) TriggerKeyEvent(Event, 0);
  return 0;
}

// One area toggles the power, with a click each time.
Bool32 TogglePower(MouseContext*, uint32_t) {
  radio_power.transponder_on = !radio_power.transponder_on;
  PlayClick(&transponder.click);
  return 0;
}

// IDENT shows the hand but does nothing.
Bool32 IdentButton(MouseContext*, uint32_t) { return 0; }

void TransponderService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  if (service == SERVICE_UPDATE) ReadCode();
  ClickSoundService(&transponder.click, kRotaryClickWave, service, extra);
}

// Records, from the end of the chain.

constinit IconElement power_switch = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3420,
               .position = {27, 8},
               .image_flags = kDrawPlain},
    .scale = 1,
    .picture_count = 2,
    .callback = PowerSwitch,
};
constinit IconElement power_lamp = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3430,
               .position = {53, 79},
               .children = ChildList<power_switch>,
               .failures = kXpdrFailures,
               .image_flags = kDrawPlainBright},
    .scale = 1,
    .picture_count = 1,
    .callback = PowerLamp,
};
// Always its first picture: no variable, no callback.
constinit IconElement ident_button = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3440,
               .position = {209, 29},
               .children = ChildList<power_lamp>,
               .failures = kXpdrFailures,
               .image_flags = kDrawPlain},
    .scale = 1,
    .picture_count = 2,
};
constinit MovingImageElement thousands_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 3410,
               .position = {118, 59},
               .children = ChildList<ident_button>,
               .failures = kXpdrFailures,
               .image_flags = kDrawSmooth},
    .y_source = {.token = token::kTransponderCode},
    .y_max = 10,
    .y_callback = ThousandsDrum,
};
constinit MovingImageElement hundreds_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 3410,
               .position = {141, 59},
               .children = ChildList<thousands_drum>,
               .failures = kXpdrFailures,
               .image_flags = kDrawSmooth},
    .y_source = {.token = token::kTransponderCode},
    .y_max = 10,
    .y_callback = CodeDrum<100>,
};
constinit MovingImageElement tens_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 3410,
               .position = {164, 59},
               .children = ChildList<hundreds_drum>,
               .failures = kXpdrFailures,
               .image_flags = kDrawSmooth},
    .y_max = 10,
    .y_callback = CodeDrum<10>,
};
constinit MovingImageElement units_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 3410,
               .position = {187, 59},
               .children = ChildList<tens_drum>,
               .failures = kXpdrFailures,
               .image_flags = kDrawSmooth},
    .y_source = {.token = token::kTransponderCode},
    .y_max = 10,
    .y_callback = CodeDrum<1>,
};
constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 3400,
               .children = ChildList<units_drum>,
               .image_flags = kDrawPlain},
};
constinit Element* xpdr_elements[] = {&face.header, nullptr};

constexpr uint32_t kStep = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

constinit MouseArea xpdr_mouse[] = {
    AreaParent(0, 0, 0, 0, 42762),
    AreaTooltipHelp(12672),
    AreaChild(29, 12, 24, 60, CURSOR_HAND, MOUSE_LEFT_CLICK, TogglePower),
    AreaParent(118, 59, 78, 17, 43618),  // code window
    AreaParentEnd(),
    AreaChild(111, 68, 23, 23, CURSOR_DECREASE, kStep, StepDigit<event::kTransponderThousandsDown>),
    AreaChild(111, 44, 23, 23, CURSOR_INCREASE, kStep, StepDigit<event::kTransponderThousandsUp>),
    AreaChild(135, 68, 23, 23, CURSOR_DECREASE, kStep, StepDigit<event::kTransponderHundredsDown>),
    AreaChild(135, 44, 23, 23, CURSOR_INCREASE, kStep, StepDigit<event::kTransponderHundredsUp>),
    AreaChild(159, 68, 23, 23, CURSOR_DECREASE, kStep, StepDigit<event::kTransponderTensDown>),
    AreaChild(159, 44, 23, 23, CURSOR_INCREASE, kStep, StepDigit<event::kTransponderTensUp>),
    AreaChild(183, 68, 23, 23, CURSOR_DECREASE, kStep, StepDigit<event::kTransponderUnitsDown>),
    AreaChild(183, 44, 23, 23, CURSOR_INCREASE, kStep, StepDigit<event::kTransponderUnitsUp>),
    AreaChild(209, 29, 26, 32, CURSOR_HAND, MOUSE_LEFT_CLICK, IdentButton),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader radio_xpdr_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_XPDR",
    .elements = xpdr_elements,
    .width_mm = 100,
    .mouse_areas = xpdr_mouse,
    .service = TransponderService,
};

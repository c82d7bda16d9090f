// Radio_ADF: the automatic direction finder's control panel. Five digits
// (thousands, hundreds, tens, units, tenths of a kilohertz), a concentric
// triple knob for the hundreds, tens and units, up/down areas on every
// digit, the OFF/ADF mode selector that powers the receiver, the TONE
// toggle and the power lamp.
//
// Reads: 16 the ADF frequency word 0x0HTU (hundreds, tens, units of the
//   kilohertz); 18 the extension word (256 added for a thousands digit of 1,
//   the rest the tenths digit). Both as unsigned words.
// Sends (value 0): hundreds up 65648 / down 65666 (kept between 1xx and
//   16xx kHz), tens 65649 / 65667, units 65650 / 65668, tenths 66454 /
//   66453; and at every update the ADF audio: 65841 while the ADF and its
//   tone are on, 65836 otherwise.
// State: the ADF and ADF tone flags of RadioPowerState; the frequency cache
//   (kilohertz without the tenths, and the tenths), refreshed at
//   SERVICE_UPDATE and by every digit callback; the click (wave 30).
#include <cmath>
#include <cstdint>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/radios/radio_family.h"
#include "gauges/radios/radio_power.h"
#include "sound/click_sound.h"

namespace {

struct AdfState {
  double frequency_khz = 0;  // 0..1999 for words in the band, without the tenths
  double tenths = 0;         // 0..9 for words in the band
  ClickSound click;
};
AdfState adf;

constexpr FailureRecord kAdfDigitFailures[] = {{failure::kElectrical, FAILURE_HIDE},
                                               {failure::kAvionics, FAILURE_HIDE},
                                               {failure::kAdf, FAILURE_NO_EFFECT},
                                               {}};

constinit CalibrationPoint outer_knob_scale[] = {{97, 101, 0}, {97, 161, 5}};
constinit CalibrationPoint middle_knob_scale[] = {{97, 108, 0}, {97, 154, 5}};
constinit CalibrationPoint inner_knob_scale[] = {{97, 101, 0}, {97, 161, 5}};

// The frequency in kilohertz without the tenths: the thousands digit from
// the extension word, hundreds, tens and units from the frequency word.
double ReadFrequency() {
  const uint32_t word = LookupWord(token::kAdfFrequency);
  const double thousands = LookupWord(token::kAdfFrequencyExtension) >= 256 ? 1 : 0;
  const double hundreds = std::floor(word / 256.0);
  const double tens = BcdDigit(word, 1);
  const double units = BcdDigit(word, 0);
  adf.frequency_khz = 1000 * thousands + 100 * hundreds + 10 * tens + units;
  return adf.frequency_khz;
}

// The tenths digit: the extension word without its thousands flag.
double ReadTenths() {
  const uint32_t extension = LookupWord(token::kAdfFrequencyExtension);
  adf.tenths = extension >= 256 ? extension - 256 : extension;
  return adf.tenths;
}

bool AdfOn() { return radio_power.adf_on; }

// Tenths drum, after the decimal point.
double TenthsDrum(Element* element) {
  LightRadioDigits(element, AdfOn());
  return OnStrip(ReadTenths(), 10);
}

// Decimal point, lit with the digits.
double DecimalPoint(Element* element) {
  LightRadioDigits(element, AdfOn());
  return 0;
}

double UnitsDrum(Element* element) {
  LightRadioDigits(element, AdfOn());
  return OnStrip(DigitAt(ReadFrequency(), 1), 10);
}

double TensDrum(Element* element) {
  LightRadioDigits(element, AdfOn());
  return OnStrip(DigitAt(ReadFrequency(), 10), 10);
}

double HundredsDrum(Element* element) {
  LightRadioDigits(element, AdfOn());
  return OnStrip(DigitAt(ReadFrequency(), 100), 10);
}

// Thousands digit: picture 0 or 1.
double ThousandsDigit(Element* element) {
  LightRadioDigits(element, AdfOn());
  return std::floor(ReadFrequency() / 1000);
}

// Outer knob: turns with the first two digits, half a turn per 500 kHz.
double OuterKnob(Element*) { return std::floor(ReadFrequency() / 100); }

// Middle knob: turns with the tens digit.
double MiddleKnob(Element*) { return DigitAt(ReadFrequency(), 10); }

// Inner knob: turns with the units digit.
double InnerKnob(Element*) { return DigitAt(ReadFrequency(), 1); }

// TONE switch picture; tells the host the tone state at every update.
double ToneSwitch(Element*) {
  if (radio_power.adf_tone_on && AdfOn()) TriggerKeyEvent(event::kAdfAudioOn, 0);
  if (!radio_power.adf_tone_on) TriggerKeyEvent(event::kAdfAudioOff, 0);
  return radio_power.adf_tone_on ? 1 : 0;
}

double PowerLamp(Element*) { return PowerLampPicture(AdfOn()); }

// Mode selector picture (1 at ADF); tells the host the audio state at every
// update.
double ModeSelector(Element*) {
  if (!AdfOn()) TriggerKeyEvent(event::kAdfAudioOff, 0);
  if (AdfOn() && radio_power.adf_tone_on) TriggerKeyEvent(event::kAdfAudioOn, 0);
  return PowerSwitchPicture(AdfOn());
}

// The first two digits of the cached frequency: thousands and hundreds.
double CachedThousands() { return std::floor(adf.frequency_khz / 1000); }
double CachedHundreds() { return std::floor((adf.frequency_khz - 1000 * CachedThousands()) / 100); }

// Hundreds up, while below 16xx kHz.
Bool32 HundredsUp(MouseContext*, uint32_t) {
  if (!AdfOn()) return 0;
  const double thousands = CachedThousands();
  if (thousands == 0 || (thousands == 1 && CachedHundreds() < 6))
    TriggerKeyEvent(event::kAdfHundredsUp, 0);
  return 0;
}

// Hundreds down, while above 1xx kHz.
Bool32 HundredsDown(MouseContext*, uint32_t) {
  if (!AdfOn()) return 0;
  const double thousands = CachedThousands();
  if (thousands == 1 || (thousands == 0 && CachedHundreds() > 1))
    TriggerKeyEvent(event::kAdfHundredsDown, 0);
  return 0;
}

// The other digits wrap in the host.
template <event::Event Event>
Bool32 SendWhileOn(MouseContext*, uint32_t) {
  if (AdfOn()) TriggerKeyEvent(Event, 0);
  return 0;
}
constexpr auto TensUp = SendWhileOn<event::kAdfTensUp>;
constexpr auto TensDown = SendWhileOn<event::kAdfTensDown>;
constexpr auto UnitsUp = SendWhileOn<event::kAdfUnitsUp>;
constexpr auto UnitsDown = SendWhileOn<event::kAdfUnitsDown>;
constexpr auto TenthsUp = SendWhileOn<event::kAdfTenthsUp>;
constexpr auto TenthsDown = SendWhileOn<event::kAdfTenthsDown>;

// Mode selector to OFF.
Bool32 SwitchOff(MouseContext*, uint32_t) {
  if (!AdfOn()) return 0;
  radio_power.adf_on = false;
  PlayClick(&adf.click);
  return 0;
}

// Mode selector to ADF.
Bool32 SwitchOn(MouseContext*, uint32_t) {
  if (AdfOn()) return 0;
  radio_power.adf_on = true;
  PlayClick(&adf.click);
  return 0;
}

// TONE flips whether or not the ADF is on, with a click each time.
Bool32 ToggleTone(MouseContext*, uint32_t) {
  radio_power.adf_tone_on = !radio_power.adf_tone_on;
  PlayClick(&adf.click);
  return 0;
}

void AdfService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  if (service == SERVICE_UPDATE) {
    ReadFrequency();
    ReadTenths();
  }
  ClickSoundService(&adf.click, kRotaryClickWave, service, extra);
}

// Records, from the end of the chain.

constinit IconElement mode_selector = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3150,
               .position = {157, 122},
               .image_flags = kDrawPlain},
    .scale = 1,
    .picture_count = 2,
    .callback = ModeSelector,
};
constinit IconElement power_lamp = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3160,
               .position = {90, 11},
               .children = ChildList<mode_selector>,
               .failures = kAdfDigitFailures,
               .image_flags = kDrawPlainBright},
    .scale = 1,
    .picture_count = 1,
    .callback = PowerLamp,
};
constinit IconElement tone_switch = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3170,
               .position = {170, 74},
               .children = ChildList<power_lamp>,
               .image_flags = kDrawPlain},
    .source = {.token = token::kAdfAudioSelected},
    .scale = 1,
    .picture_count = 2,
    .callback = ToneSwitch,
};
constinit NeedleElement inner_knob = OnTable<inner_knob_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 3090,
               .position = {97, 131},
               .centre = {16, 16},
               .children = ChildList<tone_switch>,
               .image_flags = kDrawSmooth},
    .callback = InnerKnob,
});
constinit NeedleElement middle_knob = OnTable<middle_knob_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 3100,
               .position = {97, 131},
               .centre = {23, 23},
               .children = ChildList<inner_knob>,
               .image_flags = kDrawSmooth},
    .callback = MiddleKnob,
});
constinit NeedleElement outer_knob = OnTable<outer_knob_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 3110,
               .position = {97, 131},
               .centre = {30, 30},
               .children = ChildList<middle_knob>,
               .image_flags = kDrawSmooth},
    .callback = OuterKnob,
});
constinit IconElement thousands_digit = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3130,
               .position = {60, 45},
               .children = ChildList<outer_knob>,
               .failures = kAdfDigitFailures,
               .image_flags = kDrawSmooth},
    .source = {.token = token::kAdfFrequency},
    .scale = 1,
    .picture_count = 2,
    .callback = ThousandsDigit,
};
constinit MovingImageElement hundreds_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 3120,
               .position = {74, 45},
               .children = ChildList<thousands_digit>,
               .failures = kAdfDigitFailures,
               .image_flags = kDrawSmooth},
    .y_source = {.token = token::kAdfFrequency},
    .y_max = 10,
    .y_callback = HundredsDrum,
};
constinit MovingImageElement tens_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 3120,
               .position = {88, 45},
               .children = ChildList<hundreds_drum>,
               .failures = kAdfDigitFailures,
               .image_flags = kDrawSmooth},
    .y_max = 10,
    .y_callback = TensDrum,
};
constinit MovingImageElement units_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 3120,
               .position = {102, 45},
               .children = ChildList<tens_drum>,
               .failures = kAdfDigitFailures,
               .image_flags = kDrawSmooth},
    .y_source = {.token = token::kAdfFrequency},
    .y_max = 10,
    .y_callback = UnitsDrum,
};
constinit IconElement decimal_point = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3140,
               .position = {116, 45},
               .children = ChildList<units_drum>,
               .failures = kAdfDigitFailures,
               .image_flags = kDrawSmooth},
    .scale = 1,
    .picture_count = 1,
    .callback = DecimalPoint,
};
constinit MovingImageElement tenths_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 3120,
               .position = {121, 45},
               .children = ChildList<decimal_point>,
               .failures = kAdfDigitFailures,
               .image_flags = kDrawSmooth},
    .y_source = {.token = token::kAdfFrequencyExtension},
    .y_max = 10,
    .y_callback = TenthsDrum,
};
constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 3080,
               .children = ChildList<tenths_drum>,
               .image_flags = kDrawPlain},
};
constinit Element* adf_elements[] = {&face.header, nullptr};

constexpr uint32_t kStep = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

// The knob's 12-pixel bands: outermost hundreds, then tens, the two
// innermost units; left halves down, right halves up. Each digit's column
// goes up in its upper half and down in its lower half.
constinit MouseArea adf_mouse[] = {
    AreaParent(0, 0, 0, 0, 42761),
    AreaChild(135, 117, 27, 17, CURSOR_HAND, MOUSE_LEFT_CLICK, SwitchOff),
    AreaChild(187, 105, 27, 17, CURSOR_HAND, MOUSE_LEFT_CLICK, SwitchOn),
    AreaParent(60, 45, 75, 33, 43606),  // digit window
    AreaParentEnd(),
    AreaParent(61, 115, 72, 32, 43605),  // knob
    AreaParentEnd(),
    AreaChild(85, 115, 12, 32, CURSOR_DECREASE, kStep, UnitsDown),
    AreaChild(97, 115, 12, 32, CURSOR_INCREASE, kStep, UnitsUp),
    AreaChild(73, 115, 12, 32, CURSOR_DECREASE, kStep, TensDown),
    AreaChild(109, 115, 12, 32, CURSOR_INCREASE, kStep, TensUp),
    AreaChild(61, 115, 12, 32, CURSOR_DECREASE, kStep, HundredsDown),
    AreaChild(121, 115, 12, 32, CURSOR_INCREASE, kStep, HundredsUp),
    AreaParent(170, 74, 24, 16, 43607),  // TONE switch
    AreaChild(0, 0, 24, 16, CURSOR_HAND, MOUSE_LEFT_CLICK, ToggleTone),
    AreaParentEnd(),
    AreaChild(71, 23, 16, 35, CURSOR_INCREASE, kStep, HundredsUp),
    AreaChild(71, 58, 16, 35, CURSOR_DECREASE, kStep, HundredsDown),
    AreaChild(87, 23, 16, 35, CURSOR_INCREASE, kStep, TensUp),
    AreaChild(87, 58, 16, 35, CURSOR_DECREASE, kStep, TensDown),
    AreaChild(103, 23, 16, 35, CURSOR_INCREASE, kStep, UnitsUp),
    AreaChild(103, 58, 16, 35, CURSOR_DECREASE, kStep, UnitsDown),
    AreaChild(119, 23, 16, 35, CURSOR_INCREASE, kStep, TenthsUp),
    AreaChild(119, 58, 16, 35, CURSOR_DECREASE, kStep, TenthsDown),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader radio_adf_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_ADF",
    .elements = adf_elements,
    .width_mm = 150,
    .mouse_areas = adf_mouse,
    .service = AdfService,
};

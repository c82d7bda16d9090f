// Radio_COM1, Radio_COM2, Radio_NAV1, Radio_NAV2: the COM and NAV radio
// panels. One design for the four; what differs between them is the family
// table below.
//
// Each panel shows the active frequency on five drums (a fixed hundreds "1",
// megahertz tens and units, tenths and hundredths), tunes it with two knobs
// by sending the simulator's increment and decrement events, and has an
// OFF/ON power switch with a click and a lamp.
//
// Reads: the active frequency word (COM1 23, COM2 870, NAV1 24, NAV2 27),
//   four BCD digits in the low 16 bits standing for 1d3d2.d1d0 MHz.
// Sends: whole and fraction increments/decrements (value 0) of its radio;
//   65832 when COM2, NAV1 or NAV2 is switched off.
// State: the radio's flag in RadioPowerState; per radio a frequency cache
//   (refreshed at SERVICE_UPDATE and at each knob click, so that every
//   element of one frame shows the same frequency) and the click sound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/radios/radio_family.h"
#include "gauges/radios/radio_power.h"
#include "sound/click_sound.h"

namespace {

enum class Band { Com, Nav };

struct Rect {
  int32_t x, y, width, height;
};

// What the radios of one band share: limits, pictures, failures.
struct BandSpec {
  Band band;
  double whole_up_below_mhz;    // whole up is sent only below this
  double whole_down_above_mhz;  // whole down is sent only above this
  int32_t hundredths_strip;     // COM: 25 kHz channel cells; NAV: plain digits
  int32_t digit_strip;          // tenths and megahertz units
  int32_t tens_strip;
  double tens_max;  // the tens strip's last digit: 3 (COM) or 1 (NAV)
  int32_t hundreds_icon;
  int32_t whole_knob;
  CalibrationPoint (&whole_knob_scale)[2];
  int32_t fraction_knob;
  int32_t switch_icon;
  PixelPoint switch_position;
  int32_t lamp;
  const FailureRecord* digit_failures;
};

// What is the radio's own.
struct RadioSpec {
  const char* name;
  const BandSpec* band;
  token::Token frequency_token;
  event::Event whole_up_event;
  event::Event whole_down_event;
  event::Event fraction_up_event;
  event::Event fraction_down_event;
  event::Event switch_off_event;  // sent after the click when switched off; 0: none
  bool RadioPowerState::* power;
  uint16_t click_wave;
  int32_t help;
  int32_t face;
  // The two halves of the power switch; on COM1, NAV1 and NAV2 they reach
  // down over the top of the whole-knob halves.
  Rect switch_off_area;
  Rect switch_on_area;
};

constexpr FailureRecord kComDigitFailures[] = {
    {failure::kAvionics, FAILURE_HIDE}, {failure::kComRadio, FAILURE_NO_EFFECT}, {}};
constexpr FailureRecord kNavDigitFailures[] = {
    {failure::kAvionics, FAILURE_HIDE}, {failure::kNavRadio, FAILURE_NO_EFFECT}, {}};

constinit CalibrationPoint com_whole_knob_scale[] = {{35, 66, 118}, {35, 166, 122}};
constinit CalibrationPoint nav_whole_knob_scale[] = {{35, 66, 108}, {35, 166, 112}};
constinit CalibrationPoint fraction_knob_scale[] = {{125, 66, 0}, {125, 166, 50}};

constexpr BandSpec kComBand = {
    .band = Band::Com,
    .whole_up_below_mhz = 135,
    .whole_down_above_mhz = 118,
    .hundredths_strip = 3230,
    .digit_strip = 3200,
    .tens_strip = 3210,
    .tens_max = 3,
    .hundreds_icon = 3220,
    .whole_knob = 3180,
    .whole_knob_scale = com_whole_knob_scale,
    .fraction_knob = 3190,
    .switch_icon = 3240,
    .switch_position = {0, 88},
    .lamp = 3250,
    .digit_failures = kComDigitFailures,
};

constexpr BandSpec kNavBand = {
    .band = Band::Nav,
    .whole_up_below_mhz = 117,
    .whole_down_above_mhz = 108,
    .hundredths_strip = 3300,
    .digit_strip = 3300,
    .tens_strip = 3310,
    .tens_max = 1,
    .hundreds_icon = 3320,
    .whole_knob = 3280,
    .whole_knob_scale = nav_whole_knob_scale,
    .fraction_knob = 3290,
    .switch_icon = 3330,
    .switch_position = {0, 89},
    .lamp = 3340,
    .digit_failures = kNavDigitFailures,
};

enum Radio : int { kCom1, kCom2, kNav1, kNav2, kRadioCount };

// In the order of Radio.
constexpr RadioSpec kRadios[] = {
    {.name = "Radio_COM1",
     .band = &kComBand,
     .frequency_token = token::kCom1ActiveFrequency,
     .whole_up_event = event::kCom1WholeUp,
     .whole_down_event = event::kCom1WholeDown,
     .fraction_up_event = event::kCom1FractionUp,
     .fraction_down_event = event::kCom1FractionDown,
     .switch_off_event = event::kNone,
     .power = &RadioPowerState::com1_on,
     .click_wave = kRotaryClickWave,
     .help = 42753,
     .face = 3260,
     .switch_off_area = {0, 77, 23, 23},
     .switch_on_area = {23, 77, 23, 23}},
    {.name = "Radio_COM2",
     .band = &kComBand,
     .frequency_token = token::kCom2ActiveFrequency,
     .whole_up_event = event::kCom2WholeUp,
     .whole_down_event = event::kCom2WholeDown,
     .fraction_up_event = event::kCom2FractionUp,
     .fraction_down_event = event::kCom2FractionDown,
     .switch_off_event = event::kRadioSwitchedOff,
     .power = &RadioPowerState::com2_on,
     .click_wave = kSwitchClickWave,
     .help = 42755,
     .face = 3270,
     .switch_off_area = {0, 77, 23, 14},
     .switch_on_area = {23, 77, 23, 14}},
    {.name = "Radio_NAV1",
     .band = &kNavBand,
     .frequency_token = token::kNav1ActiveFrequency,
     .whole_up_event = event::kNav1WholeUp,
     .whole_down_event = event::kNav1WholeDown,
     .fraction_up_event = event::kNav1FractionUp,
     .fraction_down_event = event::kNav1FractionDown,
     .switch_off_event = event::kRadioSwitchedOff,
     .power = &RadioPowerState::nav1_on,
     .click_wave = kRotaryClickWave,
     .help = 42752,
     .face = 3350,
     .switch_off_area = {8, 77, 23, 23},
     .switch_on_area = {35, 77, 23, 23}},
    {.name = "Radio_NAV2",
     .band = &kNavBand,
     .frequency_token = token::kNav2ActiveFrequency,
     .whole_up_event = event::kNav2WholeUp,
     .whole_down_event = event::kNav2WholeDown,
     .fraction_up_event = event::kNav2FractionUp,
     .fraction_down_event = event::kNav2FractionDown,
     .switch_off_event = event::kRadioSwitchedOff,
     .power = &RadioPowerState::nav2_on,
     .click_wave = kRotaryClickWave,
     .help = 42754,
     .face = 3360,
     .switch_off_area = {8, 77, 23, 23},
     .switch_on_area = {39, 77, 23, 23}},
};
static_assert(std::size(kRadios) == kRadioCount, "one row per radio, in the order of Radio");

// What one radio keeps between calls, shared by all its placements.
struct RadioState {
  double whole_mhz = 0;  // 118..136 (COM) or 108..117 (NAV) for a word in the band
  double fraction = 0;   // hundredths of a megahertz, 0..99 for a word in the band
  ClickSound click;
};
RadioState radio_state[kRadioCount];

struct Frequency {
  double whole_mhz;
  double fraction;
};

// The frequency a BCD word d3 d2 d1 d0 stands for: 1d3d2.d1d0 MHz, COM with
// d3 from 1 to 3, NAV with d3 of 0 or 1. Words outside the band are decoded
// by the same arithmetic, done in 64 bits so that a word below the base
// gives a whole below the band (floor of the shift) rather than wrapping
// round to millions of megahertz.
Frequency DecodeFrequencyWord(uint32_t word, Band band) {
  int64_t base_word = 0;
  int64_t base_mhz = 100;
  if (band == Band::Com) {
    if (word >= 0x3000) {
      base_word = 0x3000, base_mhz = 130;
    } else if (word >= 0x2000) {
      base_word = 0x2000, base_mhz = 120;
    } else {
      base_word = 0x1000, base_mhz = 110;
    }
  } else if (word >= 0x1000) {
    base_word = 0x1000, base_mhz = 110;
  }
  const int64_t offset = static_cast<int64_t>(word) - base_word;
  const int64_t whole_mhz = base_mhz + (offset >> 8);  // arithmetic shift: rounds down
  const int64_t low_byte = offset & 0xFF;              // offset mod 256, never negative
  const int64_t fraction = (low_byte & 0xF) + 10 * (low_byte >> 4);
  return {static_cast<double>(whole_mhz), static_cast<double>(fraction)};
}

template <Radio R>
void RefreshFrequency() {
  const uint32_t word = LookupWord(kRadios[R].frequency_token);
  const Frequency frequency = DecodeFrequencyWord(word, kRadios[R].band->band);
  radio_state[R].whole_mhz = frequency.whole_mhz;
  radio_state[R].fraction = frequency.fraction;
}

template <Radio R>
bool IsOn() {
  return radio_power.*kRadios[R].power;
}

template <Radio R>
void LightDigits(Element* element) {
  LightRadioDigits(element, IsOn<R>());
}

// Hundredths drum: the fraction's last digit (a 25 kHz channel cell on COM).
template <Radio R>
double HundredthsDrum(Element* element) {
  LightDigits<R>(element);
  return OnStrip(LastDigit(radio_state[R].fraction), 10);
}

// Tenths drum: the fraction's first digit.
template <Radio R>
double TenthsDrum(Element* element) {
  LightDigits<R>(element);
  return OnStrip(std::floor(radio_state[R].fraction / 10), 10);
}

// Megahertz units drum.
template <Radio R>
double UnitsDrum(Element* element) {
  LightDigits<R>(element);
  return OnStrip(LastDigit(radio_state[R].whole_mhz), 10);
}

// Megahertz tens drum: the tens digit of the whole megahertz.
template <Radio R>
double TensDrum(Element* element) {
  LightDigits<R>(element);
  const double whole_mhz = radio_state[R].whole_mhz;
  const double below_hundred = whole_mhz - 100 * std::floor(whole_mhz / 100);
  return OnStrip(std::floor(below_hundred / 10), kRadios[R].band->tens_max);
}

// Hundreds digit: the fixed "1", lit with the others.
template <Radio R>
double HundredsDigit(Element* element) {
  LightDigits<R>(element);
  return 0;
}

// Fraction knob: turns with the fraction, half a turn per 50 hundredths.
template <Radio R>
double FractionKnob(Element*) {
  return radio_state[R].fraction;
}

// Whole knob: turns with the megahertz, half a turn per 4 MHz.
template <Radio R>
double WholeKnob(Element*) {
  return radio_state[R].whole_mhz;
}

// Power switch picture: 1 pointer at ON, 0 at OFF.
template <Radio R>
double PowerSwitch(Element*) {
  return PowerSwitchPicture(IsOn<R>());
}

// Lamp: drawn while the radio is on.
template <Radio R>
double PowerLamp(Element*) {
  return PowerLampPicture(IsOn<R>());
}

template <Radio R>
Bool32 WholeUp(MouseContext*, uint32_t) {
  RefreshFrequency<R>();
  if (radio_state[R].whole_mhz < kRadios[R].band->whole_up_below_mhz && IsOn<R>())
    TriggerKeyEvent(kRadios[R].whole_up_event, 0);
  return 0;
}

template <Radio R>
Bool32 WholeDown(MouseContext*, uint32_t) {
  RefreshFrequency<R>();
  if (radio_state[R].whole_mhz > kRadios[R].band->whole_down_above_mhz && IsOn<R>())
    TriggerKeyEvent(kRadios[R].whole_down_event, 0);
  return 0;
}

// The fraction has no limit here: the simulator wraps it.
template <Radio R>
Bool32 FractionUp(MouseContext*, uint32_t) {
  RefreshFrequency<R>();
  if (IsOn<R>()) TriggerKeyEvent(kRadios[R].fraction_up_event, 0);
  return 0;
}

template <Radio R>
Bool32 FractionDown(MouseContext*, uint32_t) {
  RefreshFrequency<R>();
  if (IsOn<R>()) TriggerKeyEvent(kRadios[R].fraction_down_event, 0);
  return 0;
}

template <Radio R>
Bool32 SwitchOff(MouseContext*, uint32_t) {
  if (!IsOn<R>()) return 0;
  radio_power.*kRadios[R].power = false;
  PlayClick(&radio_state[R].click);
  if (kRadios[R].switch_off_event != 0) TriggerKeyEvent(kRadios[R].switch_off_event, 0);
  return 0;
}

template <Radio R>
Bool32 SwitchOn(MouseContext*, uint32_t) {
  if (IsOn<R>()) return 0;
  radio_power.*kRadios[R].power = true;
  PlayClick(&radio_state[R].click);
  return 0;
}

template <Radio R>
void RadioService(GaugeHeader* gauge, int32_t service, uint32_t extra) {
  if (gauge == nullptr) return;
  if (service == SERVICE_UPDATE) RefreshFrequency<R>();
  ClickSoundService(&radio_state[R].click, kRadios[R].click_wave, service, extra);
}

constexpr MouseArea AreaChildAt(Rect rect, int32_t cursor, uint32_t mouse_flags,
                                MouseCallback callback) {
  return AreaChild(rect.x, rect.y, rect.width, rect.height, cursor, mouse_flags, callback);
}

// The records of one radio, from the family table. Declared from the end of
// the chain so that each element can name the one drawn over it.
template <Radio R>
struct RadioRecords {
  static constexpr const RadioSpec& radio = kRadios[R];
  static constexpr const BandSpec& band = *radio.band;

  static constinit inline IconElement lamp = {
      .header = {.kind = ElementKind::Icon,
                 .picture = band.lamp,
                 .position = {71, 128},
                 .failures = band.digit_failures,
                 .image_flags = kDrawPlainBright},
      .scale = 1,
      .picture_count = 1,
      .callback = PowerLamp<R>,
  };
  static constinit inline IconElement power_switch = {
      .header = {.kind = ElementKind::Icon,
                 .picture = band.switch_icon,
                 .position = band.switch_position,
                 .children = ChildList<lamp>,
                 .image_flags = kDrawSmooth},
      .scale = 1,
      .picture_count = 2,
      .callback = PowerSwitch<R>,
  };
  static constinit inline NeedleElement whole_knob = OnTable<band.whole_knob_scale>({
      .header = {.kind = ElementKind::Needle,
                 .picture = band.whole_knob,
                 .position = {35, 116},
                 .centre = {25, 25},
                 .children = ChildList<power_switch>,
                 .image_flags = kDrawSmooth},
      .callback = WholeKnob<R>,
  });
  static constinit inline NeedleElement fraction_knob = OnTable<fraction_knob_scale>({
      .header = {.kind = ElementKind::Needle,
                 .picture = band.fraction_knob,
                 .position = {125, 116},
                 .centre = {25, 25},
                 .children = ChildList<whole_knob>,
                 .image_flags = kDrawSmooth},
      .callback = FractionKnob<R>,
  });
  static constinit inline IconElement hundreds_digit = {
      .header = {.kind = ElementKind::Icon,
                 .picture = band.hundreds_icon,
                 .position = {39, 39},
                 .children = ChildList<fraction_knob>,
                 .failures = band.digit_failures,
                 .image_flags = kDrawSmooth},
      .scale = 1,
      .picture_count = 1,
      .callback = HundredsDigit<R>,
  };
  static constinit inline MovingImageElement tens_drum = {
      .header = {.kind = ElementKind::MovingImage,
                 .picture = band.tens_strip,
                 .position = {52, 39},
                 .children = ChildList<hundreds_digit>,
                 .failures = band.digit_failures,
                 .image_flags = kDrawSmooth},
      .y_max = band.tens_max,
      .y_callback = TensDrum<R>,
  };
  static constinit inline MovingImageElement units_drum = {
      .header = {.kind = ElementKind::MovingImage,
                 .picture = band.digit_strip,
                 .position = {65, 39},
                 .children = ChildList<tens_drum>,
                 .failures = band.digit_failures,
                 .image_flags = kDrawSmooth},
      .y_max = 10,
      .y_callback = UnitsDrum<R>,
  };
  static constinit inline MovingImageElement tenths_drum = {
      .header = {.kind = ElementKind::MovingImage,
                 .picture = band.digit_strip,
                 .position = {78, 39},
                 .children = ChildList<units_drum>,
                 .failures = band.digit_failures,
                 .image_flags = kDrawSmooth},
      .y_max = 10,
      .y_callback = TenthsDrum<R>,
  };
  static constinit inline MovingImageElement hundredths_drum = {
      .header = {.kind = ElementKind::MovingImage,
                 .picture = band.hundredths_strip,
                 .position = {91, 39},
                 .children = ChildList<tenths_drum>,
                 .failures = band.digit_failures,
                 .image_flags = kDrawSmooth},
      .y_max = 10,
      .y_callback = HundredthsDrum<R>,
  };
  static constinit inline StaticImageElement face = {
      .header = {.kind = ElementKind::StaticImage,
                 .picture = radio.face,
                 .children = ChildList<hundredths_drum>,
                 .image_flags = kDrawPlain},
  };
  static constinit inline Element* elements[] = {&face.header, nullptr};

  static constinit inline MouseArea mouse[] = {
      AreaParent(0, 0, 0, 0, radio.help),
      AreaChild(52, 31, 26, 20, CURSOR_INCREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, WholeUp<R>),
      AreaChild(52, 52, 26, 20, CURSOR_DECREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, WholeDown<R>),
      AreaChild(78, 31, 26, 20, CURSOR_INCREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, FractionUp<R>),
      AreaChild(78, 52, 26, 20, CURSOR_DECREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, FractionDown<R>),
      AreaChild(10, 91, 25, 50, CURSOR_DECREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, WholeDown<R>),
      AreaChild(35, 91, 25, 50, CURSOR_INCREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, WholeUp<R>),
      AreaChild(100, 91, 25, 50, CURSOR_DECREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, FractionDown<R>),
      AreaChild(125, 91, 25, 50, CURSOR_INCREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, FractionUp<R>),
      AreaChildAt(radio.switch_off_area, CURSOR_HAND, MOUSE_LEFT_CLICK, SwitchOff<R>),
      AreaChildAt(radio.switch_on_area, CURSOR_HAND, MOUSE_LEFT_CLICK, SwitchOn<R>),
      AreaParentEnd(),
      AreaListEnd(),
  };

  static constexpr GaugeHeader Gauge() {
    return {
        .version = GAUGE_HEADER_VERSION,
        .name = radio.name,
        .elements = elements,
        .width_mm = 100,
        .mouse_areas = mouse,
        .service = RadioService<R>,
    };
  }
};

}  // namespace

constinit GaugeHeader radio_com1_gauge = RadioRecords<kCom1>::Gauge();
constinit GaugeHeader radio_com2_gauge = RadioRecords<kCom2>::Gauge();
constinit GaugeHeader radio_nav1_gauge = RadioRecords<kNav1>::Gauge();
constinit GaugeHeader radio_nav2_gauge = RadioRecords<kNav2>::Gauge();

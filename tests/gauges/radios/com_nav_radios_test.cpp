// Radio_COM1, Radio_COM2, Radio_NAV1 and Radio_NAV2 through the bench: the
// frequency word on the drums (in the band and outside it), the band limits
// of the whole knob, the power switch and what "off" means, the overlapping
// switch and knob rectangles, the click sounds, and a knob click retuning
// the radio shown at the next cycle.
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using host::KeyEvent;

// Element indices along each radio's chain.
constexpr size_t kHundredthsDrum = 1, kTenthsDrum = 2, kUnitsDrum = 3, kTensDrum = 4,
                 kHundredsDigit = 5, kFractionKnob = 6, kWholeKnob = 7, kPowerSwitch = 8, kLamp = 9;
constexpr size_t kDigitElements[] = {kHundredthsDrum, kTenthsDrum, kUnitsDrum, kTensDrum,
                                     kHundredsDigit};

constexpr uint32_t kSwitchedOff = 65832;

// What differs between the four panels, as the tests see it.
struct RadioCase {
  const char* gauge;
  int32_t token;
  uint32_t whole_up, whole_down, fraction_up, fraction_down;
  uint32_t top_word;     // whole up sends nothing from here
  uint32_t bottom_word;  // whole down sends nothing from here
  bool sends_switched_off;
  const char* click_wave;
  PixelPoint off_side, on_side;  // inside the switch halves, clear of the knobs
  // Inside a switch half and a whole-knob half at once, on the panels whose
  // rectangles overlap; on COM2 just below its switch, on the knob only.
  PixelPoint overlap_off_side, overlap_on_side;
  double tens_last;  // the tens strip's last digit
};

constexpr RadioCase kRadios[] = {
    {"Radio_COM1",
     23,
     65637,
     65636,
     65639,
     65638,
     0x3500,
     0x1800,
     false,
     "WAVE 30",
     {10, 85},
     {30, 85},
     {15, 95},
     {30, 95},
     3},
    {"Radio_COM2",
     870,
     66437,
     66436,
     66440,
     66438,
     0x3500,
     0x1800,
     true,
     "WAVE 10",
     {10, 85},
     {30, 85},
     {15, 95},
     {30, 95},
     3},
    {"Radio_NAV1",
     24,
     65641,
     65640,
     65643,
     65642,
     0x1700,
     0x0800,
     true,
     "WAVE 30",
     {15, 85},
     {45, 85},
     {20, 95},
     {45, 95},
     1},
    {"Radio_NAV2",
     27,
     65645,
     65644,
     65647,
     65646,
     0x1700,
     0x0800,
     true,
     "WAVE 30",
     {15, 85},
     {45, 85},
     {20, 95},
     {45, 95},
     1},
};

// 133.45 MHz on COM, 115.45 on NAV: clear of the limits.
uint32_t MidBand(const RadioCase& radio) { return radio.top_word - 0x200 + 0x45; }

// What a switch-off sends: 65832 on COM2, NAV1 and NAV2, nothing on COM1.
std::vector<KeyEvent> SwitchedOffEvents(const RadioCase& radio) {
  if (!radio.sends_switched_off) return {};
  return {{kSwitchedOff, 0}};
}

// Points inside each tuning area (gauge background pixels).
constexpr PixelPoint kWholeDrumUp{60, 40}, kWholeDrumDown{60, 60}, kFractionDrumUp{90, 40},
    kFractionDrumDown{90, 60}, kWholeKnobDown{20, 120}, kWholeKnobUp{45, 120},
    kFractionKnobDown{110, 120}, kFractionKnobUp{135, 120};

// The strips and their windows: every drum moves 25 pixels per digit.
std::unique_ptr<host::FixedPictureSizes> RadioPictureSizes() {
  auto sizes = std::make_unique<host::FixedPictureSizes>();
  for (int32_t face : {3260, 3270, 3350, 3360}) sizes->Add(face, {155, 153});
  for (int32_t strip : {3230, 3200, 3300}) {
    sizes->Add(strip, {13, 275});
    sizes->Add(strip + 1, {13, 25});
  }
  sizes->Add(3210, {13, 100});
  sizes->Add(3211, {13, 25});
  sizes->Add(3310, {13, 50});
  sizes->Add(3311, {13, 25});
  return sizes;
}

class RadioTest : public kestrovan::testing::CockpitFixture {
 protected:
  void SetUp() override { LoadCockpit(RadioPictureSizes()); }

  void PlaceRadio(const RadioCase& radio) { Place("radio", radio.gauge); }
  void Tune(const RadioCase& radio, uint32_t word) {
    engine().Variables().SetInteger(radio.token, static_cast<int32_t>(word));
  }
  void Press(PixelPoint point) { Click("radio", point.x, point.y); }
  // The drum cell showing through the window.
  double Cell(size_t index) { return Shown("radio", index).dy / 25; }
  bool Lit(size_t index) { return Shown("radio", index).lit; }
};

TEST_F(RadioTest, FrequencyWordsShowOnTheDrumsAndKnobs) {
  const struct {
    size_t radio;
    uint32_t word;
    double tens, units, tenths, hundredths;
    double whole_mhz, fraction;
  } kCases[] = {
      {0, 0x1802, 1, 8, 0, 2, 118, 2},   // 118.025: the channel cell "25"
      {0, 0x3697, 3, 6, 9, 7, 136, 97},  // 136.975, beyond what the knob reaches
      {1, 0x2212, 2, 2, 1, 2, 122, 12},  // COM2 reads its own token
      {2, 0x0850, 0, 8, 5, 0, 108, 50}, {2, 0x1795, 1, 7, 9, 5, 117, 95},
      {3, 0x1130, 1, 1, 3, 0, 111, 30},  // NAV2 reads its own token
  };
  for (const auto& c : kCases) {
    const RadioCase& radio = kRadios[c.radio];
    SCOPED_TRACE(std::string(radio.gauge) + " " + std::to_string(c.word));
    Load(kestrovan::testing::RealModulePath(), RadioPictureSizes());
    PlaceRadio(radio);
    Tune(radio, c.word);
    Cycle();
    EXPECT_EQ(Shown("radio", kHundredsDigit).icon_index, 0);
    EXPECT_DOUBLE_EQ(Shown("radio", kTensDrum).y, c.tens);
    EXPECT_DOUBLE_EQ(Shown("radio", kUnitsDrum).y, c.units);
    EXPECT_DOUBLE_EQ(Shown("radio", kTenthsDrum).y, c.tenths);
    EXPECT_DOUBLE_EQ(Shown("radio", kHundredthsDrum).y, c.hundredths);
    EXPECT_DOUBLE_EQ(Cell(kTensDrum), c.tens);
    EXPECT_DOUBLE_EQ(Cell(kHundredthsDrum), c.hundredths);
    EXPECT_DOUBLE_EQ(Shown("radio", kWholeKnob).value, c.whole_mhz);
    EXPECT_DOUBLE_EQ(Shown("radio", kFractionKnob).value, c.fraction);
  }
}

// A word the host should never send still gives drum values on their
// strips and finite knob values (the sanitizer build checks the arithmetic).
TEST_F(RadioTest, WordsOutsideTheBandKeepEveryDrumOnItsStrip) {
  const uint32_t kWords[] = {0x0000, 0x0850, 0x0FFF,     0x4000,
                             0x99FF, 0xFFFF, 0xFFFFFFFF, 0x80001802};
  for (const RadioCase& radio : kRadios) {
    PlaceRadio(radio);
    for (uint32_t word : kWords) {
      SCOPED_TRACE(std::string(radio.gauge) + " " + std::to_string(word));
      Tune(radio, word);
      Cycle();
      for (size_t drum : {kHundredthsDrum, kTenthsDrum, kUnitsDrum}) {
        EXPECT_GE(Shown("radio", drum).y, 0);
        EXPECT_LE(Shown("radio", drum).y, 10);
      }
      EXPECT_GE(Shown("radio", kTensDrum).y, 0);
      EXPECT_LE(Shown("radio", kTensDrum).y, radio.tens_last);
      EXPECT_TRUE(std::isfinite(Shown("radio", kWholeKnob).value));
      EXPECT_TRUE(std::isfinite(Shown("radio", kFractionKnob).value));
    }
    engine().Unload("radio");
  }
  // A COM word below 0x1000 is decoded downwards from the base rather than
  // wrapping round to millions of megahertz: 0x0850 is 102.50.
  Place("com1", "Radio_COM1");
  engine().Variables().SetInteger(23, 0x0850);
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("com1", kWholeKnob).value, 102);
  EXPECT_DOUBLE_EQ(Shown("com1", kFractionKnob).value, 50);
}

TEST_F(RadioTest, WholeKnobStopsAtTheBandLimitsAndTheFractionNever) {
  for (const RadioCase& radio : kRadios) {
    SCOPED_TRACE(radio.gauge);
    PlaceRadio(radio);
    const struct {
      uint32_t word;
      PixelPoint point;
      std::vector<KeyEvent> sent;
    } kCases[] = {
        {radio.top_word, kWholeDrumUp, {}},
        {radio.top_word, kWholeKnobUp, {}},
        {radio.top_word - 0x100, kWholeDrumUp, {{radio.whole_up, 0}}},
        {radio.top_word - 0x100, kWholeKnobUp, {{radio.whole_up, 0}}},
        {radio.top_word, kWholeDrumDown, {{radio.whole_down, 0}}},
        {radio.bottom_word + 0x99, kWholeDrumDown, {}},
        {radio.bottom_word, kWholeKnobDown, {}},
        {radio.bottom_word + 0x100, kWholeDrumDown, {{radio.whole_down, 0}}},
        {radio.bottom_word + 0x100, kWholeKnobDown, {{radio.whole_down, 0}}},
        {radio.bottom_word, kWholeDrumUp, {{radio.whole_up, 0}}},
        {radio.top_word + 0x99, kFractionDrumUp, {{radio.fraction_up, 0}}},
        {radio.top_word + 0x99, kFractionKnobUp, {{radio.fraction_up, 0}}},
        {radio.bottom_word, kFractionDrumDown, {{radio.fraction_down, 0}}},
        {radio.bottom_word, kFractionKnobDown, {{radio.fraction_down, 0}}},
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::to_string(c.word) + " at " + std::to_string(c.point.x) + "," +
                   std::to_string(c.point.y));
      Tune(radio, c.word);
      Cycle();
      Press(c.point);
      EXPECT_EQ(TakeEvents(), c.sent);
    }
    engine().Unload("radio");
  }
}

// 136 MHz shows but the whole knob cannot go there: at 136 whole up is
// refused like at 135.
TEST_F(RadioTest, ComAt136SendsNoWholeUp) {
  Place("radio", "Radio_COM1");
  engine().Variables().SetInteger(23, 0x3600);
  Cycle();
  Press(kWholeDrumUp);
  EXPECT_TRUE(TakeEvents().empty());
}

// A knob click reads the frequency afresh rather than trusting the value of
// the last cycle.
TEST_F(RadioTest, KnobClickReadsTheFrequencyAtTheClick) {
  Place("radio", "Radio_COM1");
  engine().Variables().SetInteger(23, 0x3450);
  Cycle();
  engine().Variables().SetInteger(23, 0x3500);  // retuned by someone else since
  Press(kWholeDrumUp);
  EXPECT_TRUE(TakeEvents().empty());
  engine().Variables().SetInteger(23, 0x1800);
  Press(kWholeDrumDown);
  EXPECT_TRUE(TakeEvents().empty());
  Press(kWholeDrumUp);
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{65637, 0}}));
}

TEST_F(RadioTest, RadioOffSendsNothingAndShowsUnlitDigitsWithoutLamp) {
  for (const RadioCase& radio : kRadios) {
    SCOPED_TRACE(radio.gauge);
    PlaceRadio(radio);
    Tune(radio, MidBand(radio));
    Cycle();
    for (size_t digit : kDigitElements) EXPECT_TRUE(Lit(digit)) << digit;
    EXPECT_EQ(Shown("radio", kPowerSwitch).icon_index, 1);
    EXPECT_EQ(Shown("radio", kLamp).icon_index, 0);

    Press(radio.off_side);
    TakeEvents();
    Cycle();
    for (PixelPoint point : {kWholeDrumUp, kWholeDrumDown, kFractionDrumUp, kFractionDrumDown,
                             kWholeKnobUp, kWholeKnobDown, kFractionKnobUp, kFractionKnobDown})
      Press(point);
    EXPECT_TRUE(TakeEvents().empty());
    Cycle();
    for (size_t digit : kDigitElements) {
      EXPECT_FALSE(Lit(digit)) << digit;
      EXPECT_FALSE(Shown("radio", digit).hidden) << digit;  // still readable
    }
    EXPECT_DOUBLE_EQ(Shown("radio", kUnitsDrum).y, radio.top_word == 0x3500 ? 3 : 5);
    EXPECT_EQ(Shown("radio", kPowerSwitch).icon_index, 0);
    EXPECT_EQ(Shown("radio", kLamp).icon_index, std::nullopt);
    EXPECT_DOUBLE_EQ(Shown("radio", kLamp).value, -1);

    Press(radio.on_side);
    Cycle();
    for (size_t digit : kDigitElements) EXPECT_TRUE(Lit(digit)) << digit;
    EXPECT_EQ(Shown("radio", kLamp).icon_index, 0);
    engine().Unload("radio");
  }
}

// Bit 0x80000000 of the digits' image flags is cleared on every update,
// whoever set it.
TEST_F(RadioTest, DigitsClearTheTopImageFlagEachUpdate) {
  host::Placement& placement = Place("radio", "Radio_NAV1");
  for (int round = 0; round < 2; ++round) {
    for (size_t digit : kDigitElements)
      placement.States()[digit].element->image_flags |= 0x80000000u;
    Cycle();
    for (size_t digit : kDigitElements) {
      EXPECT_EQ(placement.States()[digit].element->image_flags & 0x80000000u, 0u) << digit;
    }
  }
}

TEST_F(RadioTest, PowerSwitchChangesOnlyWhenItFlipsAndSignalsEachSwitchOff) {
  for (const RadioCase& radio : kRadios) {
    SCOPED_TRACE(radio.gauge);
    Load(kestrovan::testing::RealModulePath(), RadioPictureSizes());
    PlaceRadio(radio);
    TakeClicks();
    const std::vector<KeyEvent> switched_off = SwitchedOffEvents(radio);
    const std::vector<std::string> click = {radio.click_wave};
    const struct {
      PixelPoint point;
      std::vector<KeyEvent> sent;
      std::vector<std::string> clicks;
      int lamp;  // icon index, -1 for none
    } kSteps[] = {
        {radio.on_side, {}, {}, 0},  // on already
        {radio.off_side, switched_off, click, -1},
        {radio.off_side, {}, {}, -1},  // off already
        {radio.on_side, {}, click, 0},
        {radio.on_side, {}, {}, 0},
        {radio.off_side, switched_off, click, -1},  // every switch-off, not only the first
        {radio.on_side, {}, click, 0},
    };
    for (size_t i = 0; i < std::size(kSteps); ++i) {
      SCOPED_TRACE(i);
      Press(kSteps[i].point);
      Cycle();
      EXPECT_EQ(TakeEvents(), kSteps[i].sent);
      EXPECT_EQ(TakeClicks(), kSteps[i].clicks);
      if (kSteps[i].lamp < 0)
        EXPECT_EQ(Shown("radio", kLamp).icon_index, std::nullopt);
      else
        EXPECT_EQ(Shown("radio", kLamp).icon_index, kSteps[i].lamp);
    }
  }
}

// The switch halves of COM1, NAV1 and NAV2 reach down over the top of the
// whole-knob halves; there the switch takes the click. COM2's end above the
// knob, so the same spot turns the knob.
TEST_F(RadioTest, SwitchTakesTheClickWhereItOverlapsTheWholeKnob) {
  for (const RadioCase& radio : kRadios) {
    SCOPED_TRACE(radio.gauge);
    Load(kestrovan::testing::RealModulePath(), RadioPictureSizes());
    PlaceRadio(radio);
    Tune(radio, MidBand(radio));
    Cycle();
    const bool overlaps = std::string(radio.gauge) != "Radio_COM2";
    const auto off = Click("radio", radio.overlap_off_side.x, radio.overlap_off_side.y);
    EXPECT_EQ(off.hit.cursor, overlaps ? CURSOR_HAND : CURSOR_DECREASE);
    Cycle();
    if (overlaps) {
      EXPECT_EQ(TakeEvents(), SwitchedOffEvents(radio));
      EXPECT_EQ(Shown("radio", kPowerSwitch).icon_index, 0);
    } else {
      EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{radio.whole_down, 0}}));
      EXPECT_EQ(Shown("radio", kPowerSwitch).icon_index, 1);
      Press(radio.off_side);
      TakeEvents();
    }
    const auto on = Click("radio", radio.overlap_on_side.x, radio.overlap_on_side.y);
    Cycle();
    if (overlaps) {
      EXPECT_EQ(on.hit.cursor, CURSOR_HAND);
      EXPECT_EQ(Shown("radio", kPowerSwitch).icon_index, 1);
    } else {
      // Off, so the knob under the pointer sends nothing and the switch stays off.
      EXPECT_NE(on.hit.cursor, CURSOR_HAND);
      EXPECT_EQ(Shown("radio", kPowerSwitch).icon_index, 0);
    }
    EXPECT_TRUE(TakeEvents().empty());
  }
}

TEST_F(RadioTest, EachPanelCarriesItsHelpNumber) {
  const struct {
    size_t radio;
    int32_t help;
  } kCases[] = {{0, 42753}, {1, 42755}, {2, 42752}, {3, 42754}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(kRadios[c.radio].gauge);
    Place(kRadios[c.radio].gauge, kRadios[c.radio].gauge);
    EXPECT_EQ(Move(kRadios[c.radio].gauge, 150, 10).hit.help, c.help);
  }
}

// In the bench a knob click retunes the radio, and the next cycle shows it.
TEST_F(RadioTest, KnobClickRetunesTheRadioShownAtTheNextCycle) {
  const struct {
    size_t radio;
    uint32_t word;
    PixelPoint point;
    double tens, units, tenths, hundredths;
  } kCases[] = {
      {0, 0x1802, kWholeKnobUp, 1, 9, 0, 2},       // 119.025
      {0, 0x1802, kFractionKnobUp, 1, 8, 0, 5},    // 118.050
      {1, 0x3597, kFractionDrumUp, 3, 5, 0, 0},    // wraps within the megahertz: 135.000
      {1, 0x1800, kFractionKnobDown, 1, 8, 9, 7},  // 118.975
      {2, 0x0850, kWholeDrumUp, 0, 9, 5, 0},       // 109.50
      {2, 0x1795, kFractionDrumUp, 1, 7, 0, 0},    // 117.00
      {3, 0x1000, kFractionKnobDown, 1, 0, 9, 5},  // 110.95
      {3, 0x1000, kWholeKnobDown, 0, 9, 0, 0},     // 109.00
  };
  for (const auto& c : kCases) {
    const RadioCase& radio = kRadios[c.radio];
    SCOPED_TRACE(std::string(radio.gauge) + " " + std::to_string(c.word));
    Load(kestrovan::testing::RealModulePath(), RadioPictureSizes());
    PlaceRadio(radio);
    Tune(radio, c.word);
    Cycle();
    Press(c.point);
    Cycle();
    EXPECT_DOUBLE_EQ(Cell(kTensDrum), c.tens);
    EXPECT_DOUBLE_EQ(Cell(kUnitsDrum), c.units);
    EXPECT_DOUBLE_EQ(Cell(kTenthsDrum), c.tenths);
    EXPECT_DOUBLE_EQ(Cell(kHundredthsDrum), c.hundredths);
  }
}

}  // namespace

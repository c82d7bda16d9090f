// Radio_ADF and Radio_XPDR through the bench: the frequency and code words
// on the drums, the ADF's hundreds limits and the other digits' events, the
// transponder's digit events, what "off" means, the switches and their
// clicks, the ADF audio told to the host at every update, and a click
// retuning the panel shown at the next cycle.
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using host::KeyEvent;

// Element indices along the ADF chain.
constexpr size_t kAdfTenths = 1, kAdfPoint = 2, kAdfUnits = 3, kAdfTens = 4, kAdfHundreds = 5,
                 kAdfThousands = 6, kOuterKnob = 7, kMiddleKnob = 8, kInnerKnob = 9,
                 kToneSwitch = 10, kAdfLamp = 11, kModeSelector = 12;
// The decimal point is in the list with the drums, so the checks for lit and unlit digits cover it
// too.
constexpr size_t kAdfDigits[] = {kAdfTenths, kAdfPoint,    kAdfUnits,
                                 kAdfTens,   kAdfHundreds, kAdfThousands};

// Element indices along the transponder chain.
constexpr size_t kXpdrUnits = 1, kXpdrTens = 2, kXpdrHundreds = 3, kXpdrThousands = 4, kIdent = 5,
                 kXpdrLamp = 6, kXpdrSwitch = 7;

// The ADF sends one of these at every update, which is why tests that look at a click's events
// must first empty the list.
constexpr uint32_t kAudioOff = 65836, kAudioOn = 65841;

// Points inside the ADF's areas (background pixels).
constexpr PixelPoint kSelectorOff{140, 125}, kSelectorOn{200, 112}, kTone{180, 80};
// Three bands share the height y = 130, one inside the other: hundreds outermost (65 and 127),
// then tens (78 and 115), then units (90 and 102). The left point of each pair tunes down and the
// right one up.
constexpr PixelPoint kKnobHundredsDown{65, 130}, kKnobHundredsUp{127, 130}, kKnobTensDown{78, 130},
    kKnobTensUp{115, 130}, kKnobUnitsDown{90, 130}, kKnobUnitsUp{102, 130};
// Each digit column is split by height: y = 30 tunes up and y = 70 tunes down.
constexpr PixelPoint kColumnHundredsUp{78, 30}, kColumnHundredsDown{78, 70}, kColumnTensUp{95, 30},
    kColumnTensDown{95, 70}, kColumnUnitsUp{110, 30}, kColumnUnitsDown{110, 70},
    kColumnTenthsUp{125, 30}, kColumnTenthsDown{125, 70};

// Points inside the transponder's areas.
constexpr PixelPoint kXpdrPower{40, 40}, kIdentButton{220, 45};
// One transponder digit with a point in each half of its column and the event that half sends.
struct DigitAreas {
  const char* digit;
  PixelPoint up, down;
  uint32_t up_event, down_event;
};
// The order is relied on: the retuning test picks rows by index, 0 for thousands through 3 for
// units.
constexpr DigitAreas kXpdrDigits[] = {
    {"thousands", {120, 50}, {120, 80}, 65651, 66455},
    {"hundreds", {145, 50}, {145, 80}, 65652, 66456},
    {"tens", {170, 50}, {170, 80}, 65653, 66457},
    {"units", {195, 50}, {195, 80}, 65654, 66458},
};

// Gives the gauges fixed picture sizes to lay themselves out with. The two tall strips hold eleven
// cells each, 275 = 11 * 25 and 187 = 11 * 17, matching the 25 and 17 pixels per digit that the
// drum tests expect in dy.
std::unique_ptr<host::FixedPictureSizes> PanelPictureSizes() {
  auto sizes = std::make_unique<host::FixedPictureSizes>();
  sizes->Add(3080, {362, 192});
  sizes->Add(3120, {14, 275});
  sizes->Add(3121, {14, 25});
  sizes->Add(3400, {261, 99});
  sizes->Add(3410, {9, 187});
  sizes->Add(3411, {9, 17});
  return sizes;
}

// Tests set the radio words directly in the engine's variables, run a cycle so the gauge takes
// them in, then look at the drawn elements or click. Skipping the cycle leaves the gauge working
// from the earlier words.
class PanelTest : public kestrovan::testing::CockpitFixture {
 protected:
  void SetUp() override { LoadCockpit(PanelPictureSizes()); }

  void Press(const char* id, PixelPoint point) { Click(id, point.x, point.y); }
  // The frequency is split over two words with one decimal digit in each four bits. Variable 16
  // holds hundreds, tens and units, and variable 18 holds the thousands in its third hex digit and
  // the tenths in its lowest: 0x234 with 0x105 is 1234.5.
  void TuneAdf(uint32_t word, uint32_t extension) {
    engine().Variables().SetInteger(16, static_cast<int32_t>(word));
    engine().Variables().SetInteger(18, static_cast<int32_t>(extension));
  }
  // The code has one digit in each four bits, so 0x1200 reads as code 1200.
  void SetCode(uint32_t word) { engine().Variables().SetInteger(38, static_cast<int32_t>(word)); }
  // The events of one click, without the audio events of the cycle before.
  std::vector<KeyEvent> EventsOfClick(const char* id, PixelPoint point) {
    TakeEvents();
    Press(id, point);
    return TakeEvents();
  }
};

// The outer knob counts thousands and hundreds together: for 1234.5 it stands at 1 * 10 + 2 = 12,
// and at the top of the band at 16. The middle and inner knobs follow the tens and units alone.
// The thousands are an icon rather than a moving drum, so they are checked by icon index.
TEST_F(PanelTest, AdfWordsShowOnTheDrumsAndKnobs) {
  const struct {
    uint32_t word, extension;
    double thousands, hundreds, tens, units, tenths, outer_knob;
  } kCases[] = {
      {0x375, 0x000, 0, 3, 7, 5, 0, 3},   // 0375.0
      {0x234, 0x105, 1, 2, 3, 4, 5, 12},  // 1234.5
      {0x699, 0x109, 1, 6, 9, 9, 9, 16},  // the band's top, 1699.9
      {0x100, 0x000, 0, 1, 0, 0, 0, 1},   // its bottom, 0100.0
  };
  Place("adf", "Radio_ADF");
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.word) + " " + std::to_string(c.extension));
    TuneAdf(c.word, c.extension);
    Cycle();
    EXPECT_EQ(Shown("adf", kAdfThousands).icon_index, c.thousands);
    EXPECT_DOUBLE_EQ(Shown("adf", kAdfHundreds).y, c.hundreds);
    EXPECT_DOUBLE_EQ(Shown("adf", kAdfTens).y, c.tens);
    EXPECT_DOUBLE_EQ(Shown("adf", kAdfUnits).y, c.units);
    EXPECT_DOUBLE_EQ(Shown("adf", kAdfTenths).y, c.tenths);
    EXPECT_DOUBLE_EQ(Shown("adf", kAdfUnits).dy, 25 * c.units);  // 25 pixels per digit
    EXPECT_DOUBLE_EQ(Shown("adf", kOuterKnob).value, c.outer_knob);
    EXPECT_DOUBLE_EQ(Shown("adf", kMiddleKnob).value, c.tens);
    EXPECT_DOUBLE_EQ(Shown("adf", kInnerKnob).value, c.units);
  }
  // Words no host sends keep every drum on its strip.
  for (uint32_t word : {0xFFFFFFFFu, 0x0FFFu, 0x80000000u}) {
    // The same bad word goes into both variables, so the tenths drum is tried with nonsense as
    // well.
    TuneAdf(word, word);
    Cycle();
    for (size_t drum : {kAdfTenths, kAdfUnits, kAdfTens, kAdfHundreds}) {
      EXPECT_GE(Shown("adf", drum).y, 0) << word;
      EXPECT_LE(Shown("adf", drum).y, 10) << word;
    }
  }
}

// The hundreds knob keeps the frequency between 1xx and 16xx kHz; both its
// knob band and its digit column obey the limit.
TEST_F(PanelTest, AdfHundredsStopAtTheBandEnds) {
  // A step is refused when its result would leave the band: up from 1650 would be 1750 and down
  // from 150 would be 50. At 50 the way up stays open, so a frequency below the band can be
  // brought back into it.
  const struct {
    uint32_t word, extension;  // the frequency
    bool up_sent, down_sent;
  } kCases[] = {
      {0x650, 0x100, false, true},  // 1650
      {0x550, 0x100, true, true},   // 1550
      {0x950, 0x000, true, true},   // 950
      {0x150, 0x000, true, false},  // 150
      {0x250, 0x000, true, true},   // 250
      {0x050, 0x100, true, true},   // 1050
      {0x050, 0x000, true, false},  // 50, below the band
  };
  Place("adf", "Radio_ADF");
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.word) + " " + std::to_string(c.extension));
    TuneAdf(c.word, c.extension);
    Cycle();
    const std::vector<KeyEvent> up =
        c.up_sent ? std::vector<KeyEvent>{{65648, 0}} : std::vector<KeyEvent>{};
    const std::vector<KeyEvent> down =
        c.down_sent ? std::vector<KeyEvent>{{65666, 0}} : std::vector<KeyEvent>{};
    // No cycle runs between these four clicks, although a sent event changes the bench's words at
    // once. At 1550 the first click already moves the words to 1650, yet the column must still
    // send, because the gauge goes by the frequency of its last update. A cycle in between would
    // break the expected lists.
    EXPECT_EQ(EventsOfClick("adf", kKnobHundredsUp), up);
    EXPECT_EQ(EventsOfClick("adf", kColumnHundredsUp), up);
    EXPECT_EQ(EventsOfClick("adf", kKnobHundredsDown), down);
    EXPECT_EQ(EventsOfClick("adf", kColumnHundredsDown), down);
  }
}

// The limits look at the frequency of the last update, not a fresh read.
TEST_F(PanelTest, AdfHundredsLimitUsesTheCachedFrequency) {
  Place("adf", "Radio_ADF");
  TuneAdf(0x550, 0x100);
  Cycle();
  TuneAdf(0x650, 0x100);  // retuned by someone else since
  // The words now say 1650, where a step up would be refused, but the gauge still holds 1550 and
  // so sends the event.
  EXPECT_EQ(EventsOfClick("adf", kKnobHundredsUp), (std::vector<KeyEvent>{{65648, 0}}));
}

// The words put tens and units at both 9 and 0, and the extension keeps the tenths at 9, so an
// event held back at the end of a digit's range would show here. Only the hundreds have a limit.
TEST_F(PanelTest, AdfOtherDigitsSendTheirEventsAtEveryDigit) {
  const struct {
    PixelPoint point;
    uint32_t event;
  } kAreas[] = {
      {kKnobTensUp, 65649},       {kKnobTensDown, 65667},    {kKnobUnitsUp, 65650},
      {kKnobUnitsDown, 65668},    {kColumnTensUp, 65649},    {kColumnTensDown, 65667},
      {kColumnUnitsUp, 65650},    {kColumnUnitsDown, 65668}, {kColumnTenthsUp, 66454},
      {kColumnTenthsDown, 66453},
  };
  Place("adf", "Radio_ADF");
  for (uint32_t word : {0x199u, 0x600u, 0x000u}) {
    TuneAdf(word, 0x109);
    Cycle();
    for (const auto& area : kAreas) {
      SCOPED_TRACE(std::to_string(word) + " event " + std::to_string(area.event));
      EXPECT_EQ(EventsOfClick("adf", area.point), (std::vector<KeyEvent>{{area.event, 0}}));
    }
  }
}

// In the bench the events retune the words: digits wrap without carrying,
// the hundreds within 100..1799 kHz.
TEST_F(PanelTest, AdfClicksRetuneTheBench) {
  // The hundreds step is the one that reaches into the extension word: 950 up sets its thousands
  // digit and leaves 0x050, and 1050.5 down clears it again while the tenths stay 5. Tens up from
  // 399 gives 309, since the 9 wraps to 0 and the hundreds stay as they were.
  const struct {
    uint32_t word, extension;
    PixelPoint point;
    uint32_t new_word, new_extension;
  } kCases[] = {
      {0x375, 0x000, kColumnUnitsUp, 0x376, 0x000},
      {0x399, 0x000, kColumnTensUp, 0x309, 0x000},  // no carry
      {0x300, 0x000, kColumnUnitsDown, 0x309, 0x000},
      {0x950, 0x000, kColumnHundredsUp, 0x050, 0x100},    // 950 -> 1050
      {0x050, 0x105, kColumnHundredsDown, 0x950, 0x005},  // 1050.5 -> 950.5
      {0x234, 0x109, kColumnTenthsUp, 0x234, 0x100},      // tenths wrap, thousands kept
      {0x234, 0x000, kColumnTenthsDown, 0x234, 0x009},
  };
  Place("adf", "Radio_ADF");
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.word) + " " + std::to_string(c.extension));
    TuneAdf(c.word, c.extension);
    // The hundreds limit uses the frequency of the last update, so each row needs this cycle
    // before its click.
    Cycle();
    Press("adf", c.point);
    EXPECT_EQ(static_cast<uint32_t>(engine().Variables().Integer(16)), c.new_word);
    EXPECT_EQ(static_cast<uint32_t>(engine().Variables().Integer(18)), c.new_extension);
  }
  TuneAdf(0x375, 0);
  Cycle();
  Press("adf", kKnobUnitsUp);
  // The click has already changed the word to 0x376, but the drum and the knob move from 5 to 6
  // only with this update.
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("adf", kAdfUnits).y, 6);
  EXPECT_DOUBLE_EQ(Shown("adf", kInnerKnob).value, 6);
}

// Switching off blocks tuning and unlights the digits without hiding them. The mode selector goes
// from icon 1 to 0, while the lamp goes from icon 0 to no icon at all, so a lamp index of 0 means
// lit.
TEST_F(PanelTest, AdfOffSendsNoTuningShowsUnlitDigitsAndTellsTheHostAudioOff) {
  Place("adf", "Radio_ADF");
  TuneAdf(0x550, 0x100);
  Cycle();
  for (size_t digit : kAdfDigits) EXPECT_TRUE(Shown("adf", digit).lit) << digit;
  EXPECT_EQ(Shown("adf", kAdfLamp).icon_index, 0);
  EXPECT_EQ(Shown("adf", kModeSelector).icon_index, 1);

  Press("adf", kSelectorOff);
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"WAVE 30"}));
  // This update makes the drawn elements follow the switch. It also sends audio events, which
  // EventsOfClick empties before each click, so the empty lists below speak of tuning only.
  Cycle();
  for (PixelPoint point :
       {kKnobHundredsDown, kKnobHundredsUp, kKnobTensDown, kKnobTensUp, kKnobUnitsDown,
        kKnobUnitsUp, kColumnHundredsUp, kColumnHundredsDown, kColumnTensUp, kColumnTensDown,
        kColumnUnitsUp, kColumnUnitsDown, kColumnTenthsUp, kColumnTenthsDown})
    EXPECT_TRUE(EventsOfClick("adf", point).empty()) << point.x << "," << point.y;
  for (size_t digit : kAdfDigits) {
    EXPECT_FALSE(Shown("adf", digit).lit) << digit;
    EXPECT_FALSE(Shown("adf", digit).hidden) << digit;
  }
  EXPECT_DOUBLE_EQ(Shown("adf", kAdfHundreds).y, 5);  // still shows the frequency
  EXPECT_EQ(Shown("adf", kAdfLamp).icon_index, std::nullopt);
  EXPECT_EQ(Shown("adf", kModeSelector).icon_index, 0);
  // The tone switch still clicks and flips while the ADF is off.
  Press("adf", kTone);
  // The sounds were last emptied after the selector click, so a single sound here also shows that
  // the fourteen refused tuning clicks were silent.
  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"WAVE 30"}));
  Cycle();
  EXPECT_EQ(Shown("adf", kToneSwitch).icon_index, 0);
}

// The host hears "on" (65841) while the ADF and its tone are both on and
// "off" (65836) otherwise, at every update, once from each of the two
// callbacks that hold.
TEST_F(PanelTest, AdfAudioEventsFollowTheTwoFlagsAtEveryUpdate) {
  // With both flags on, each callback sends "on". Otherwise each flag that is off brings one
  // "off", so one flag off gives a single event and both off give two.
  const struct {
    bool adf_on, tone_on;
    std::vector<KeyEvent> per_update;
  } kCases[] = {
      {true, true, {{kAudioOn, 0}, {kAudioOn, 0}}},
      {true, false, {{kAudioOff, 0}}},
      {false, true, {{kAudioOff, 0}}},
      {false, false, {{kAudioOff, 0}, {kAudioOff, 0}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.adf_on) + std::to_string(c.tone_on));
    // Loads the cockpit anew for each row because both switches start on and the rows can only
    // press them off. State left from the row before would turn those presses into something else.
    LoadCockpit(PanelPictureSizes());
    Place("adf", "Radio_ADF");
    if (!c.adf_on) Press("adf", kSelectorOff);
    if (!c.tone_on) Press("adf", kTone);
    TakeEvents();
    // Nothing changes between the three updates, so equal lists show that the event is repeated
    // each time and not sent only on a change.
    for (int update = 0; update < 3; ++update) {
      Cycle();
      EXPECT_EQ(TakeEvents(), c.per_update) << update;
    }
  }
}

// The selector has a separate area for each position, so pressing the side it already stands on is
// silent. The tone has one area that flips the switch, so every press there moves it and sounds.
TEST_F(PanelTest, AdfSwitchSidesClickOnlyWhenTheyMoveAndToneAlwaysClicks) {
  Place("adf", "Radio_ADF");
  TakeClicks();
  // The steps build on each other and their order matters. The first presses "on" while the
  // selector is already on and expects no sound, and the two tone presses at the end go to 0 and
  // back to 1.
  const struct {
    PixelPoint point;
    size_t clicks;
    double selector, tone;
  } kSteps[] = {
      {kSelectorOn, 0, 1, 1}, {kSelectorOff, 1, 0, 1}, {kSelectorOff, 0, 0, 1},
      {kSelectorOn, 1, 1, 1}, {kTone, 1, 1, 0},        {kTone, 1, 1, 1},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(std::to_string(step.point.x) + "," + std::to_string(step.point.y));
    Press("adf", step.point);
    EXPECT_EQ(TakeClicks().size(), step.clicks);
    Cycle();
    EXPECT_EQ(Shown("adf", kModeSelector).icon_index, step.selector);
    EXPECT_EQ(Shown("adf", kToneSwitch).icon_index, step.tone);
  }
}

// Each drum takes its own four bits and is not held to the transponder's 0 to 7, so 0x0089 shows 8
// and 9.
TEST_F(PanelTest, TransponderCodeShowsOnTheDrums) {
  const struct {
    uint32_t word;
    double thousands, hundreds, tens, units;
  } kCases[] = {
      {0x1200, 1, 2, 0, 0}, {0x7700, 7, 7, 0, 0}, {0x7777, 7, 7, 7, 7},
      {0x0000, 0, 0, 0, 0}, {0x0089, 0, 0, 8, 9},  // digits above 7 by the same arithmetic
  };
  Place("xpdr", "Radio_XPDR");
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.word));
    SetCode(c.word);
    Cycle();
    EXPECT_DOUBLE_EQ(Shown("xpdr", kXpdrThousands).y, c.thousands);
    EXPECT_DOUBLE_EQ(Shown("xpdr", kXpdrHundreds).y, c.hundreds);
    EXPECT_DOUBLE_EQ(Shown("xpdr", kXpdrTens).y, c.tens);
    EXPECT_DOUBLE_EQ(Shown("xpdr", kXpdrUnits).y, c.units);
    EXPECT_DOUBLE_EQ(Shown("xpdr", kXpdrUnits).dy, 17 * c.units);  // 17-pixel cells
  }
  // With all bits set, each drum must still stay within the eleven cells of its strip, positions 0
  // to 10.
  SetCode(0xFFFFFFFF);
  Cycle();
  for (size_t drum : {kXpdrUnits, kXpdrTens, kXpdrHundreds, kXpdrThousands}) {
    EXPECT_GE(Shown("xpdr", drum).y, 0);
    EXPECT_LE(Shown("xpdr", drum).y, 10);
  }
}

// The codes 0000 and 7777 put every digit at one end of its range, where both halves of the column
// must still send. After the power click the same areas are silent, and the drums go on showing
// the code unlit.
TEST_F(PanelTest, TransponderDigitAreasSendTheirEventsOnlyWhileOn) {
  Place("xpdr", "Radio_XPDR");
  for (uint32_t word : {0x0000u, 0x7777u}) {
    SetCode(word);
    Cycle();
    for (const DigitAreas& digit : kXpdrDigits) {
      SCOPED_TRACE(std::string(digit.digit) + " at " + std::to_string(word));
      EXPECT_EQ(EventsOfClick("xpdr", digit.up), (std::vector<KeyEvent>{{digit.up_event, 0}}));
      EXPECT_EQ(EventsOfClick("xpdr", digit.down), (std::vector<KeyEvent>{{digit.down_event, 0}}));
    }
  }
  // Unlike the digits, the ident button sends nothing even while the transponder is on.
  EXPECT_TRUE(EventsOfClick("xpdr", kIdentButton).empty());
  Press("xpdr", kXpdrPower);
  Cycle();
  for (const DigitAreas& digit : kXpdrDigits) {
    EXPECT_TRUE(EventsOfClick("xpdr", digit.up).empty()) << digit.digit;
    EXPECT_TRUE(EventsOfClick("xpdr", digit.down).empty()) << digit.digit;
  }
  EXPECT_FALSE(Shown("xpdr", kXpdrUnits).lit);
  EXPECT_FALSE(Shown("xpdr", kXpdrUnits).hidden);
  EXPECT_DOUBLE_EQ(Shown("xpdr", kXpdrUnits).y, 7);  // still shows the code
  EXPECT_EQ(Shown("xpdr", kXpdrLamp).icon_index, std::nullopt);
  EXPECT_EQ(Shown("xpdr", kXpdrSwitch).icon_index, 0);
  EXPECT_EQ(Shown("xpdr", kIdent).icon_index, 0);
}

// In the bench each digit wraps within 0..7 without carrying.
TEST_F(PanelTest, TransponderClicksRetuneTheBench) {
  // The digit is an index into kXpdrDigits. Only that digit of the code changes: hundreds up from
  // 7700 wraps to 7000 with the thousands left at 7, and units down from 1200 wraps to 1207.
  const struct {
    uint32_t word;
    size_t digit;
    bool up;
    uint32_t new_word;
  } kCases[] = {
      {0x1200, 0, true, 0x2200},  {0x7700, 1, true, 0x7000},  {0x1207, 3, true, 0x1200},
      {0x1200, 3, false, 0x1207}, {0x0000, 0, false, 0x7000}, {0x1270, 2, false, 0x1260},
  };
  Place("xpdr", "Radio_XPDR");
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.word));
    SetCode(c.word);
    Cycle();
    const DigitAreas& digit = kXpdrDigits[c.digit];
    Press("xpdr", c.up ? digit.up : digit.down);
    EXPECT_EQ(static_cast<uint32_t>(engine().Variables().Integer(38)), c.new_word);
  }
  SetCode(0x1200);
  Cycle();
  Press("xpdr", kXpdrDigits[1].up);
  // The click changes the code to 1300 at once, but the hundreds drum shows the 3 only after this
  // update.
  Cycle();
  EXPECT_DOUBLE_EQ(Shown("xpdr", kXpdrHundreds).y, 3);
}

// One area works the power switch both ways, so every press moves it and sounds. It starts on,
// which is why the first press is expected to give 0.
TEST_F(PanelTest, TransponderSwitchTogglesWithAClickEachTimeAndIdentDoesNothing) {
  Place("xpdr", "Radio_XPDR");
  TakeClicks();
  for (double expected : {0.0, 1.0, 0.0, 1.0}) {
    Press("xpdr", kXpdrPower);
    EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"WAVE 30"}));
    Cycle();
    EXPECT_EQ(Shown("xpdr", kXpdrSwitch).icon_index, expected);
    // The lamp's icon 0 means lit and no icon means dark, whereas icon 0 of the switch means off.
    // The two must not be compared with each other.
    EXPECT_EQ(Shown("xpdr", kXpdrLamp).icon_index,
              expected == 1 ? std::optional<int32_t>(0) : std::nullopt);
  }
  Press("xpdr", kIdentButton);
  EXPECT_TRUE(TakeClicks().empty());
  // The events were not emptied earlier in this test, so this also shows that placing the gauge
  // and the four power clicks sent none.
  EXPECT_TRUE(TakeEvents().empty());
  Cycle();
  EXPECT_EQ(Shown("xpdr", kIdent).icon_index, 0);
  // The ident area still exists for the mouse and shows the hand, although a click on it has no
  // effect.
  EXPECT_EQ(Move("xpdr", kIdentButton.x, kIdentButton.y).hit.cursor, CURSOR_HAND);
}

}  // namespace

// The head-up display and its three controls on a fresh module, with the
// navigation display (whose source selector picks the HUD's NAV receiver)
// and the two NAV radios (whose power switches the HUD respects).
#pragma once

#include <cstddef>
#include <string>

#include "frame/element.h"
#include "tests/support/engine_fixture.h"

namespace hud_testing {

// Element indices along the display's chain. A symbol with four copies
// starts with its step-3 copy; CopyOf gives the copy of a step.
inline constexpr size_t kCombiner = 1, kSymbolPlate = 2, kToFromArrow = 3, kCourse = 4,
                        kSourceLegend = 8, kDiamond = 9, kSpeed = 13, kHeadingTape = 17,
                        kMarker = 21, kLadder = 25, kAltitude = 29, kBankPointer = 33;
inline constexpr size_t kChainLength = 37;
inline size_t CopyOf(size_t first_copy, unsigned step) { return first_copy + 3 - step; }

// The symbols that come as four copies of a picture, and the strings.
inline constexpr size_t kPictureCopies[] = {kDiamond, kHeadingTape, kMarker, kLadder, kBankPointer};
inline constexpr size_t kStringCopies[] = {kCourse, kSpeed, kAltitude};

// The text colours of the steps (0x00BBGGRR).
inline constexpr uint32_t kStepColour[] = {0x39F508, 0x1D9E00, 0x115701, 0x0000FF};

// Points inside the controls' mouse areas.
inline constexpr PixelPoint kMainswitch{15, 25}, kBrighter{30, 50}, kRedder{80, 50},
    kObsDown{5, 13}, kObsUp{20, 13}, kSelectorBack{330, 300}, kSelectorOn{360, 300},
    kRadioOffSide{15, 85}, kRadioOnSide{45, 85};

class HudTest : public kestrovan::testing::CockpitFixture {
 protected:
  void SetUp() override {
    LoadCockpit();
    Place("hud", "Head_Up_Display");
    Place("main", "HUD_Mainswitch");
    Place("dim", "HUD_Dimming_Switch");
    Place("obs", "HUD_OBS_Button");
    Place("nd", "Navigation_Display");
    Place("Radio_NAV1", "Radio_NAV1");
    Place("Radio_NAV2", "Radio_NAV2");
    SetFlight();
  }

  // Level at 250 kt and 12345 ft on 090; both receivers tuned, valid, TO.
  void SetFlight() {
    const struct {
      int32_t token;
      double value;
    } kValues[] = {
        {61, 250}, {65, 0}, {74, 12345}, {78, 0},    {80, 0}, {84, 90}, {40, 63.5},
        {49, 1},   {43, 1}, {45, 350},   {50, -127}, {58, 1}, {52, 2},  {54, 45},
    };
    for (const auto& entry : kValues) Set(entry.token, entry.value);
  }

  void Press(const std::string& id, PixelPoint point,
             host::MouseButton button = host::MouseButton::Left) {
    Click(id, point.x, point.y, button);
  }
  void SwitchOn() {
    Press("main", kMainswitch);
    TakeClicks();
  }
  // Steps the dimming knob to `step` from wherever it stands.
  void SelectStep(unsigned step) {
    for (int i = 0; i < 3; ++i) Press("dim", kBrighter);
    for (unsigned i = 0; i < step; ++i) Press("dim", kRedder);
    TakeClicks();
  }
  // The navigation display's source: 0 compass, 1 ILS (NAV1), 2 TAC (NAV2).
  void SelectMode(int mode) {
    for (int i = 0; i < 2; ++i) Press("nd", kSelectorBack);
    for (int i = 0; i < mode; ++i) Press("nd", kSelectorOn);
    TakeClicks();
  }
  // Radio_NAV1 or Radio_NAV2: the power switch's halves.
  void SwitchRadioOff(const char* radio_gauge) {
    Press(radio_gauge, kRadioOffSide);
    TakeClicks();
  }
  void SwitchRadioOn(const char* radio_gauge) {
    Press(radio_gauge, kRadioOnSide);
    TakeClicks();
  }

  const host::ElementView& At(size_t index) { return Shown("hud", index); }
  const host::ElementView& Copy(size_t first_copy, unsigned step) {
    return At(CopyOf(first_copy, step));
  }
  std::string Text(size_t first_copy, unsigned step) { return Copy(first_copy, step).text; }
  uint32_t TextColour(size_t first_copy, unsigned step) {
    return KindOf<StringElement>(Copy(first_copy, step).element).text_colour;
  }
};

}  // namespace hud_testing

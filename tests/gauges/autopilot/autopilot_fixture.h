// The autopilot controls in one bench cockpit: selector, heading panel,
// light switch, test page and throttle quadrant, with helpers that turn the
// selector to a mark and read what was sent as short texts ("66124=12300",
// a value of 0 left out) so that a failing table reads as the events.
#pragma once

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace kestrovan::testing {

// Points inside the mouse areas, in background pixels.
inline constexpr PixelPoint kSelectorAnticlockwise{40, 90}, kSelectorClockwise{110, 90};
inline constexpr PixelPoint kHeadingSwitch{30, 110}, kTrimDownHalf{80, 95}, kTrimUpHalf{80, 140};
inline constexpr PixelPoint kLightSwitch{40, 40};
inline constexpr PixelPoint kQuadrantButton{110, 110};

// Element indices.
inline constexpr size_t kSelectorKnob = 1;
inline constexpr size_t kHeightWindow = 1, kHeadingWindow = 2, kTrimLever = 3,
                        kHeadingSwitchLever = 4;
inline constexpr size_t kSwitchFace = 1, kLitOverlay = 2;
inline constexpr size_t kButtonLamp = 1, kLeftLever = 2, kRightLever = 3;

enum Mark { kOff = 0, kMach = 1, kBaro = 2, kRadio = 3 };

class AutopilotFixture : public CockpitFixture {
 protected:
  void SetUp() override {
    LoadCockpit();
    Place("sel", "Autopilot_Selector");
    Place("hdg", "Autopilot_Heading");
    Place("sw", "Autopilot_Light_Switch");
    Place("thr", "Thrust_Levers");
    Place("test", "AP_Tester");
    Set(74, 12345);
    Cycle();
    TakeClicks();
  }

  void Press(const char* id, PixelPoint point) { Click(id, point.x, point.y); }

  // From OFF (master off), clockwise to `mark`; forgets what that sent.
  void TurnTo(Mark mark) {
    for (int i = 0; i < mark; ++i) Press("sel", kSelectorClockwise);
    TakeEvents();
    TakeClicks();
  }

  int SelectorMark() {
    Cycle();
    return Shown("sel", kSelectorKnob).icon_index.value_or(-1);
  }

  std::vector<std::string> Sent() {
    std::vector<std::string> texts;
    for (const host::KeyEvent& event : TakeEvents())
      texts.push_back(event.value == 0
                          ? std::to_string(event.event)
                          : std::to_string(event.event) + "=" + std::to_string(event.value));
    return texts;
  }
};

using Texts = std::vector<std::string>;

}  // namespace kestrovan::testing

// What each element kind shows after a cycle: icon pictures only inside
// 0..count-1, hiding one element leaves the rest, moving images run either
// way along their range, sprites, sliders, strings, flag variables, and
// failed systems (freeze, zero, hide).
#include <cmath>
#include <limits>

#include "tests/fixtures/test_module/test_module.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace test_module;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Element_Board chain positions.
constexpr size_t kThreeIcon = 1, kHidingIcon = 2, kAfterHidden = 3, kSprite = 4, kSlider = 5,
                 kStrip = 6, kString = 7, kFlagIcon = 8;

// Each test starts from a newly loaded module with one placement, "board". Shown then picks
// elements by their place in the chain, so the constants above must follow any change to the
// board's order.
class ElementViewTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override {
    LoadTestModule();
    Place("board", "Element_Board");
  }
};

// The picture number is the value with its fraction dropped, so 2.9 draws picture 2. The range
// check has to look at the value itself: -0.5 would drop to 0 and wrongly draw the first picture.
// Three pictures make 3 the first value too high.
TEST_F(ElementViewTest, IconsDrawOnlyPicturesZeroToCountMinusOne) {
  const struct {
    double value;
    std::optional<int32_t> index;
  } cases[] = {{0, 0},
               {1, 1},
               {2, 2},
               {2.9, 2},
               {1.5, 1},
               {3, std::nullopt},
               {-1, std::nullopt},
               {-0.5, std::nullopt},
               {1e300, std::nullopt},
               {-kInf, std::nullopt},
               {kNaN, std::nullopt}};
  // The same placement runs through the cases in order, so a value out of range must also clear
  // the earlier index: 3 comes right after 1.5, which drew picture 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Set(kIconToken, c.value);
    Cycle();
    EXPECT_EQ(Shown("board", kThreeIcon).icon_index, c.index);
  }
}

TEST_F(ElementViewTest, HidingOneElementLeavesTheOthersVisible) {
  Set(kHideToken, 1);
  Cycle();
  const host::PlacementView& view = View("board");
  for (size_t i = 0; i < view.elements.size(); ++i)
    EXPECT_EQ(view.elements[i].hidden, i == kHidingIcon) << "element " << i;
  Set(kHideToken, 0);
  Cycle();
  EXPECT_FALSE(Shown("board", kHidingIcon).hidden);
  EXPECT_FALSE(Shown("board", kAfterHidden).hidden);
}

TEST_F(ElementViewTest, MovingImagesRunAlongTheirRangeEitherWay) {
  // Strip 100 x 60 behind a 20 x 20 window: 80 pixels of travel across, 40 down.
  // The x range runs from 10 to 0, the y range from 0 to 10.
  const struct {
    // Source values first, then the expected shift in pixels. For 7.5 across, (10 - 7.5) / 10 of
    // 80 pixels is 20; for 2.5 down, 2.5 / 10 of 40 is 10. NaN gives no shift, though the offset
    // still counts as known.
    double x, y;
    double dx, dy;
  } cases[] = {{10, 0, 0, 0},      {0, 10, 80, 40},  {5, 5, 40, 20},
               {7.5, 2.5, 20, 10}, {-5, 20, 80, 40},  // beyond the range: held at its ends
               {kNaN, kNaN, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    Set(kMovingXToken, c.x);
    Set(kMovingYToken, c.y);
    Cycle();
    const host::ElementView& strip = Shown("board", kStrip);
    EXPECT_TRUE(strip.offset_known);
    EXPECT_DOUBLE_EQ(strip.dx, c.dx);
    EXPECT_DOUBLE_EQ(strip.dy, c.dy);
  }
}

TEST_F(ElementViewTest, MovingImagesWithoutKnownPicturesDoNotMove) {
  // Replaces the engine that SetUp made, so the id "board" is free to be placed again. Without
  // picture sizes the travel, strip size less window size, cannot be worked out.
  Load(kestrovan::testing::TestModulePath(), std::make_unique<host::NoPictureSizes>());
  Place("board", "Element_Board");
  // With known sizes, 0 is the far end of the x range and would shift the strip by 80 pixels, so a
  // dx of 0 shows that it really stayed put.
  Set(kMovingXToken, 0);
  Cycle();
  EXPECT_FALSE(Shown("board", kStrip).offset_known);
  EXPECT_EQ(Shown("board", kStrip).dx, 0);
}

TEST_F(ElementViewTest, SpritesShiftAndTurnBySourceTimesScale) {
  Set(kSpriteXToken, 4);
  Set(kSpriteYToken, 3);
  Set(kSpriteTurnToken, 10);
  Cycle();
  // The view carries the raw source values beside the scaled results, so both are checked.
  const host::ElementView& sprite = Shown("board", kSprite);
  EXPECT_EQ(sprite.x, 4);
  EXPECT_EQ(sprite.y, 3);
  EXPECT_EQ(sprite.turn, 10);
  EXPECT_EQ(sprite.dx, 8);                // scale 2
  EXPECT_EQ(sprite.dy, -3);               // scale -1
  EXPECT_EQ(sprite.sprite_turn_deg, 15);  // 1.5 degrees per unit, counter-clockwise
}

TEST_F(ElementViewTest, SlidersShiftBySourceTimesScale) {
  Set(kSliderXToken, 5);
  Set(kSliderYToken, 2);
  Cycle();
  // The scales are 3 across and -2 down: 5 becomes 15 and 2 becomes -4.
  EXPECT_EQ(Shown("board", kSlider).dx, 15);
  EXPECT_EQ(Shown("board", kSlider).dy, -4);
}

TEST_F(ElementViewTest, StringsShowWhatTheCallbackWroteWithinTheirCharacterCount) {
  // Short numbers are padded on the left to five characters, 1234567 is cut to its first five, and
  // NaN is shown as a padded 0.
  for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
           {123, "  123"}, {-42, "  -42"}, {1234567, "12345"}, {kNaN, "    0"}}) {
    SCOPED_TRACE(text);
    Set(kStringToken, value);
    Cycle();
    EXPECT_EQ(Shown("board", kString).text, text);
  }
}

// Install may rewrite its copy, the character count too (the checks after it
// take 1 to 255): the text buffer holds what the larger count lets the
// callback write, and the bench reads it within that count.
TEST_F(ElementViewTest, AStringWhoseCountGrewAtInstallStaysInItsBuffer) {
  Element* string = engine().Find("board").States()[kString].element;
  KindOf<StringElement>(string).character_count = 200;
  Set(kStringToken, 1234567);
  Cycle();
  EXPECT_EQ(Shown("board", kString).text, "1234567");
}

TEST_F(ElementViewTest, FlagVariablesReadAsTheirIntegerWord) {
  Set(kFlagToken, 5.7);  // stored as the integer 5
  Cycle();
  EXPECT_EQ(engine().Variables().Integer(kFlagToken), 5);
  EXPECT_EQ(Shown("board", kFlagIcon).value, 5);
  EXPECT_EQ(Shown("board", kFlagIcon).icon_index, 5);
}

TEST_F(ElementViewTest, UnknownTokensReadZero) {
  // No value is set before this cycle. The icon reads 0, which is a valid index, so it draws its
  // first picture instead of nothing.
  Cycle();
  EXPECT_EQ(Shown("board", kThreeIcon).value, 0);
  EXPECT_EQ(Shown("board", kThreeIcon).icon_index, 0);
}

class FailureTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override {
    LoadTestModule();
    Place("dial", "Calibration_Board");
  }
  // The needle reads kDegreesToken. In the tests below, system 3 freezes it, 6 makes it read zero
  // and 7 hides it.
  const host::ElementView& Needle() { return Shown("dial", 5); }  // fails with 3, 6, 7
};

TEST_F(FailureTest, FreezeKeepsTheLastValueUntilRepaired) {
  Set(kDegreesToken, 30);
  Cycle();
  // The failure comes after a cycle at 30, so 30 is the value to hold. Two cycles follow the
  // change to 60, because the frozen value must last beyond the first.
  engine().SetFailed(3, true);
  Set(kDegreesToken, 60);
  Cycle(2);
  EXPECT_EQ(Needle().needle_angle_deg, 30);
  // The 60 set during the failure was stored all along, so one cycle after the repair shows it
  // without setting it again.
  engine().SetFailed(3, false);
  Cycle();
  EXPECT_EQ(Needle().needle_angle_deg, 60);
}

TEST_F(FailureTest, ZeroShowsZeroAndHideHides) {
  Set(kDegreesToken, 30);
  engine().SetFailed(6, true);
  Cycle();
  EXPECT_EQ(Needle().value, 0);
  EXPECT_FALSE(Needle().hidden);
  // System 6 is repaired before 7 fails, so one failure acts at a time. Hiding does not stop the
  // reading: the value returns to 30 while the needle is hidden.
  engine().SetFailed(6, false);
  engine().SetFailed(7, true);
  Cycle();
  EXPECT_EQ(Needle().value, 30);
  EXPECT_TRUE(Needle().hidden);
  EXPECT_FALSE(Shown("dial", 4).hidden);  // lists no failures
}

TEST_F(FailureTest, SystemsTheElementDoesNotListChangeNothing) {
  Set(kDegreesToken, 30);
  engine().SetFailed(2, true);
  Cycle();
  EXPECT_EQ(Needle().value, 30);
  EXPECT_FALSE(Needle().hidden);
}

}  // namespace

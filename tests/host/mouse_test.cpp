// Mouse routing over Mouse_Board: the parent-stack walk, the innermost child
// under the pointer, cursors and tooltips, clicks with the left and right
// buttons, repeats while held, drags, event children and callback contexts.
#include "tests/fixtures/test_module/test_module.h"
#include "tests/support/engine_fixture.h"

namespace {

using host::KeyEvent;
using host::MouseButton;
using namespace test_module;

constexpr MouseButton kLeft = MouseButton::Left;
constexpr MouseButton kRight = MouseButton::Right;

// Packs a position into one event value as x * 1000 + y, so (10, 15) becomes 10015. The packing is
// unambiguous while y stays between 0 and 999.
KeyEvent Reported(uint32_t tag, int32_t x, int32_t y) {
  return {kClickEventBase + tag, static_cast<uint32_t>(x * 1000 + y)};
}

class MouseTest : public kestrovan::testing::EngineFixture {
 protected:
  // Each test gets a freshly loaded module and board, so a drag still held or a window left open
  // in one test does not reach the next.
  void SetUp() override {
    LoadTestModule();
    Place("board", "Mouse_Board");
  }
};

TEST_F(MouseTest, TheWalkFindsTheInnermostChildItsCursorAndTheTooltip) {
  // Child numbers are positions in Mouse_Board's list, so an entry inserted before them shifts
  // them. Areas include their left and top edges but not the right and bottom: the first child
  // starts at x 10 and is 20 wide, so x 30 is outside. Of the overlapping children 10 and 11 the
  // later one wins, yet at (105, 55) knob half 6 wins over lever 9, so list order alone does not
  // decide.
  const struct {
    const char* where;
    int32_t x, y;
    std::optional<size_t> child;  // entry index in the list
    int32_t cursor;
    const char* tooltip;
    int32_t help;
  } cases[] = {
      {"child placed from the gauge's corner", 20, 20, 2, CURSOR_HAND, "Mouse board", 0},
      {"whole-gauge parent, no child", 5, 5, std::nullopt, CURSOR_NONE, "Mouse board", 0},
      {"a child's right edge is outside it", 30, 20, std::nullopt, CURSOR_NONE, "Mouse board", 0},
      {"a child's top-left pixel is inside it", 10, 10, 2, CURSOR_HAND, "Mouse board", 0},
      {"left knob half, offset by its parent", 110, 30, 6, CURSOR_DECREASE, nullptr, 1003},
      {"right knob half", 140, 30, 7, CURSOR_INCREASE, nullptr, 1003},
      {"last pixel of the left half", 129, 59, 6, CURSOR_DECREASE, nullptr, 1003},
      {"first pixel of the right half", 130, 20, 7, CURSOR_INCREASE, nullptr, 1003},
      {"knob half wins over the lever beneath it", 105, 55, 6, CURSOR_DECREASE, nullptr, 1003},
      {"lever", 60, 70, 9, CURSOR_HAND, "Mouse board", 0},
      {"lower child alone", 180, 65, 10, CURSOR_HAND, "Mouse board", 0},
      {"overlap: the child listed last", 180, 85, 11, CURSOR_HAND, "Mouse board", 0},
      {"parent with a help number only", 122, 72, std::nullopt, CURSOR_NONE, nullptr, 1004},
      {"its child", 130, 80, 13, CURSOR_HAND, nullptr, 1004},
      {"outside the gauge", 250, 50, std::nullopt, CURSOR_NONE, nullptr, 0},
      {"left of the gauge", -1, 20, std::nullopt, CURSOR_NONE, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const host::MouseHit hit = Move("board", c.x, c.y).hit;
    EXPECT_EQ(hit.child, c.child);
    EXPECT_EQ(hit.cursor, c.cursor);
    // EXPECT_STREQ treats null as equal only to null, so the cases without a tooltip would fail on
    // an empty string.
    EXPECT_STREQ(hit.tooltip_text, c.tooltip);
    EXPECT_EQ(hit.help, c.help);
  }
  EXPECT_TRUE(TakeEvents().empty()) << "moving the pointer does nothing";
}

TEST_F(MouseTest, ClicksReachTheChildUnderThePointerWithItsOwnPosition) {
  // Expected positions count from the child's own corner. The knob's left half starts at (100,
  // 20), so a click at (110, 30) reports (10, 10). The right half starts at (130, 20), so (159,
  // 59) gives (29, 39), its last pixel.
  const struct {
    const char* what;
    int32_t x, y;
    MouseButton button;
    std::vector<KeyEvent> events;
  } cases[] = {
      {"left click on a left-only child", 20, 25, kLeft, {Reported(kTopLeftTag, 10, 15)}},
      {"right click on a left-only child does nothing", 20, 25, kRight, {}},
      {"left half of the knob", 110, 30, kLeft, {Reported(kKnobDownTag, 10, 10)}},
      {"right button on the left half, which takes only the left", 110, 30, kRight, {}},
      {"right half, left button", 140, 30, kLeft, {Reported(kKnobUpLeftTag, 10, 10)}},
      {"right half, right button", 159, 59, kRight, {Reported(kKnobUpRightTag, 29, 39)}},
      {"the overlap goes to the upper child", 180, 85, kLeft, {Reported(kUpperTag, 10, 5)}},
      {"below the overlap the lower child", 180, 79, kLeft, {Reported(kLowerTag, 10, 19)}},
      {"an event child makes the host send its event", 50, 20, kLeft, {{kBoardEvent, 0}}},
      {"nothing under the pointer", 5, 5, kLeft, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const host::MouseResult result = Click("board", c.x, c.y, c.button);
    // Taking the events also clears them for the next case.
    EXPECT_EQ(TakeEvents(), c.events);
    // Works because each child in this table turns one action into one key event. It would not fit
    // the window child tested below, whose click records a toggle and no key event.
    EXPECT_EQ(result.actions, static_cast<int>(c.events.size()));
  }
}

TEST_F(MouseTest, HoldingRepeatsOnlyWhereTheChildRepeats) {
  // A repeating child acts once on the press and again after each full 100 ms: 99 ms gives 1, 100
  // gives 2, 250 gives 3 and 500 gives 6. The child at (20, 25) does not repeat, so 500 ms still
  // gives 1, and 0 with the button it does not take.
  const struct {
    int32_t x, y, ms;
    MouseButton button;
    size_t actions;
  } cases[] = {
      {110, 30, 0, kLeft, 1},   {110, 30, 99, kLeft, 1},   {110, 30, 100, kLeft, 2},
      {110, 30, 500, kLeft, 6}, {140, 30, 250, kRight, 3}, {20, 25, 500, kLeft, 1},
      {20, 25, 500, kRight, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " for " + std::to_string(c.ms));
    EXPECT_EQ(Hold("board", c.x, c.y, c.ms, c.button).actions, static_cast<int>(c.actions));
    EXPECT_EQ(TakeEvents().size(), c.actions);
  }
  static_assert(host::kMouseRepeatIntervalMs == 100, "the cases above assume 10 repeats a second");
}

TEST_F(MouseTest, DragsGivePositionsRelativeToTheChildWithinItsSize) {
  // The lever child is (10, 50, 100, 30).
  Drag("board", 60, 70);
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{Reported(kDragMoveTag, 50, 20)}));

  // The press at (20, 60) becomes (10, 10). The move would be (140, 45) and is held to (100, 30),
  // the full size of the child. A drag can thus report the right and bottom edges, which the hit
  // test leaves out.
  Drag("board", 150, 95, PixelPoint{20, 60});  // pressed on the lever, moved past its corner
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{Reported(kDragPressTag, 10, 10),
                                                 Reported(kDragMoveTag, 100, 30)}));
  // Here the move would be (-60, -40), and both coordinates are held at 0.
  Drag("board", -50, 10, PixelPoint{20, 60});
  EXPECT_EQ(TakeEvents(),
            (std::vector<KeyEvent>{Reported(kDragPressTag, 10, 10), Reported(kDragMoveTag, 0, 0)}));
  // Ends the hold on the lever. Otherwise the next drag would still go to the lever, as the
  // following test shows, instead of to the child under the pointer.
  Release("board", -50, 10);

  Drag("board", 20, 25);  // a child that takes no drags
  EXPECT_TRUE(TakeEvents().empty());
}

// The simulator presses once and then only moves: the pressed child keeps
// the pointer, without a press again, until the button comes up.
TEST_F(MouseTest, ADragPressesOnceAndThePressedChildKeepsThePointerUntilTheRelease) {
  Drag("board", 30, 60, PixelPoint{20, 60});
  const struct {
    int32_t x, y;
    // Positions stay relative to the lever at (10, 50) wherever the pointer goes. At (20, 25) the
    // offset is (10, -25), which is held to (10, 0).
    KeyEvent sent;
  } moves[] = {
      {40, 60, Reported(kDragMoveTag, 30, 10)},
      {20, 25, Reported(kDragMoveTag, 10, 0)},  // over the other child: still the lever's
      {150, 95, Reported(kDragMoveTag, 100, 30)},
  };
  // Drops the press and first move from the opening drag, so that each step below sees its own
  // event alone. A second press would show up as an extra event.
  TakeEvents();
  for (const auto& move : moves) {
    SCOPED_TRACE(std::to_string(move.x) + "," + std::to_string(move.y));
    Drag("board", move.x, move.y);
    EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{move.sent}));
  }
  EXPECT_EQ(Release("board", 150, 95).actions, 0);
  EXPECT_TRUE(TakeEvents().empty()) << "the release acts on nothing";
  Drag("board", 20, 25);  // released: the child under the pointer, which takes no drags
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(MouseTest, CallbacksGetThePlacementsCopyAndTheEntryHit) {
  Click("board", 130, 80);
  // One click on this child sends two events, the gauge's first and then the area's. The area
  // value is packed like the reported positions, as 30015.
  EXPECT_EQ(TakeEvents(),
            (std::vector<KeyEvent>{{kContextGaugeEvent, 1}, {kContextAreaEvent, 30 * 1000 + 15}}));
}

TEST_F(MouseTest, EventChildrenAreRecordedAndOfferedToTheEventModel) {
  Click("board", 50, 20);
  Click("board", 50, 20);
  // Events() returns the record without consuming it, so the exact match also shows that placing
  // the board sent no key events.
  EXPECT_EQ(engine().Record().Events(),
            (std::vector<KeyEvent>{{kBoardEvent, 0}, {kBoardEvent, 0}}));
}

TEST_F(MouseTest, WindowTogglesAreRecordedAndFlipTheWindow) {
  Click("board", 70, 20);
  // The window starts hidden, so the first click shows it and the second hides it. Both toggles
  // are recorded in order, apart from the key events.
  EXPECT_TRUE(engine().Record().WindowShown(kBoardWindow));
  Click("board", 70, 20);
  EXPECT_FALSE(engine().Record().WindowShown(kBoardWindow));
  EXPECT_EQ(TakeWindowToggles(), (std::vector<uint32_t>{kBoardWindow, kBoardWindow}));
  EXPECT_TRUE(TakeWindowToggles().empty());
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(MouseTest, AWholeGaugeParentOfUnknownSizeReachesAsFarAsThePointer) {
  // Replaces the engine from SetUp with one that cannot tell picture sizes, so the board has to be
  // placed again.
  Load(kestrovan::testing::TestModulePath(), std::make_unique<host::NoPictureSizes>());
  Place("board", "Mouse_Board");
  EXPECT_EQ(Move("board", 20, 20).hit.child, 2u);
  // With a known size (250, 50) lies outside the gauge and has no tooltip. With no size there is
  // no right or bottom limit, but the left edge still holds, as -1 shows.
  EXPECT_STREQ(Move("board", 250, 50).hit.tooltip_text, "Mouse board");
  EXPECT_EQ(Move("board", -1, 20).hit.tooltip_text, nullptr);
}

}  // namespace

// The engine-instance remapping through the bench: Remap_Board carries every
// element kind and every mouse-entry kind, with items at the ends of stride
// ranges and just outside them; each case places it with a parameter string
// and reads the placement's own records after install.
#include "frame/engine_remap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gauges/systems/remap_board/remap_board.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace remap_board;

// One remappable item of the board: where it is, its engine-1 value and the
// stride the host's numbering gives it (0: the item never moves).
struct Item {
  const char* what;
  int32_t engine1;
  int32_t stride;
};

// Element tokens in the order ElementTokens lists them.
const std::vector<Item> kTokenItems = {
    {"needle 558, first of its range", 558, 10},
    {"needle 567, last of its range", 567, 10},
    {"needle 568, just after", 568, 0},
    {"needle 557, just before", 557, 0},
    {"string source 1: 127, first", 127, 35},
    {"string source 2: 161, last", 161, 35},
    {"string source 3: 162, just after", 162, 0},
    {"slider x 390", 390, 39},
    {"slider y 428", 428, 39},
    {"icon 608", 608, 1},
    {"moving x 732", 732, 2},
    {"moving y 734", 734, 0},
    {"sprite x 761", 761, 2},
    {"sprite y 762", 762, 2},
    {"sprite turn 899", 899, 1},
    {"needle without variable", 0, 0},
    {"second child of the root, 707", 707, 8},
};

// Mouse items in the order MouseItems lists them.
const std::vector<Item> kMouseItems = {
    {"outer parent help 12449 (parents keep theirs)", 12449, 0},
    {"tooltip help 13268, last help number", 13268, 1},
    {"tooltip word x 12481", 12481, 1},
    {"tooltip word y 12482, no help number", 12482, 0},
    {"child event 65927, first of its range", 65927, 6},
    {"child event 65932, last", 65932, 6},
    {"child event 65933, just after", 65933, 0},
    {"child event 65926, just before", 65926, 0},
    {"child event 66645, last row", 66645, 1},
    {"inner parent help 12513 (parents keep theirs)", 12513, 0},
    {"inner tooltip help 12514, just after 12513", 12514, 0},
};

// Reads a placement's element states, not the module's globals. The index constants count elements
// in chain order with the background at 0. The returned order must match kTokenItems, because
// ExpectEngine pairs the two lists by position alone.
std::vector<int32_t> ElementTokens(host::Placement& placement) {
  auto states = placement.States();
  auto element = [&](size_t index) { return states[index].element; };
  const auto& text = KindOf<StringElement>(element(kString));
  const auto& slider = KindOf<SliderElement>(element(kSlider));
  const auto& moving = KindOf<MovingImageElement>(element(kMoving));
  const auto& sprite = KindOf<SpriteElement>(element(kSprite));
  return {
      KindOf<NeedleElement>(element(kNeedleFirst)).source.token,
      KindOf<NeedleElement>(element(kNeedleLast)).source.token,
      KindOf<NeedleElement>(element(kNeedleAfter)).source.token,
      KindOf<NeedleElement>(element(kNeedleBefore)).source.token,
      text.sources[0].token,
      text.sources[1].token,
      text.sources[2].token,
      slider.x_source.token,
      slider.y_source.token,
      KindOf<IconElement>(element(kIcon)).source.token,
      moving.x_source.token,
      moving.y_source.token,
      sprite.x_source.token,
      sprite.y_source.token,
      sprite.turn_source.token,
      KindOf<NeedleElement>(element(kNoVariable)).source.token,
      KindOf<NeedleElement>(element(kSecondChild)).source.token,
  };
}

// Mouse entries lie in one flat list, so an index counts the nested entries before it too. The
// items come from different fields: help for parents and tooltips, event for the children, and for
// the outer tooltip also x and y, which hold words there. The order must match kMouseItems.
std::vector<int32_t> MouseItems(const host::Placement& placement) {
  const MouseArea* list = placement.MouseList();
  return {
      list[kOuterParent].help, list[kOuterTooltip].help, list[kOuterTooltip].x,
      list[kOuterTooltip].y,   list[kEventFirst].event,  list[kEventLast].event,
      list[kEventAfter].event, list[kEventBefore].event, list[kEventTableEnd].event,
      list[kInnerParent].help, list[kInnerTooltip].help,
  };
}

// Every item of the board as it must read for `engine`.
void ExpectEngine(host::Placement& placement, int32_t engine, const std::string& label) {
  const std::vector<int32_t> tokens = ElementTokens(placement);
  // The table sets the bound, so ElementTokens must return at least one value per row or the read
  // runs past its end.
  for (size_t i = 0; i < kTokenItems.size(); ++i) {
    const Item& item = kTokenItems[i];
    // Strides count from engine 1, which shows the plain value: 558 with stride 10 reads 558, 568,
    // 578 and 588 for engines 1 to 4. A stride of 0 expects the same number for each engine.
    EXPECT_EQ(tokens[i], item.engine1 + (engine - 1) * item.stride) << label << ": " << item.what;
  }
  const std::vector<int32_t> mouse = MouseItems(placement);
  for (size_t i = 0; i < kMouseItems.size(); ++i) {
    const Item& item = kMouseItems[i];
    EXPECT_EQ(mouse[i], item.engine1 + (engine - 1) * item.stride) << label << ": " << item.what;
  }
}

class EngineRemapTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override {
    auto sizes = std::make_unique<host::FixedPictureSizes>();
    // Pictures 600 to 610 cover the background and the numbers the elements use; the string's
    // picture is -1 and gets no size.
    for (int32_t picture = kBackground; picture <= kBackground + 10; ++picture)
      sizes->Add(picture, {100, 100});
    Load(REMAP_BOARD_MODULE, std::move(sizes));
  }
};

// A digit counts wherever it stands, as in "engine 4", and where several are present the lowest
// wins: "21" gives 1, "32" gives 2 and "43" gives 3. Text after #, / or ' is ignored, so "4 # 1"
// stays 4. Without a digit from 1 to 4, as in "x9p0", an empty string or null, the engine is 1.
TEST_F(EngineRemapTest, TheFirstDigitOfOneToFourOutsideCommentsChoosesTheEngine) {
  struct Case {
    const char* parameters;
    int32_t engine;
  };
  const Case cases[] = {
      {nullptr, 1}, {"", 1},      {"1", 1},    {"2", 2},        {"3", 3},   {"4", 4},
      {"12", 1},    {"21", 1},    {"32", 2},   {"43", 3},       {"# 2", 1}, {"/3", 1},
      {"'4", 1},    {"4 # 1", 4}, {"x9p0", 1}, {"engine 4", 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "board" + std::to_string(n++);
    host::Placement& placed = Place(id, "Remap_Board", c.parameters);
    // A null pointer must not be appended to a std::string, so the case without parameters is
    // labelled with a word.
    ExpectEngine(placed, c.engine,
                 std::string("parameters ") + (c.parameters ? c.parameters : "null"));
  }
}

TEST_F(EngineRemapTest, EachPlacementRewritesOnlyItsOwnCopyFromTheModulesRecords) {
  // The order matters: engine 2 is installed before the placement without parameters. If install
  // wrote into the shared records, the later one would find needle 568 where it expects 558.
  host::Placement& second = Place("second", "Remap_Board", "2");
  host::Placement& first = Place("first", "Remap_Board", nullptr);
  host::Placement& fourth = Place("fourth", "Remap_Board", "4");
  host::Placement& again = Place("again", "Remap_Board", "2");
  Cycle(3);
  ExpectEngine(second, 2, "second");
  ExpectEngine(first, 1, "first");
  ExpectEngine(fourth, 4, "fourth");
  ExpectEngine(again, 2, "second placement with 2");

  // The module's records are what every install starts from.
  const GaugeHeader& records = second.Template();
  // The root's first child is the needle on 558, which reads 568 and 588 in the placements for
  // engines 2 and 4.
  const Element* needle = records.elements[0]->children[0];
  EXPECT_EQ(KindOf<NeedleElement>(needle).source.token, 558);
  EXPECT_EQ(records.mouse_areas[kEventFirst].event, 65927);
  EXPECT_EQ(records.mouse_areas[kOuterTooltip].help, 13268);

  // Unloading one and placing anew starts from the records again.
  engine().Unload("second");
  // Engine 3 must give 558 + 2 x 10 = 578, counted from the module's 558 and not from the 568 of
  // the unloaded placement.
  ExpectEngine(Place("second", "Remap_Board", "3"), 3, "placed again with 3");
}

TEST_F(EngineRemapTest, OtherServicesLeaveTheRecordsAsInstallLeftThem) {
  host::Placement& placed = Place("board", "Remap_Board", "2");
  for (int32_t service :
       {SERVICE_UPDATE, SERVICE_ATTACH, SERVICE_UNLOAD, 0, 1, 3, 7, 13, 15, -2, 0x7fffffff}) {
    // The services go one after another to the same placement, with the full check after each, so
    // the first failing label names the service that changed a record.
    engine().SendService("board", service, 2);
    ExpectEngine(placed, 2, "after service " + std::to_string(service));
  }
}

TEST_F(EngineRemapTest, TheHostSendsTheRemappedEventOfAChild) {
  Place("board", "Remap_Board", "3");
  Cycle();
  // The child areas are 10 wide and start at x 0, 20 and 40, so the clicks land in kEventFirst,
  // kEventAfter and kEventTableEnd.
  Click("board", 5, 5);   // 65927 + 2 x 6
  Click("board", 25, 5);  // 65933 stays
  Click("board", 45, 5);  // 66645 + 2
  const std::vector<host::KeyEvent> events = TakeEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].event, 65939u);
  EXPECT_EQ(events[1].event, 65933u);
  EXPECT_EQ(events[2].event, 66647u);
}

TEST(StrideTables, EveryRangeHasItsStrideAtBothEndsAndNoneJustOutside) {
  struct Table {
    const char* name;
    std::span<const StrideRange> ranges;
    StrideTable stride;
  };
  const Table tables[] = {{"tokens", TokenStrideRanges(), TokenStride},
                          {"events", EventStrideRanges(), EventStride},
                          {"help numbers", HelpStrideRanges(), HelpStride}};
  for (const Table& table : tables) {
    for (const StrideRange& range : table.ranges) {
      EXPECT_EQ(table.stride(range.first), range.stride) << table.name << " " << range.first;
      EXPECT_EQ(table.stride(range.last), range.stride) << table.name << " " << range.last;
      // Holds as long as the ranges of one table leave a number between them; if two touched, the
      // neighbour's stride would come back here.
      EXPECT_EQ(table.stride(range.first - 1), 0) << table.name << " " << range.first - 1;
      EXPECT_EQ(table.stride(range.last + 1), 0) << table.name << " " << range.last + 1;
    }
  }
  // A few numbers as the host numbers them, and items far from every range.
  EXPECT_EQ(TokenStride(626), 19);
  EXPECT_EQ(TokenStride(567), 10);
  EXPECT_EQ(EventStride(65930), 6);
  EXPECT_EQ(EventStride(66421), 3);
  // 12513 has a stride here, yet the board's inner parent keeps that number for each engine:
  // parents are exempted by the install, not by this lookup.
  EXPECT_EQ(HelpStride(12513), 1);
  EXPECT_EQ(HelpStride(43809), 0);
  for (int32_t far : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
    EXPECT_EQ(TokenStride(far), 0);
    EXPECT_EQ(EventStride(far), 0);
    EXPECT_EQ(HelpStride(far), 0);
  }
}

TEST(RemapItem, WithoutAGaugeOrAParameterStringTheItemStays) {
  EXPECT_EQ(RemapItem(626, nullptr, TokenStride), 626);
  GaugeHeader gauge{};
  EXPECT_EQ(RemapItem(626, &gauge, TokenStride), 626);
  gauge.parameters = "4";
  // Engine 4 lies three strides from engine 1: 626 + 3 x 19 = 683, and below 12513 + 3 x 1 =
  // 12516.
  EXPECT_EQ(RemapItem(626, &gauge, TokenStride), 683);
  EXPECT_EQ(RemapItem(12513, &gauge, HelpStride), 12516);
  EngineRemapInstall(nullptr, SERVICE_INSTALL, 0);  // does nothing
}

}  // namespace

// Every gauge of the module, swept one at a time on a fresh module copy:
//  - every token its records bind and every token its callbacks look up is
//    in the variable catalogue, so the bench stores and shows it by its kind;
//  - every key event it sends (from a callback or a mouse area) is in the
//    bench's event table, and every failure system its elements list is in
//    the module's list of systems;
//  - every mouse area lies inside the gauge's background;
//  - with every one of those tokens set to odd host values (NaN, infinities,
//    huge and tiny numbers, garbage flag words), every callback runs, every
//    mouse child takes left and right clicks, holds and drags, and no text
//    outgrows its field.
// The sweep walks the module's own records, so it covers each gauge as it
// lands. The sanitizer build runs it too, catching undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "frame/linkage.h"
#include "frame/named_lists.h"
#include "host/catalogue/help_texts.h"
#include "host/catalogue/token_catalogue.h"
#include "host/element_kinds.h"
#include "host/events/event_model.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr double kOddNumbers[] = {kNaN, kInf, -kInf, 1e300, -1e300, 4.9e-324, -2147483649.0, 1e19};
constexpr int32_t kOddFlagWords[] = {INT32_MIN, INT32_MAX, -1, 0x5A5A5A5A};

// A mouse area's rectangle in gauge pixels.
struct AreaRect {
  size_t index;
  int32_t kind;
  int64_t x, y, width, height;
};

// Every parent and child with its rectangle offset by the parents around it;
// a parent at (0, 0, 0, 0) is the whole gauge.
std::vector<AreaRect> AreaRects(const MouseArea* list, size_t count, host::PictureSize gauge) {
  std::vector<AreaRect> rects;
  std::vector<AreaRect> parents;
  for (size_t i = 0; list != nullptr && i < count; ++i) {
    const MouseArea& area = list[i];
    const int64_t origin_x = parents.empty() ? 0 : parents.back().x;
    const int64_t origin_y = parents.empty() ? 0 : parents.back().y;
    if (area.kind == AREA_PARENT) {
      AreaRect rect{i, area.kind, origin_x + area.x, origin_y + area.y, area.width, area.height};
      if (area.x == 0 && area.y == 0 && area.width == 0 && area.height == 0)
        rect = {i, area.kind, origin_x, origin_y, gauge.width, gauge.height};
      parents.push_back(rect);
      rects.push_back(rect);
    } else if (area.kind == AREA_CHILD) {
      rects.push_back(
          {i, area.kind, origin_x + area.x, origin_y + area.y, area.width, area.height});
    } else if (area.kind == AREA_PARENT_END && !parents.empty()) {
      parents.pop_back();
    }
  }
  return rects;
}

class ModuleSweep : public kestrovan::testing::CockpitFixture,
                    public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    LoadCockpit();
    const auto gauges = engine().Gauges();
    ASSERT_LT(static_cast<size_t>(GetParam()), gauges.size());
    gauge_ = gauges[static_cast<size_t>(GetParam())];
    name_ = gauge_->name;
    engine().TraceLookups(&looked_up_);
    Place("g", name_);
    placement_ = &engine().Find("g");
    size_ = engine().BackgroundSize(*gauge_).value_or(host::PictureSize{1, 1});
  }
  void TearDown() override {
    if (placement_ != nullptr) engine().TraceLookups(nullptr);
    CockpitFixture::TearDown();
  }

  // The tokens the placement's element records bind.
  std::set<int32_t> RecordTokens() {
    std::set<int32_t> tokens;
    for (host::ElementState& state : placement_->States()) {
      const host::ElementVariables variables = host::VariablesOf(state.element);
      for (SimVariable* variable : variables.span())
        if (variable->token != 0) tokens.insert(variable->token);
    }
    return tokens;
  }

  // Left and right clicks, a hold and a drag at the middle of every child.
  void OperateEveryChild() {
    for (const AreaRect& rect :
         AreaRects(placement_->MouseList(), placement_->MouseCount(), size_)) {
      if (rect.kind != AREA_CHILD) continue;
      const auto x = static_cast<int32_t>(rect.x + rect.width / 2);
      const auto y = static_cast<int32_t>(rect.y + rect.height / 2);
      Click("g", x, y);
      Click("g", x, y, host::MouseButton::Right);
      Hold("g", x, y, 300);
      Drag("g", x + 7, y + 5, PixelPoint{x, y});
      Drag("g", x - 9, y - 3, PixelPoint{x, y});
    }
    KeepSentEvents();
  }

  // The events recorded so far go into sent_ (the recorder keeps only the
  // newest, so they are taken after every pass).
  void KeepSentEvents() {
    for (const host::KeyEvent& sent : TakeEvents()) sent_.insert(sent.event);
  }

  // No string shows more characters than its field holds.
  void ExpectTextsWithinTheirFields(const std::string& pass) {
    for (const host::ElementView& view : View("g").elements) {
      if (view.kind != ElementKind::String) continue;
      const int32_t count = KindOf<StringElement>(view.element).character_count;
      EXPECT_LE(view.text.size(), static_cast<size_t>(count))
          << name_ << " (" << pass << "): '" << view.text << "'";
    }
  }

  const GaugeHeader* gauge_ = nullptr;
  std::string name_;
  host::Placement* placement_ = nullptr;
  host::PictureSize size_{};
  std::set<int32_t> looked_up_;
  std::set<uint32_t> sent_;
};

TEST_P(ModuleSweep, EveryTokenReadIsCataloguedAndOddValuesAreShownSafely) {
  SCOPED_TRACE(name_);
  Cycle(2);
  OperateEveryChild();
  Cycle();

  std::set<int32_t> tokens = RecordTokens();
  tokens.insert(looked_up_.begin(), looked_up_.end());
  for (double value : kOddNumbers) {
    const std::string pass = "every token " + std::to_string(value);
    for (int32_t token : tokens) engine().Variables().SetNumber(token, value);
    Cycle(2);
    OperateEveryChild();
    Cycle(2);
    ExpectTextsWithinTheirFields(pass);
  }
  for (int32_t word : kOddFlagWords) {
    const std::string pass = "every token word " + std::to_string(word);
    for (int32_t token : tokens) engine().Variables().SetInteger(token, word);
    Cycle(2);
    OperateEveryChild();
    Cycle(2);
    ExpectTextsWithinTheirFields(pass);
  }
  // Odd values may lead callbacks down paths that read other tokens, and an
  // install may have rewritten the records.
  tokens = RecordTokens();
  engine().Unload("g");
  tokens.insert(looked_up_.begin(), looked_up_.end());
  tokens.erase(0);
  for (int32_t token : tokens) {
    EXPECT_NE(host::FindToken(token), nullptr)
        << "gauge '" << name_ << "' reads token " << token << ", which the catalogue lacks";
  }
  KeepSentEvents();
  for (uint32_t event : sent_) {
    EXPECT_NE(host::FindKeyEvent(event), nullptr)
        << "gauge '" << name_ << "' sends event " << event << ", which the event table lacks";
  }
}

TEST_P(ModuleSweep, EveryFailureSystemListedIsNamed) {
  SCOPED_TRACE(name_);
  for (host::ElementState& state : placement_->States()) {
    for (const FailureRecord* f = state.element->failures; f != nullptr && f->system != 0; ++f) {
      EXPECT_NE(named_list::Find(failure::kList, static_cast<failure::System>(f->system)), nullptr)
          << "gauge '" << name_ << "' lists failure system " << f->system
          << ", which frame/failure_systems.def lacks";
    }
  }
}

// The bench shows its own short text for every help number a gauge names
// (a parent's, or a tooltip entry's).
TEST_P(ModuleSweep, EveryHelpNumberHasTheBenchsText) {
  SCOPED_TRACE(name_);
  const MouseArea* list = placement_->MouseList();
  for (size_t i = 0; list != nullptr && i < placement_->MouseCount(); ++i) {
    if (list[i].help == 0 || (list[i].kind == AREA_TOOLTIP && list[i].target.text != nullptr))
      continue;
    EXPECT_NE(host::FindHelpText(list[i].help), nullptr)
        << "gauge '" << name_ << "' mouse entry " << i << " names help number " << list[i].help
        << ", which host/catalogue/help_texts.cpp lacks";
  }
}

TEST_P(ModuleSweep, EveryMouseAreaLiesInsideTheBackground) {
  SCOPED_TRACE(name_);
  ASSERT_TRUE(engine().BackgroundSize(*gauge_).has_value());
  for (const AreaRect& rect : AreaRects(placement_->MouseList(), placement_->MouseCount(), size_)) {
    SCOPED_TRACE("mouse entry " + std::to_string(rect.index));
    EXPECT_GE(rect.x, 0);
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.x + rect.width, size_.width);
    EXPECT_LE(rect.y + rect.height, size_.height);
  }
}

INSTANTIATE_TEST_SUITE_P(AllGauges, ModuleSweep, testing::Range(0, GAUGE_COUNT));

}  // namespace

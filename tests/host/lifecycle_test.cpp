// Placements and their lifecycle: the service order, the resource handle at
// install, null parameter strings, one copy of the records per placement
// with module-wide state shared, and service numbers the gauges ignore.
#include <cstring>

#include "tests/fixtures/test_module/test_module.h"
#include "tests/support/engine_fixture.h"

namespace {

using host::KeyEvent;
using kestrovan::testing::EngineFixture;
using kestrovan::testing::PrivateEngine;
using kestrovan::testing::RealModulePath;
using namespace test_module;

// Builds the event expected for one service call: the service number is added to
// kServiceEventBase, and the argument that came with the call goes into the value. The default of
// 0 fits the expectations in this file, where the install call alone brings an argument, the
// module handle.
KeyEvent ServiceEvent(int32_t service, uint32_t extra = 0) {
  return {kServiceEventBase + static_cast<uint32_t>(service), extra};
}
// Expected once per cycle for a placed log gauge, right after that cycle's SERVICE_UPDATE.
constexpr KeyEvent kElementUpdate = {kElementUpdateEvent, 0};

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, ServicesComeInOrderWithTheModuleHandleAtInstall) {
  host::Engine& engine = LoadTestModule();
  Place("log", "Service_Log", "x");
  Cycle(2);
  engine.Unload("log");
  // Place yields the first three entries, each of the two cycles an update followed by the
  // element's own callback, and Unload the last one. The parameter event carries 2 for "x", as
  // against 0 for null and 1 for an empty string in the null-parameter test below.
  const std::vector<KeyEvent> expected = {ServiceEvent(SERVICE_INSTALL, engine.ModuleHandle()),
                                          {kParametersEvent, 2},
                                          ServiceEvent(SERVICE_ATTACH),
                                          ServiceEvent(SERVICE_UPDATE),
                                          kElementUpdate,
                                          ServiceEvent(SERVICE_UPDATE),
                                          kElementUpdate,
                                          ServiceEvent(SERVICE_UNLOAD)};
  EXPECT_EQ(TakeEvents(), expected);
  // Without this check a handle of 0 would go unnoticed, because the expected install event is
  // built from the same ModuleHandle() call.
  EXPECT_NE(engine.ModuleHandle(), 0u);
  // Unload removes the placement itself besides sending the service, and TryFind answers an id
  // that is gone with null instead of throwing.
  EXPECT_EQ(engine.TryFind("log"), nullptr);
}

TEST_F(LifecycleTest, AttachCanBeLeftOutAndSentLater) {
  host::Engine& engine = LoadTestModule();
  // With attach off, Place stops after install and the parameters. The cycle that follows still
  // sends updates, so updating does not wait for the attach.
  engine.Place("log", "Service_Log", nullptr, {.attach = false});
  Cycle();
  engine.Attach("log");
  engine.Attach("log");  // once only
  // Two Attach calls leave a single SERVICE_ATTACH, and it comes last because it is sent when
  // Attach is called, not moved back to its usual place before the first update.
  const std::vector<KeyEvent> expected = {ServiceEvent(SERVICE_INSTALL, engine.ModuleHandle()),
                                          {kParametersEvent, 0},
                                          ServiceEvent(SERVICE_UPDATE),
                                          kElementUpdate,
                                          ServiceEvent(SERVICE_ATTACH)};
  EXPECT_EQ(TakeEvents(), expected);
}

TEST_F(LifecycleTest, NullParametersReachTheGaugeAsNullAndEmptyAsEmpty) {
  LoadTestModule();
  Place("null", "Service_Log", nullptr);
  Place("empty", "Service_Log", "");
  // Keeps just the parameter events, so the install and attach events of the two placements don't
  // matter. The values stay in placement order: null first, then empty.
  std::vector<uint32_t> kinds;
  for (const KeyEvent& event : TakeEvents())
    if (event.event == kParametersEvent) kinds.push_back(event.value);
  EXPECT_EQ(kinds, (std::vector<uint32_t>{0, 1}));
}

TEST_F(LifecycleTest, EachPlacementRewritesOnlyItsOwnCopyButSharesModuleState) {
  host::Engine& engine = LoadTestModule();
  Place("one", "Rewriter", "p1");
  Place("two", "Rewriter", "p2");
  // The nth placement is expected to use the token kRewrittenTokenBase + n, the picture
  // kLifecycleBackground + n and the help number 2000 + n. Different values, 10 and 20, show that
  // neither placement reads the other's token.
  Set(kRewrittenTokenBase + 1, 10);
  Set(kRewrittenTokenBase + 2, 20);
  // The cycle runs after both installs. The icon therefore shows the counter as it stands now, 2
  // in both, although "one" was installed when just one install had happened.
  Cycle();

  EXPECT_EQ(Shown("one", 0).picture, kLifecycleBackground + 1);
  EXPECT_EQ(Shown("two", 0).picture, kLifecycleBackground + 2);
  EXPECT_EQ(engine.Find("one").Header()->mouse_areas[0].help, 2001);
  EXPECT_EQ(engine.Find("two").Header()->mouse_areas[0].help, 2002);
  EXPECT_EQ(Shown("one", 1).value, 10);
  EXPECT_EQ(Shown("two", 1).value, 20);
  // The install counter is module-wide: both placements show two installs.
  EXPECT_EQ(Shown("one", 2).icon_index, 2);
  EXPECT_EQ(Shown("two", 2).icon_index, 2);

  // The module's template is untouched.
  const GaugeHeader& rewriter = engine.Find("one").Template();
  EXPECT_EQ(rewriter.elements[0]->picture, kLifecycleBackground);
  EXPECT_EQ(rewriter.mouse_areas[0].help, 0);
  // The pointer back to the gauge is filled in on the placement's copy, as the next test checks,
  // and stays null in the template.
  EXPECT_EQ(rewriter.elements[0]->gauge, nullptr);
}

TEST_F(LifecycleTest, EveryCopiedElementBelongsToItsOwnPlacement) {
  host::Engine& engine = LoadTestModule();
  Place("a", "Element_Board");
  Place("b", "Element_Board");
  const host::Placement& a = engine.Find("a");
  const host::Placement& b = engine.Find("b");
  // Must stop the test on a mismatch, since the loop uses one index for both state lists.
  ASSERT_EQ(a.States().size(), b.States().size());
  for (size_t i = 0; i < a.States().size(); ++i) {
    SCOPED_TRACE(i);
    const Element* ea = a.States()[i].element;
    const Element* eb = b.States()[i].element;
    EXPECT_NE(ea, eb);
    // Each copied element must point to the header of its own placement. If it kept a pointer to
    // the template or to the other copy, code that goes from the element to its gauge would work
    // on the wrong records.
    EXPECT_EQ(ea->gauge, a.Header());
    EXPECT_EQ(eb->gauge, b.Header());
    // The kind is checked first because KindOf views the element as a StringElement. Two
    // placements need separate text storage, or writing one string would change the other.
    if (ea->kind == ElementKind::String) {
      EXPECT_NE(KindOf<StringElement>(ea).text, KindOf<StringElement>(eb).text);
    }
    // Failure lists are the module's, shared.
    EXPECT_EQ(ea->failures, eb->failures);
  }
  EXPECT_NE(a.MouseList(), b.MouseList());
  // Comparing a with b alone is not enough: one of them could still be using the template's own
  // list.
  EXPECT_NE(a.MouseList(), a.Template().mouse_areas);
}

TEST_F(LifecycleTest, AFreshModuleCopyStartsWithFreshModuleState) {
  LoadTestModule();
  Place("one", "Rewriter");
  Place("two", "Rewriter");
  Cycle();
  EXPECT_EQ(Shown("two", 2).icon_index, 2);
  // The second load starts with no placements, so the id "one" can be used again without the
  // duplicate error. The counter restarts too: one install shows 1, where a counter kept from the
  // first load would show 3.
  LoadTestModule();
  Place("one", "Rewriter");
  Cycle();
  EXPECT_EQ(Shown("one", 2).icon_index, 1);
}

TEST_F(LifecycleTest, PlacementIdsAreUniqueAndGaugeNamesMustExist) {
  host::Engine& engine = LoadTestModule();
  Place("log", "Service_Log");
  EXPECT_THROW(Place("log", "Service_Log"), host::EngineError);
  EXPECT_THROW(Place("other", "No_Such_Gauge"), host::EngineError);
  EXPECT_THROW(engine.Unload("other"), host::EngineError);
  // The refused calls leave nothing behind: neither a second "log" nor a half-made "other" is
  // listed.
  EXPECT_EQ(engine.PlacementIds(), (std::vector<std::string>{"log"}));
}

// What every gauge of the real module shows and sends over a few cycles,
// all placed on one private copy (in table order, named by gauge name);
// `disturb` runs before each cycle.
struct Trace {
  std::vector<std::string> views;  // one line per element per cycle
  std::vector<KeyEvent> events;
  std::vector<uint32_t> windows;
};

// Puts the compared fields of a view into one line, so that a mismatch prints readably.
// std::to_string gives floating-point values six decimals, so smaller differences don't show. The
// icon part is added only when there is an index, which keeps "no icon" apart from icon 0.
std::string Describe(const std::string& gauge, const host::ElementView& view) {
  std::string text = gauge + ": " + std::to_string(static_cast<int>(view.kind)) + " " +
                     std::to_string(view.picture) + " " + std::to_string(view.image_flags) + " " +
                     std::to_string(view.value) + " " + std::to_string(view.x) + " " +
                     std::to_string(view.y) + " " + std::to_string(view.turn) + " " + view.text;
  if (view.icon_index) text += " #" + std::to_string(*view.icon_index);
  return text;
}

template <typename Disturb>
Trace RunAllGauges(const char* parameters, Disturb disturb) {
  // Each run has an engine and module copy of its own. Module-wide state left by one run would
  // otherwise leak into the next and make two traces differ for no reason of their own.
  PrivateEngine run(RealModulePath());
  host::Engine& engine = run.engine();
  std::vector<std::string> names;
  for (const GaugeHeader* gauge : engine.Gauges()) names.push_back(gauge->name);
  for (const std::string& name : names) engine.Place(name, name, parameters);
  Trace trace;
  for (int cycle = 0; cycle < 3; ++cycle) {
    // Disturbs the whole set before the shared cycle, not gauge by gauge, so an effect on
    // module-wide state can show up in any gauge's view.
    for (const std::string& name : names) disturb(engine, name);
    engine.Cycle();
    for (const std::string& name : names) {
      for (const host::ElementView& view : engine.View(name).elements)
        trace.views.push_back(Describe(name, view));
    }
  }
  // Unloading comes before the record is read, so that whatever the gauges send on unload is part
  // of the trace.
  for (const std::string& name : names) engine.Unload(name);
  trace.events = engine.Record().Events();
  trace.windows = engine.Record().WindowToggles();
  return trace;
}

void ExpectSameTrace(const Trace& expected, const Trace& actual) {
  EXPECT_EQ(expected.views, actual.views);
  EXPECT_EQ(expected.events, actual.events);
  EXPECT_EQ(expected.windows, actual.windows);
}

// The baseline for comparisons: a run with no extra calls before its cycles.
auto nothing = [](host::Engine&, const std::string&) {};

TEST(RealGauges, IgnoreEveryServiceNumberTheyDoNotHandle) {
  const Trace disturbed = RunAllGauges("", [](host::Engine& engine, const std::string& id) {
    // From 0 to 16 the list leaves out 2, 6, 12 and 14, then adds 100 and -1 from outside that
    // range. Each gauge gets 15 such calls before each of three cycles, with a non-zero argument
    // so that a gauge using it would stand out.
    for (int32_t service : {0, 1, 3, 4, 5, 7, 8, 9, 10, 11, 13, 15, 16, 100, -1})
      engine.SendService(id, service, 0xDEADBEEF);
  });
  ExpectSameTrace(RunAllGauges("", nothing), disturbed);
}

TEST(RealGauges, BehaveAlikeWithNullAndEmptyParameterStrings) {
  // A gauge that reads its parameters without checking for null would fail here during the second
  // run.
  ExpectSameTrace(RunAllGauges("", nothing), RunAllGauges(nullptr, nothing));
}

}  // namespace

namespace {

// A long session keeps the newest events, so its memory stays flat; the
// count and what was not taken yet stay right.
TEST(Recorder, ALongSessionKeepsTheNewestEventsAndCountsThemAll) {
  host::Recorder recorder;
  const uint64_t total = 3 * host::kKeptEvents + 5;
  // The value equals the event's position, so the checks below can tell from a value which events
  // were kept.
  for (uint64_t i = 0; i < total; ++i)
    recorder.RecordEvent(65536 + uint32_t(i % 1000), uint32_t(i));
  EXPECT_EQ(recorder.EventCount(), total);
  // The number kept may move between kKeptEvents and just under twice that, so old events can be
  // dropped in batches. The test fixes these bounds, not the exact size.
  EXPECT_GE(recorder.Events().size(), host::kKeptEvents);
  EXPECT_LT(recorder.Events().size(), 2 * host::kKeptEvents);
  EXPECT_EQ(recorder.Events().back().value, uint32_t(total - 1));
  // The argument is a position in the whole session, not an index into the kept events. It goes on
  // working after old events are dropped: total - 2 gives the last two, and total gives none.
  const auto last_two = recorder.EventsSince(total - 2);
  ASSERT_EQ(last_two.size(), 2u);
  EXPECT_EQ(last_two[0].value, uint32_t(total - 2));
  EXPECT_TRUE(recorder.EventsSince(total).empty());
  EXPECT_EQ(recorder.EventsSince(0).size(), recorder.Events().size());  // the oldest are gone
  EXPECT_EQ(recorder.TakeEvents().size(), recorder.Events().size());
  recorder.RecordEvent(65600, 7);
  // The earlier TakeEvents moved the mark past everything recorded so far, so only the one new
  // event comes back.
  EXPECT_EQ(recorder.TakeEvents(), (std::vector<host::KeyEvent>{{65600, 7}}));
}

}  // namespace

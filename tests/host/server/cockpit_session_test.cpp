// The cockpit behind `serve`, without the network: what a page is sent on
// connecting and at each cycle, and what its commands may and may not do.
#include "host/server/cockpit_session.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "host/flights/timeline.h"
#include "host/render/module_pictures.h"
#include "host/server/frame_codec.h"
#include "host/server/wave_files.h"
#include "panels/approach_state.h"
#include "panels/default_panel.h"
#include "panels/panel_source.h"
#include "tests/support/engine_fixture.h"

namespace {

using host::server::CockpitSession;
using host::server::OutMessage;
using nlohmann::json;

class CockpitSessionTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override {
    LoadRealModule();
    static const std::vector<panels::HeldValue> short_final =
        panels::CarrierApproachVariables(kestrovan::testing::RealModulePath());
    panels::SetVariables(engine(), short_final);
    panel_ = panels::LoadPanelOrDefault(std::nullopt);
    pictures_ = std::make_unique<host::render::PictureStore>(
        host::render::ModulePictures(engine().ModuleHandle()));
    fonts_ = std::make_unique<host::render::FontCache>();
    cockpit_ = std::make_unique<CockpitSession>(
        engine(), panel_, *pictures_, *fonts_,
        host::server::FlightChoice{.kind = host::server::FlightKind::Still});
  }
  void TearDown() override {
    cockpit_.reset();
    fonts_.reset();
    pictures_.reset();
    host::render::ReleaseFontLibraries();
  }
  json Send(const json& command) { return json::parse(cockpit_->Handle(command.dump())); }
  // The frame messages among `messages`: window number and whether whole.
  static std::vector<std::pair<int, bool>> Frames(const std::vector<OutMessage>& messages) {
    std::vector<std::pair<int, bool>> frames;
    for (const OutMessage& m : messages)
      if (m.binary)
        frames.emplace_back(uint8_t(m.data[1]), (m.data[2] & host::server::kFrameWhole) != 0);
    return frames;
  }
  static json State(const std::vector<OutMessage>& messages) {
    EXPECT_FALSE(messages.back().binary);
    return json::parse(messages.back().data);
  }

  host::PanelFile panel_;
  std::unique_ptr<host::render::PictureStore> pictures_;
  std::unique_ptr<host::render::FontCache> fonts_;
  std::unique_ptr<CockpitSession> cockpit_;
};

TEST_F(CockpitSessionTest, WelcomeIsLayoutWholeShownWindowsAndEveryValue) {
  const std::vector<OutMessage> welcome = cockpit_->Welcome();
  const json layout = json::parse(welcome.front().data);
  EXPECT_EQ(layout["type"], "layout");
  EXPECT_EQ(layout["repeat_ms"], host::kMouseRepeatIntervalMs);  // the page repeats a hold at it
  ASSERT_EQ(layout["windows"].size(), panel_.windows.size());
  EXPECT_EQ(layout["windows"][0]["width"], 1600);
  EXPECT_EQ(layout["windows"][1]["placements"][0]["id"], "Window01.gauge00");
  EXPECT_EQ(layout["windows"][1]["placements"][0]["gauge"], "Radio_COM1");
  EXPECT_EQ(Frames(welcome),
            (std::vector<std::pair<int, bool>>{{0, true}}));  // only the main window is open
  const json state = State(welcome);
  EXPECT_NEAR(state["values"]["61"].get<double>(), 140, 0.5);  // short final
  EXPECT_EQ(state["windows"]["1"], false);
  EXPECT_FALSE(state["failed"].empty());
}

TEST_F(CockpitSessionTest, LayoutNamesEachPlacementsGaugePastTheBoxesBeforeIt) {
  // Window 5: ids of their own beside the built-in cockpit's.
  const host::PanelFile panel = host::ParsePanelFile(
      "[Window05]\nsize_mm=300,200\ngauge00=OtherMaker!Switch, 0, 0, 20\n"
      "gauge01=Kestrovan_Instr!Airspeed, 50, 0, 100\n",
      "boxes.cfg");
  CockpitSession boxed(engine(), panel, *pictures_, *fonts_,
                       host::server::FlightChoice{.kind = host::server::FlightKind::Still});
  const json layout = json::parse(boxed.Welcome().front().data);
  ASSERT_EQ(layout["windows"].size(), 1u);
  ASSERT_EQ(layout["windows"][0]["placements"].size(), 1u);
  EXPECT_EQ(layout["windows"][0]["placements"][0]["id"], "Window05.gauge01");
  EXPECT_EQ(layout["windows"][0]["placements"][0]["gauge"], "Airspeed");
  // The page is told of the box, where it sits, and why.
  ASSERT_EQ(layout["windows"][0]["boxes"].size(), 1u);
  const json& box = layout["windows"][0]["boxes"][0];
  EXPECT_EQ(box["gauge"], "OtherMaker!Switch");
  EXPECT_EQ(box["line"], 3);
  EXPECT_EQ(box["x"], 0);
  EXPECT_GT(box["width"].get<int>(), 0);
  EXPECT_EQ(layout["other_libraries"], "1 gauge of 1 other library shown as a box: OtherMaker (1)");
  EXPECT_TRUE(layout["problems"].empty());
}

TEST_F(CockpitSessionTest, CyclesSendOnlyWhatChanged) {
  cockpit_->Welcome();
  Frames(cockpit_->Tick(true));  // the first cycle's own changes
  const std::vector<OutMessage> quiet = cockpit_->Tick(true);
  for (const auto& [window, whole] : Frames(quiet)) EXPECT_FALSE(whole) << "window " << window;
  EXPECT_TRUE(State(quiet)["values"].empty());

  EXPECT_EQ(Send({{"cmd", "set"}, {"vars", {{"indicated airspeed", 300}}}})["ok"], true);
  const std::vector<OutMessage> moved = cockpit_->Tick(true);
  EXPECT_EQ(Frames(moved), (std::vector<std::pair<int, bool>>{{0, false}}));
  EXPECT_EQ(State(moved)["values"], json({{"61", 300}}));

  // A value that cannot be read goes as null once, however it stays unreadable.
  engine().Variables().SetNumber(61, std::nan(""));
  EXPECT_EQ(State(cockpit_->Tick(false))["values"], json({{"61", nullptr}}));
  engine().Variables().SetNumber(61, INFINITY);
  EXPECT_TRUE(State(cockpit_->Tick(false))["values"].empty());
  engine().Variables().SetNumber(61, 300);
  EXPECT_EQ(State(cockpit_->Tick(false))["values"], json({{"61", 300}}));

  // The window menu: the radio stack comes whole, then changes only.
  EXPECT_EQ(Send({{"cmd", "window"}, {"window", 1}, {"shown", true}})["shown"], true);
  const std::vector<OutMessage> opened = cockpit_->Tick(true);
  const auto frames = Frames(opened);  // the main window may still be moving its needle
  EXPECT_NE(std::find(frames.begin(), frames.end(), std::pair<int, bool>{1, true}), frames.end());
  EXPECT_EQ(std::count_if(frames.begin(), frames.end(), [](auto f) { return f.first == 1; }), 1);
  EXPECT_EQ(State(opened)["windows"]["1"], true);
}

TEST_F(CockpitSessionTest, PauseStepAndTheirLimits) {
  const int64_t start = cockpit_->Cycles();
  EXPECT_EQ(Send({{"cmd", "step"}})["ok"], false);  // only while paused
  EXPECT_EQ(Send({{"cmd", "pause"}})["paused"], true);
  cockpit_->Tick(false);
  cockpit_->Tick(false);
  EXPECT_EQ(cockpit_->Cycles(), start);
  EXPECT_EQ(Send({{"cmd", "step"}})["ok"], true);
  cockpit_->Tick(false);
  cockpit_->Tick(false);
  EXPECT_EQ(cockpit_->Cycles(), start + 1);
  EXPECT_EQ(Send({{"cmd", "pause"}, {"paused", false}})["paused"], false);
  cockpit_->Tick(false);
  EXPECT_EQ(cockpit_->Cycles(), start + 2);
}

TEST_F(CockpitSessionTest, LightingNightTheDimmerAndTheFloodEachAsGiven) {
  json reply = Send({{"cmd", "lighting"}, {"night", true}, {"instruments", 0.5}});
  EXPECT_EQ(reply["night"], true);
  EXPECT_EQ(reply["instruments"], 0.5);
  EXPECT_EQ(engine().Variables().Number(10), 1);  // the dimmer switched the panel lights on
  reply = Send({{"cmd", "lighting"}, {"flood", 0.25}});
  EXPECT_EQ(reply["night"], true);  // a field not given stays
  EXPECT_EQ(reply["flood"], 0.25);
  EXPECT_EQ(State(cockpit_->Tick(false))["instruments"], 0.5);
  reply = Send({{"cmd", "lighting"}, {"instruments", 0}});
  EXPECT_EQ(reply["instruments"], 0);
  EXPECT_EQ(engine().Variables().Number(10), 0);  // its left stop switches them off
  EXPECT_EQ(Send({{"cmd", "lighting"}, {"night", false}})["night"], false);
  EXPECT_EQ(Send({{"cmd", "lighting"}})["night"], true);  // bare: night
  for (const json& bad :
       {json{{"cmd", "lighting"}, {"flood", 2}}, json{{"cmd", "lighting"}, {"instruments", "full"}},
        json{{"cmd", "lighting"}, {"instruments", -0.1}}}) {
    EXPECT_EQ(Send(bad)["ok"], false) << bad.dump();
  }
  EXPECT_EQ(Send({{"cmd", "lighting"}, {"night", true}})["flood"],
            0.25);  // refused ones changed nothing
}

TEST_F(CockpitSessionTest, PageCommandsAreTheProtocolsLessThoseThatChangeThePanelOrWriteFiles) {
  const json reply = Send({{"cmd", "mouse"},
                           {"id", "Window00.gauge21"},
                           {"x", 1},
                           {"y", 1},
                           {"action", "move"},
                           {"seq", 7}});
  EXPECT_EQ(reply["ok"], true);
  EXPECT_EQ(reply["seq"], 7);
  for (const json& refused :
       {json{{"cmd", "render"}, {"window", 0}, {"png", "/tmp/kestrovan_serve_test.png"}},
        json{{"cmd", "unload"}, {"id", "Window00.gauge21"}},
        json{{"cmd", "place"}, {"gauge", "Airspeed"}}, json{{"cmd", "events"}},
        json{{"cmd", "cycle"}, {"n", 100}}, json{{"cmd", "window"}, {"window", 42}},
        json{{"cmd", "view"}, {"scale", 0}}, json{{"cmd", "view"}, {"scale", 1e9}},
        json{{"cmd", "nonsense"}}, json{{"seq", 1}}}) {
    const json answer = Send(refused);
    EXPECT_EQ(answer["ok"], false) << refused.dump();
    EXPECT_FALSE(answer.value("error", "").empty()) << refused.dump();
  }
  EXPECT_FALSE(std::filesystem::exists("/tmp/kestrovan_serve_test.png"));
  EXPECT_NE(engine().TryFind("Window00.gauge21"), nullptr);
  for (const char* broken : {"", "{", "[1,2]", "\"text\"", "{\"cmd\":5}"})
    EXPECT_EQ(json::parse(cockpit_->Handle(broken))["ok"], false) << broken;
}

// The page is told why: a command it may not call is not the same as one
// that does not exist.
TEST_F(CockpitSessionTest, ARefusedCommandSaysItIsNotThePages) {
  const struct {
    json command;
    const char* error;
  } cases[] = {
      {{{"cmd", "place"}, {"gauge", "Airspeed"}}, "\"place\" is not available from the page"},
      {{{"cmd", "events"}}, "\"events\" is not available from the page"},
      {{{"cmd", "nonsense"}}, "unknown command \"nonsense\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Send(c.command)["error"], c.error) << c.command.dump();
}

// A texture of the 3D cockpit is one more entry of the Windows menu, closed
// at first, drawn like a window when opened; a gauge of its own size is
// scaled with the view as a sized one is.
TEST_F(CockpitSessionTest, TexturesOfThe3DCockpitAreWindowsOfTheMenu) {
  const host::PanelFile panel = host::ParsePanelFile(
      "[Window00]\nsize_mm=300,200\ngauge00=Kestrovan_Instr!Airspeed, 0, 0\n"
      "[VCockpit01]\nsize_mm=100,100\npixel_size=200,200\ntexture=$Panel_1\n"
      "gauge00=Kestrovan_Instr!Airspeed, 50, 0, 50\n",
      "vc.cfg");
  CockpitSession textured(engine(), panel, *pictures_, *fonts_,
                          host::server::FlightChoice{.kind = host::server::FlightKind::Still});
  const std::vector<OutMessage> welcome = textured.Welcome();
  const json layout = json::parse(welcome.front().data);
  ASSERT_EQ(layout["windows"].size(), 2u);
  const json& texture = layout["windows"][1];
  EXPECT_EQ(texture["number"], 101);
  EXPECT_EQ(texture["vcockpit"], 1);
  EXPECT_EQ(texture["title"], "VC 01 — $Panel_1");
  EXPECT_EQ(texture["width"], 200);
  EXPECT_EQ(texture["placements"][0]["id"], "VCockpit01.gauge00");
  EXPECT_EQ(texture["placements"][0]["x"], 100);
  EXPECT_EQ(texture["placements"][0]["width"], 100);
  EXPECT_EQ(Frames(welcome), (std::vector<std::pair<int, bool>>{{0, true}}));
  EXPECT_EQ(State(welcome)["windows"]["101"], false);

  const json opened = json::parse(textured.Handle(R"({"cmd":"window","window":101,"shown":true})"));
  EXPECT_EQ(opened["shown"], true);
  const auto frames = Frames(textured.Tick(true));
  EXPECT_NE(std::find(frames.begin(), frames.end(), std::pair<int, bool>{101, true}), frames.end());

  const int own_width = layout["windows"][0]["placements"][0]["width"];
  EXPECT_EQ(own_width, layout["windows"][0]["placements"][0]["bg_width"]);  // its own size
  textured.Handle(R"({"cmd":"view","scale":0.5})");
  const json half = json::parse(textured.Welcome().front().data);
  EXPECT_EQ(half["windows"][0]["placements"][0]["width"], std::lround(own_width * 0.5));
  EXPECT_EQ(half["windows"][1]["width"], 100);

  // A file of textures only opens on its first.
  const host::PanelFile textures = host::ParsePanelFile(
      "[VCockpit01]\nsize_mm=100,100\n[VCockpit02]\nsize_mm=100,100\n", "vc-only.cfg");
  CockpitSession only(engine(), textures, *pictures_, *fonts_,
                      host::server::FlightChoice{.kind = host::server::FlightKind::Still});
  const json shown = State(only.Welcome())["windows"];
  EXPECT_EQ(shown["101"], true);
  EXPECT_EQ(shown["102"], false);
}

TEST_F(CockpitSessionTest, ViewScaleRedrawsEveryWindowLarger) {
  cockpit_->Welcome();
  cockpit_->TakeLayoutChanged();
  EXPECT_EQ(Send({{"cmd", "view"}, {"scale", 1.5}})["scale"], 1.5);
  EXPECT_TRUE(cockpit_->TakeLayoutChanged());
  const json layout = json::parse(cockpit_->Welcome().front().data);
  EXPECT_EQ(layout["scale"], 1.5);
  EXPECT_EQ(layout["windows"][0]["width"], 2400);
  EXPECT_EQ(layout["windows"][0]["height"], 1500);
  // The mouse still reaches the same placements.
  EXPECT_EQ(Send({{"cmd", "mouse"},
                  {"id", "Window00.gauge21"},
                  {"x", 1},
                  {"y", 1},
                  {"action", "move"}})["ok"],
            true);
}

TEST_F(CockpitSessionTest, WavesComeAsPcmWaveFiles) {
  // Wave 30 is MS-ADPCM in the module; the page gets 16-bit PCM.
  const auto wave = host::server::ModuleWaveFile(engine().ModuleHandle(), 30);
  ASSERT_TRUE(wave);
  ASSERT_GT(wave->size(), 44u);
  EXPECT_EQ(wave->substr(0, 4), "RIFF");
  EXPECT_EQ(wave->substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(uint8_t((*wave)[20]), 1);   // PCM
  EXPECT_EQ(uint8_t((*wave)[34]), 16);  // bits
  EXPECT_FALSE(host::server::ModuleWaveFile(engine().ModuleHandle(), 65000));
  EXPECT_EQ(host::server::WaveNumberOf("WAVE 2200"), 2200);
  EXPECT_FALSE(host::server::WaveNumberOf("WAVE "));
  EXPECT_FALSE(host::server::WaveNumberOf("WAVE 99999"));
  EXPECT_FALSE(host::server::WaveNumberOf("BITMAP 3"));
}

}  // namespace

namespace {

// A rebuilt module loaded while the page is open: the scene is built again
// with the new module's pictures, the pages get the layout and every shown
// window whole, and the variables stay.
TEST_F(CockpitSessionTest, AReloadedModuleIsShownWholeWithTheSameVariables) {
  Set(61, 222);
  cockpit_->Tick(true);
  cockpit_->TakeLayoutChanged();
  engine().Reload();
  auto fresh = std::make_unique<host::render::PictureStore>(
      host::render::ModulePictures(engine().ModuleHandle()));
  cockpit_->ModuleReloaded(*fresh);
  pictures_ = std::move(fresh);
  EXPECT_TRUE(cockpit_->TakeLayoutChanged());
  const std::vector<OutMessage> welcome = cockpit_->Welcome();
  EXPECT_EQ(Frames(welcome), (std::vector<std::pair<int, bool>>{{0, true}}));
  EXPECT_EQ(State(welcome)["values"]["61"], 222);
  cockpit_->Notice("module reloaded: test");
  EXPECT_EQ(State(cockpit_->Tick(false))["notice"], "module reloaded: test");
  const std::vector<OutMessage> next = cockpit_->Tick(true);
  EXPECT_FALSE(next.empty());
}

}  // namespace

namespace {

// A changed panel file: the old panel's placements go, the new panel's
// come, the pages get the new layout whole.
TEST_F(CockpitSessionTest, AChangedPanelFileReplacesThePlacementsAndTheLayout) {
  host::PanelFile smaller = host::ParsePanelFile(R"([Window Titles]
Window00=Main Panel

[Window00]
size_mm=400,300
visible=1
gauge00=Kestrovan_Instr!Airspeed, 10, 10, 200
gauge01=Kestrovan_Instr!Clock, 210, 10, 150
)",
                                                 "smaller.cfg");
  ASSERT_NE(engine().TryFind("Window01.gauge00"), nullptr);
  cockpit_->PanelReloaded(smaller);
  EXPECT_TRUE(cockpit_->TakeLayoutChanged());
  EXPECT_EQ(engine().TryFind("Window01.gauge00"), nullptr) << "the radio stack is gone";
  ASSERT_NE(engine().TryFind("Window00.gauge01"), nullptr);
  EXPECT_EQ(engine().View("Window00.gauge01").gauge, "Clock");
  const std::vector<OutMessage> welcome = cockpit_->Welcome();
  const json layout = json::parse(welcome.front().data);
  ASSERT_EQ(layout["windows"].size(), 1u);
  EXPECT_EQ(Frames(welcome), (std::vector<std::pair<int, bool>>{{0, true}}));
}

}  // namespace

namespace {

// The page records what the pilot does as a timeline and replays it.
TEST_F(CockpitSessionTest, ARecordingFromThePageReplaysAsATimeline) {
  EXPECT_EQ(Send({{"cmd", "record"}, {"on", false}})["ok"], false) << "nothing recording";
  EXPECT_EQ(Send({{"cmd", "record"}, {"on", true}})["recording"], true);
  cockpit_->Tick(false);
  EXPECT_EQ(Send({{"cmd", "set"}, {"vars", {{"61", 250}}}})["ok"], true);
  cockpit_->Tick(false);
  cockpit_->Tick(false);
  EXPECT_EQ(Send({{"cmd", "fail"}, {"system", 6}})["ok"], true);
  cockpit_->Tick(false);
  const json stopped = Send({{"cmd", "record"}, {"on", false}});
  ASSERT_EQ(stopped["ok"], true) << stopped;
  EXPECT_EQ(stopped["cycles"], 4);
  const std::string text = stopped["timeline"];
  const host::flights::Timeline timeline = host::flights::ParseTimeline(text, "recorded");
  ASSERT_EQ(timeline.variables.size(), 1u);
  EXPECT_EQ(timeline.variables[0].keys[0].cycle, 1);
  EXPECT_EQ(timeline.variables[0].keys[0].value, 250);
  ASSERT_EQ(timeline.actions.size(), 1u);
  EXPECT_EQ(timeline.actions[0].cycle, 3);

  Set(61, 100);
  Send({{"cmd", "fail"}, {"system", 6}, {"failed", false}});
  EXPECT_EQ(Send({{"cmd", "replay"}, {"timeline", text}})["ok"], true);
  for (int i = 0; i < 4; ++i) cockpit_->Tick(false);
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 250);
  EXPECT_EQ(engine().FailedSystems().count(6), 1u);
  EXPECT_EQ(Send({{"cmd", "replay"}, {"timeline", "{"}})["ok"], false);
}

// A replay does only what the page itself may do, and one that is refused
// changes nothing: the flight running goes on.
TEST_F(CockpitSessionTest, AReplayDoesOnlyWhatThePageMayAndARefusedOneChangesNothing) {
  const std::string running = R"({"cycles":100,
      "variables":[{"var":"indicated airspeed","keys":[[0,100],[99,199]]}]})";
  ASSERT_EQ(Send({{"cmd", "replay"}, {"timeline", running}})["ok"], true);
  for (int i = 0; i < 10; ++i) cockpit_->Tick(false);
  const std::vector<std::string> placed = engine().PlacementIds();
  struct Case {
    const char* name;
    std::string timeline;
    const char* error_part;
  } cases[] = {
      {"places gauges",
       R"({"cycles":5,"place":[{"id":"nd1","gauge":"Navigation_Display"},{"id":"nd2","gauge":"No_Such"}],
           "variables":[{"var":"indicated airspeed","keys":[[0,999]]}]})",
       "needs \"place\", which is not available from the page"},
      {"sends key events", R"({"cycles":5,"actions":[{"at":0,"key":66042,"value":3}]})",
       "a key event (actions[0])"},
      {"clicks a placement that is not there",
       R"({"cycles":5,"actions":[{"at":0,"mouse":"nowhere","x":1,"y":1}],
           "variables":[{"var":"indicated airspeed","keys":[[0,999]]}]})",
       "nowhere"},
      {"not JSON", "{", "the replayed recording"},
      {"names a start flight", R"({"cycles":5,"start":{"from":"carrier_approach","at":10}})",
       "would read a flight from the server's files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const json reply = Send({{"cmd", "replay"}, {"timeline", c.timeline}});
    EXPECT_EQ(reply["ok"], false);
    EXPECT_NE(reply.value("error", "").find(c.error_part), std::string::npos) << reply;
    EXPECT_EQ(engine().PlacementIds(), placed);
  }
  // Ten cycles of the ramp flown before, ten after: one knot a cycle.
  for (int i = 0; i < 10; ++i) cockpit_->Tick(false);
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 119);
  EXPECT_EQ(State(cockpit_->Tick(false))["flight"], "the replayed recording");
}

// One recording at a time: a second Record (another page's, say) is refused
// and the recording running keeps what it holds.
TEST_F(CockpitSessionTest, ASecondRecordKeepsTheRecordingRunning) {
  ASSERT_EQ(Send({{"cmd", "record"}, {"on", true}})["ok"], true);
  cockpit_->Tick(false);
  Send({{"cmd", "set"}, {"vars", {{"61", 250}}}});
  cockpit_->Tick(false);
  const json again = Send({{"cmd", "record"}, {"on", true}});
  EXPECT_EQ(again["ok"], false);
  EXPECT_NE(again.value("error", "").find("a recording runs already"), std::string::npos) << again;
  cockpit_->Tick(false);
  const json stopped = Send({{"cmd", "record"}, {"on", false}});
  ASSERT_EQ(stopped["ok"], true) << stopped;
  EXPECT_EQ(stopped["cycles"], 3);
  const host::flights::Timeline timeline =
      host::flights::ParseTimeline(stopped["timeline"].get<std::string>(), "recorded");
  ASSERT_EQ(timeline.variables.size(), 1u);
  EXPECT_EQ(timeline.variables[0].keys[0].value, 250);
}
}  // namespace

namespace {

// The panel toggles open and close the page's windows, and the menu's
// choice is the bench's too.
TEST_F(CockpitSessionTest, ThePanelTogglesOpenAndCloseThePagesWindows) {
  cockpit_->Tick(true);
  EXPECT_FALSE(cockpit_->WindowShown(1));
  EXPECT_EQ(Send({{"cmd", "mouse"}, {"id", "Window00.gauge84"}, {"x", 9}, {"y", 9}})["actions"], 1);
  const std::vector<OutMessage> opened = cockpit_->Tick(true);
  EXPECT_TRUE(cockpit_->WindowShown(1));
  EXPECT_EQ(State(opened)["windows"]["1"], true);
  bool whole = false;
  for (const auto& [number, is_whole] : Frames(opened)) whole = whole || (number == 1 && is_whole);
  EXPECT_TRUE(whole) << "the radio stack comes whole when it opens";

  Send({{"cmd", "mouse"}, {"id", "Window00.gauge84"}, {"x", 9}, {"y", 9}});
  cockpit_->Tick(true);
  EXPECT_FALSE(cockpit_->WindowShown(1));

  Send({{"cmd", "window"}, {"window", 1}, {"shown", true}});
  cockpit_->Tick(true);
  EXPECT_TRUE(cockpit_->WindowShown(1)) << "the menu's choice holds through the next cycle";
}

}  // namespace

// serve --feed: FlightGear's newest line flies the panel at the next cycle
// (not while paused), and every state message says what the feed has seen.
TEST_F(CockpitSessionTest, AFeedFliesThePanelAndTheStateSaysWhatItHasSeen) {
  const host::flights::FeedLayout layout;
  host::flights::FeedSocket feed("udp:127.0.0.1:0", layout);
  cockpit_->AttachFeed(feed);
  const json silent = State(cockpit_->Tick(false))["feed"];
  EXPECT_EQ(silent["lines"], 0);
  EXPECT_EQ(silent["seconds_since_line"], nullptr);
  EXPECT_EQ(silent["trouble"], "");  // not yet five seconds

  const int sender = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(sender, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(feed.Port());
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  auto send_airspeed = [&](const char* knots) {
    std::string line;  // every other property empty, as an aircraft without them sends
    for (const std::string& property : layout.Fields())
      line +=
          (property == layout.Fields().front() ? "" : ",") +
          std::string(property == "/instrumentation/airspeed-indicator/indicated-speed-kt" ? knots
                                                                                           : "");
    line += "\n";
    ASSERT_EQ(
        sendto(sender, line.data(), line.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
        ssize_t(line.size()));
    usleep(20000);
  };

  EXPECT_EQ(Send({{"cmd", "pause"}})["paused"], true);
  send_airspeed("212.5");
  const json paused = State(cockpit_->Tick(false));
  EXPECT_EQ(paused["feed"]["lines"], 1);
  EXPECT_TRUE(paused["values"].empty());
  EXPECT_EQ(Send({{"cmd", "pause"}, {"paused", false}})["paused"], false);
  EXPECT_EQ(State(cockpit_->Tick(false))["values"]["61"], 212.5);

  send_airspeed("oops");
  const json bad = State(cockpit_->Tick(false));
  EXPECT_EQ(bad["feed"]["bad_lines"], 1);
  EXPECT_TRUE(bad["values"].empty());
  EXPECT_NE(bad["feed"]["trouble"].get<std::string>().find("cannot be read"), std::string::npos);
  close(sender);
}

// What the page sets stays against the flight's keys until released; hold
// and release name their variables, or let all go.
TEST_F(CockpitSessionTest, APageSetVariableIsHeldAgainstTheFlightUntilReleased) {
  host::flights::Timeline flight = host::flights::ParseTimeline(
      R"({"cycles":200,"variables":[{"var":"indicated airspeed","keys":[[0,136.2],[199,136.2]]}]})",
      "approach.flight.json");
  cockpit_.reset();
  cockpit_ = std::make_unique<CockpitSession>(
      engine(), panel_, *pictures_, *fonts_,
      host::server::FlightChoice{.kind = host::server::FlightKind::Timeline,
                                 .timeline = std::move(flight)});
  EXPECT_EQ(State(cockpit_->Tick(false))["held"], json::array());
  EXPECT_EQ(Send({{"cmd", "set"}, {"vars", {{"61", 300}}}})["ok"], true);
  for (int i = 0; i < 90; ++i) cockpit_->Tick(false);  // five seconds of the flight
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 300);
  EXPECT_EQ(State(cockpit_->Tick(false))["held"], json::array({61}));

  const struct {
    json command;
    bool ok;
    json held;
  } cases[] = {
      {{{"cmd", "hold"}, {"vars", {"indicated altitude", 10}}}, true, {10, 61, 74}},
      {{{"cmd", "release"}, {"vars", {"61"}}}, true, {10, 74}},
      {{{"cmd", "release"}, {"vars", {"61"}}}, true, {10, 74}},  // not held: nothing to do
      {{{"cmd", "hold"}, {"vars", {"no such variable"}}}, false, nullptr},
      {{{"cmd", "hold"}, {"vars", json::array()}}, false, nullptr},
      {{{"cmd", "release"}}, false, nullptr},
      {{{"cmd", "release"}, {"all", true}}, true, json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command.dump());
    const json reply = Send(c.command);
    EXPECT_EQ(reply["ok"], c.ok) << reply;
    if (c.ok) {
      EXPECT_EQ(reply["held"], c.held);
    }
  }
  cockpit_->Tick(false);
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 136.2) << "released: the flight flies it";
}

// The demo flight's frames drawn over one another as the page does are the
// windows pixel for pixel: what a fresh welcome shows whole. So are those of
// a page that missed a second of them and caught up from the rectangles
// they changed and the pictures it held, as the server sends a page whose
// link falls behind.
TEST_F(CockpitSessionTest, FramesOfTheDemoFlightRebuildEveryWindowAlsoAfterMissingSome) {
  cockpit_.reset();
  cockpit_ = std::make_unique<CockpitSession>(
      engine(), panel_, *pictures_, *fonts_,
      host::server::FlightChoice{.kind = host::server::FlightKind::Demo});
  std::map<int, host::server::PageCanvas> page, behind;
  const auto apply = [](std::map<int, host::server::PageCanvas>& to, const OutMessage& m) {
    EXPECT_TRUE(host::server::ApplyFrame(to[m.window], m.data)) << "window " << m.window;
  };
  for (const OutMessage& m : cockpit_->Welcome())
    if (m.binary) {
      apply(page, m);
      apply(behind, m);
    }
  int partial = 0;
  std::map<int, std::vector<host::server::PixelRect>> missed;
  std::map<int, host::server::SharedPicture> held;  // what the page behind holds
  for (int cycle = 0; cycle < 54; ++cycle) {
    for (const OutMessage& m : cockpit_->Tick(true)) {
      if (!m.binary) continue;
      apply(page, m);
      partial += (m.data[2] & host::server::kFrameWhole) == 0;
      if (cycle >= 18 && cycle < 36)
        missed[m.window].insert(missed[m.window].end(), m.rects.begin(), m.rects.end());
      else {
        apply(behind, m);
        held[m.window] = m.picture;
      }
    }
    if (cycle == 35)
      for (const auto& [number, rects] : missed) {
        const std::string catch_up =
            cockpit_->CatchUpFrame(number, held[number], host::server::JoinRects(rects));
        ASSERT_TRUE(host::server::ApplyFrame(behind[number], catch_up));
      }
  }
  EXPECT_GT(partial, 50) << "the demo's needles move every cycle";
  EXPECT_FALSE(missed.empty());

  std::map<int, host::server::PageCanvas> whole;
  for (const OutMessage& m : cockpit_->Welcome())
    if (m.binary) apply(whole, m);
  ASSERT_FALSE(whole.empty());
  for (const auto& [number, expected] : whole)
    for (auto* held : {&page, &behind}) {
      const host::server::PageCanvas& got = (*held)[number];
      const char* who = held == &page ? "the page" : "the page that fell behind";
      ASSERT_EQ(got.width, expected.width) << who << ", window " << number;
      ASSERT_EQ(got.height, expected.height) << who << ", window " << number;
      const auto differ =
          std::mismatch(expected.rgba.begin(), expected.rgba.end(), got.rgba.begin());
      EXPECT_TRUE(differ.first == expected.rgba.end())
          << who << ", window " << number << " differs at pixel "
          << (differ.first - expected.rgba.begin()) / 4;
    }
}

namespace {

// A timeline flight steered from the page: seek, restart, speed, and the
// expectations' results in the state message as the flight passes them.
class FlightSteeringTest : public CockpitSessionTest {
 protected:
  void Fly(const std::string& text, bool wait = false) {
    cockpit_.reset();
    cockpit_ = std::make_unique<CockpitSession>(
        engine(), panel_, *pictures_, *fonts_,
        host::server::FlightChoice{
            .kind = host::server::FlightKind::Timeline,
            .timeline = host::flights::ParseTimeline(text, "steer.flight.json"),
            .wait_for_start = wait});
    cockpit_->OnFlightReport([this](const std::string& line) { reports_.push_back(line); });
  }
  json Ticks(int count) {
    json state;
    for (int i = 0; i < count; ++i) state = State(cockpit_->Tick(false));
    return state;
  }
  // What every placement shows, as "show" gives it.
  json Shown() {
    json shown = json::object();
    for (const std::string& id : engine().PlacementIds())
      shown[id] = Send({{"cmd", "show"}, {"id", id}});
    return shown;
  }
  // Window 0's pixels as a page that just connected gets them.
  std::vector<uint8_t> MainWindow() {
    host::server::PageCanvas canvas;
    for (const OutMessage& m : cockpit_->Welcome()) {
      if (m.binary && m.window == 0) {
        EXPECT_TRUE(host::server::ApplyFrame(canvas, m.data));
      }
    }
    return canvas.rgba;
  }
  std::vector<std::string> reports_;
};

// Airspeed one knot a cycle from 100; one expectation holds, one fails.
constexpr const char* kRamp = R"({"flight":"ramp","cycles":100,
    "variables":[{"var":"indicated airspeed","keys":[[0,100],[99,199]]}],
    "expect":[{"at":10,"played":[],"note":"quiet"},{"at":50,"played":["WAVE 1"]}]})";

TEST_F(FlightSteeringTest, SeekRestartAndSpeedMoveTheFlightAndItsResults) {
  Fly(kRamp);
  json state = State(cockpit_->Tick(false));
  EXPECT_EQ(state["flight_cycles"], 100);
  EXPECT_EQ(state["flight_title"], "ramp");
  ASSERT_EQ(state["expectations"].size(), 2u) << "all of them at the start";
  EXPECT_EQ(state["expectations"][1]["text"], "played WAVE 1");
  EXPECT_EQ(state["expectations"][0]["note"], "quiet");
  EXPECT_EQ(state["expectations"][0]["status"], "pending");
  state = Ticks(9);
  EXPECT_FALSE(state.contains("expectations") || state.contains("expectations_reached"))
      << "nothing while none is reached";
  state = Ticks(1);
  EXPECT_EQ(state["expectations_reached"], json::parse(R"([{"index":0,"status":"held","why":""}])"))
      << "only the one reached";
  state = Ticks(9);
  const struct {
    const char* what;
    json command;         // null: a tick only
    int ticks;            // after the command
    int cycle;            // the flight's cycle the state shows then
    const char* results;  // each expectation's status, by its initial
  } steps[] = {
      {"forward past the failing one", {{"cmd", "seek"}, {"cycle", 60}}, 0, 60, "hf"},
      {"back before both", {{"cmd", "seek"}, {"cycle", 5}}, 0, 5, "pp"},
      {"at twice the speed", {{"cmd", "speed"}, {"speed", 2}}, 3, 11, "hp"},
      {"at a quarter", {{"cmd", "speed"}, {"speed", 0.25}}, 8, 13, "hp"},
      {"by time", {{"cmd", "seek"}, {"time_s", 2.0}}, 0, 36, "hp"},
      {"from the start", {{"cmd", "restart"}}, 0, -1, "pp"},
      {"its first cycle", {{"cmd", "speed"}, {"speed", 1}}, 1, 0, "pp"},
      {"to the end", {{"cmd", "seek"}, {"cycle", 99}}, 0, 99, "hf"},
      {"the last again: nothing to fly", {{"cmd", "seek"}, {"cycle", 99}}, 1, 99, "hf"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const json reply = Send(step.command);
    ASSERT_EQ(reply["ok"], true) << reply;
    // A welcome's state runs no cycle.
    state = step.ticks ? Ticks(step.ticks) : State(cockpit_->Welcome());
    EXPECT_EQ(state["flight_cycle"], step.cycle);
    if (step.cycle >= 0) {
      EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 100 + step.cycle);
    }
    std::string statuses;
    const json welcome = State(cockpit_->Welcome());
    for (const json& e : welcome["expectations"]) statuses += e["status"].get<std::string>()[0];
    EXPECT_EQ(statuses, step.results);
  }
  EXPECT_EQ(state["flight_done"], true);
  const json failed = State(cockpit_->Welcome())["expectations"][1];
  EXPECT_EQ(failed["why"], "played [], expected [\"WAVE 1\"]");
  EXPECT_EQ(failed["text"], "played WAVE 1");

  // Each expectation reported as reached, every time it is; a summary at each end.
  EXPECT_NE(std::find(reports_.begin(), reports_.end(),
                      "cycle 50 (2.8 s), expect[1] FAILED: played [], expected [\"WAVE 1\"]"),
            reports_.end());
  EXPECT_EQ(std::count(reports_.begin(), reports_.end(),
                       "flight ended: 2 expectations: 1 held, 1 failed (expect[1] at cycle 50)"),
            1);
  EXPECT_NE(
      std::find(reports_.begin(), reports_.end(), "seek to cycle 5: flown again from cycle 0"),
      reports_.end());

  for (const json& refused :
       {json{{"cmd", "seek"}, {"cycle", 100}}, json{{"cmd", "seek"}, {"cycle", -1}},
        json{{"cmd", "seek"}, {"time_s", 5.6}}, json{{"cmd", "seek"}},
        json{{"cmd", "speed"}, {"speed", 3}}, json{{"cmd", "speed"}, {"speed", "fast"}}}) {
    const json reply = Send(refused);
    EXPECT_EQ(reply["ok"], false) << refused.dump();
    EXPECT_FALSE(reply.value("error", "").empty()) << refused.dump();
  }
  EXPECT_EQ(State(cockpit_->Tick(false))["flight_cycle"], 99) << "refused ones changed nothing";
}

// A seek back flies the flight again from the start: the module afresh, so
// the autopilot selector the flight clicks twice is where it was, not two
// notches on; every gauge and window 0's pixels as on the first pass. What
// the pilot holds stays through a seek and goes with a restart.
TEST_F(FlightSteeringTest, ASeekBackShowsWhatTheFirstPassShowed) {
  Fly(std::string(panels::CarrierApproachFlight()));
  // From a module of the flight's own, as serve starts it: the fixture's
  // still cockpit has cycled this one already (a smoothed pointer's state).
  Send({{"cmd", "restart"}});
  Ticks(301);
  const json shown = Shown();
  const std::vector<uint8_t> pixels = MainWindow();
  ASSERT_FALSE(pixels.empty());
  Ticks(100);
  cockpit_->TakeLayoutChanged();
  ASSERT_EQ(Send({{"cmd", "seek"}, {"cycle", 300}})["cycle"], 300);
  const json again = Shown();
  for (const auto& [id, first] : shown.items()) EXPECT_EQ(again[id], first) << id;
  EXPECT_TRUE(MainWindow() == pixels) << "window 0 differs after the seek back";
  // A page already showing the flight gets only what changed, not the layout.
  EXPECT_FALSE(cockpit_->TakeLayoutChanged());

  EXPECT_EQ(Send({{"cmd", "set"}, {"vars", {{"indicated airspeed", 333}}}})["ok"], true);
  Send({{"cmd", "seek"}, {"cycle", 100}});
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 333);
  EXPECT_EQ(State(cockpit_->Tick(false))["held"], json::array({61}));
  Send({{"cmd", "restart"}});
  EXPECT_EQ(State(cockpit_->Tick(false))["held"], json::array());
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 220) << "the flight's first key";
}

// serve starts a flight when its first page connects: until then the cycle
// waits and the state says so. Play starts it too; a still cockpit never waits.
TEST_F(FlightSteeringTest, AFlightWaitsForItsStart) {
  Fly(kRamp, true);
  json state = Ticks(5);
  EXPECT_EQ(state["waiting"], true);
  EXPECT_EQ(state["flight_cycle"], -1);
  cockpit_->Start();
  EXPECT_EQ(Ticks(5)["flight_cycle"], 4);
  Fly(kRamp, true);
  EXPECT_EQ(Send({{"cmd", "pause"}, {"paused", false}})["ok"], true);
  EXPECT_EQ(Ticks(1)["waiting"], false);
  CockpitSession still(
      engine(), panel_, *pictures_, *fonts_,
      host::server::FlightChoice{.kind = host::server::FlightKind::Still, .wait_for_start = true});
  EXPECT_FALSE(still.Waiting());
  for (const char* name : {"seek", "restart"})
    EXPECT_NE(json::parse(still.Handle(json{{"cmd", name}, {"cycle", 1}}.dump()))
                  .value("error", "")
                  .find("steers a timeline flight"),
              std::string::npos)
        << name;
}

// After a replay of a recording, the flight serve began with is one command away.
TEST_F(FlightSteeringTest, TheServedFlightComesBackAfterAReplay) {
  Fly(kRamp);
  Ticks(30);
  const std::string recording =
      R"({"cycles":10,"variables":[{"var":"indicated airspeed","keys":[[0,250]]}]})";
  ASSERT_EQ(Send({{"cmd", "replay"}, {"timeline", recording}})["ok"], true);
  json state = Ticks(3);
  EXPECT_EQ(state["replaying"], true);
  EXPECT_EQ(state["flight_cycles"], 10);
  EXPECT_EQ(state["served_flight"], "ramp");
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 250);
  ASSERT_EQ(Send({{"cmd", "replay"}, {"served", true}})["ok"], true);
  state = Ticks(3);
  EXPECT_EQ(state["replaying"], false);
  EXPECT_EQ(state["flight"], "steer.flight.json");
  EXPECT_EQ(state["flight_cycle"], 2);
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 102);
}

// Back to the demo motion after a replay: from the cockpit's start, with
// the switches the demo flies with set again.
TEST_F(FlightSteeringTest, TheDemoMotionComesBackWithItsSwitches) {
  cockpit_.reset();
  cockpit_ = std::make_unique<CockpitSession>(
      engine(), panel_, *pictures_, *fonts_,
      host::server::FlightChoice{.kind = host::server::FlightKind::Demo,
                                 .demo_commands = {R"({"cmd":"set","vars":{"61":123}})"}});
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 123);
  const std::string recording =
      R"({"cycles":10,"variables":[{"var":"indicated airspeed","keys":[[0,250]]}]})";
  ASSERT_EQ(Send({{"cmd", "replay"}, {"timeline", recording}})["ok"], true);
  EXPECT_EQ(Ticks(2)["replaying"], true);
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 250);
  ASSERT_EQ(Send({{"cmd", "replay"}, {"served", true}})["ok"], true);
  const json state = Ticks(2);
  EXPECT_EQ(state["flight"], "demo");
  EXPECT_EQ(state["flight_cycles"], 0);
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 123);
}

}  // namespace

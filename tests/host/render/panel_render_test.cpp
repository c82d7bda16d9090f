// The real module drawn from panel files: the built-in cockpit places every
// gauge, its windows draw at their sizes with mouse positions mapping back
// to the gauge under the pointer, bad gauge lines name their file and line,
// and the `render` and `demo` commands and the protocol's render command
// write the pictures they say.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "host/protocol/script_session.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "panels/panel_source.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/panel_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using host::render::PanelScene;

// Each test writes its pictures and panel files into a scratch folder of its own, reached through
// File(), so the tests cannot pick up one another's output.
class PanelRenderTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override { directory_ = kestrovan::testing::MakeScratchFolder("render"); }
  void TearDown() override {
    // The base fixture goes first, so the folder still exists while the base cleans up.
    EngineFixture::TearDown();
    fs::remove_all(directory_);
  }
  std::string File(const std::string& name) const { return (directory_ / name).string(); }

  fs::path directory_;
};

// Width and height of a PNG file, or 0 x 0 when it cannot be read.
std::pair<int, int> PngSize(const std::string& path) {
  // On failure cairo hands back an error surface rather than a null pointer, so the status tells
  // whether the sizes can be used, and the surface is destroyed on both paths.
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  std::pair<int, int> size{0, 0};
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS)
    size = {cairo_image_surface_get_width(png), cairo_image_surface_get_height(png)};
  cairo_surface_destroy(png);
  return size;
}

TEST_F(PanelRenderTest, BuiltInCockpitPlacesEveryGaugeAndDrawsEachWindowAtItsSize) {
  host::Engine& engine = LoadRealModule();
  // With no path given, this yields the built-in cockpit.
  const host::PanelFile panel = panels::LoadPanelOrDefault(std::nullopt);
  host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  PanelScene scene(engine, panel, pictures, fonts);
  // A set of names rather than a count of placements, so a gauge placed twice counts once and the
  // 73 are different gauges.
  std::set<std::string> gauges;
  for (const std::string& id : engine.PlacementIds()) gauges.insert(engine.View(id).gauge);
  EXPECT_EQ(gauges.size(), 73u) << "every gauge of the module is on the cockpit";

  engine.Cycle();
  for (const host::PanelWindow& window : panel.windows) {
    SCOPED_TRACE(window.title);
    // Windows are asked for by their number in the panel file, not by their position in the list.
    const host::render::FrameStats stats = scene.Render(window.number, host::render::Lighting::Day);
    // Equal counts mean that no gauge line of the window was left undrawn.
    EXPECT_EQ(size_t(stats.placements_drawn), window.gauges.size());
    // Width and height are optional in a panel window; dereferencing them relies on each window of
    // the built-in cockpit stating both.
    EXPECT_EQ(scene.Window(window.number).size(),
              (host::render::PixelSize{*window.width, *window.height}));
  }

  // The main panel's airspeed indicator: 300 x 300 pixels placed 250 wide at
  // (415, 240); its centre maps back to the gauge's centre.
  host::render::WindowRenderer& main = scene.Window(0);
  // Half of the placed width of 250 is 125, so the pointer is at window pixel (540, 365).
  const auto hit = main.PlacementAt(415 + 125, 240 + 125);
  ASSERT_TRUE(hit);
  // The hit is an index into the window's own placements, so it is turned into an id through the
  // same window's list before the engine is asked.
  EXPECT_EQ(engine.View(scene.PlacementIds(0)[*hit]).gauge, "Airspeed");
  // The mapping undoes the scaling: 125 pixels into a gauge drawn 250 wide is 125 x 300 / 250 =
  // 150 in its own 300 pixels.
  EXPECT_DOUBLE_EQ(main.mapping(*hit).ToBackgroundX(415 + 125), 150);
  EXPECT_DOUBLE_EQ(main.mapping(*hit).ToBackgroundY(240 + 125), 150);
  EXPECT_FALSE(main.PlacementAt(5, 5)) << "bare panel in the top-left corner";
}

TEST_F(PanelRenderTest, AGaugeOfOursTheModuleLacksIsABoxAndAProblemNamingTheNearest) {
  host::Engine& engine = LoadRealModule();
  host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  // The name has one "e" too many, and its line is the third of the text, which is where the 3 in
  // the expected "p.cfg:3" comes from.
  const host::PanelFile panel = host::ParsePanelFile(
      "[Window00]\nsize_mm=100,100\ngauge03=Kestrovan_Instr!Airspeeed, 0, 0, 100\n", "p.cfg");
  PanelScene scene(engine, panel, pictures, fonts);
  // A box takes the place of the gauge in the drawing but is no placement, so the two lists are
  // checked separately.
  EXPECT_TRUE(scene.PlacementIds(0).empty());
  ASSERT_EQ(scene.Boxes(0).size(), 1u);
  EXPECT_EQ(scene.Boxes(0)[0].label, "Kestrovan_Instr!Airspeeed");
  EXPECT_TRUE(scene.BoxedLibraries().empty());  // not another library's
  EXPECT_EQ(scene.Problems(),
            std::vector<std::string>{
                "p.cfg:3: gauge03: no gauge named 'Airspeeed' in Kestrovan_Instr — did you mean "
                "'Airspeed'?; drawn as a box (kestrovan-panel panel p.cfg checks every line)"});
}

// A session keeps the module's decoded pictures between renders: each reply
// still lists what that render could not draw, and a reloaded module's
// pictures are read from the new module.
TEST_F(PanelRenderTest, ASessionsRendersEachSayWhatTheyMissedAndFollowAReload) {
  host::Engine& engine = LoadTestModule();
  host::ScriptSession session(engine);
  ASSERT_EQ(session.HandleLine(R"({"cmd":"place","gauge":"Element_Board","id":"b"})"),
            R"({"ok":true,"id":"b"})");
  // The same request is sent twice below, so a difference between the replies can only come from
  // what the session kept.
  const std::string render = R"({"cmd":"render","id":"b","png":")" + File("b.png") + "\"}";
  // Returns the "missing" array as JSON text, so that whole lists compare as strings and an empty
  // one reads "[]".
  auto missing = [&](const std::string& reply) {
    const auto parsed = nlohmann::json::parse(reply);
    EXPECT_TRUE(parsed.at("ok").get<bool>()) << reply;
    return parsed.at("missing").dump();
  };
  const std::string first = missing(session.HandleLine(render));
  EXPECT_NE(first, "[]") << "the test module has no pictures";
  EXPECT_EQ(missing(session.HandleLine(render)), first) << "every render says what it missed";

  // The placement is unloaded before the reload, so no gauge of the test module is still placed
  // when the real module takes over.
  ASSERT_EQ(session.HandleLine(R"({"cmd":"unload","id":"b"})"), R"({"ok":true})");
  // Built as a JSON object rather than by joining strings, so the module path is escaped as JSON
  // needs.
  const nlohmann::json reload = {{"cmd", "reload"}, {"module", KESTROVAN_MODULE_PATH}};
  ASSERT_EQ(session.HandleLine(reload.dump()).rfind(R"({"ok":true)", 0), 0u);
  ASSERT_EQ(session.HandleLine(R"({"cmd":"place","gauge":"Airspeed","id":"asi"})"),
            R"({"ok":true,"id":"asi"})");
  EXPECT_EQ(
      missing(session.HandleLine(R"({"cmd":"render","id":"asi","png":")" + File("a.png") + "\"}")),
      "[]")
      << "pictures read from the reloaded module";
}

TEST_F(PanelRenderTest, ProtocolRenderDrawsAPlacementOrAWindowOfTheCockpit) {
  // The loader passed here supplies the panel for render commands that name none, as the window
  // render below does.
  host::ScriptSession session(LoadRealModule(), panels::LoadPanelOrDefault);
  EXPECT_EQ(session.HandleLine(R"({"cmd":"place","gauge":"Altimeter","id":"alt"})"),
            R"({"ok":true,"id":"alt"})");
  // Only the width is given; the height follows from the gauge's shape, so a square gauge comes
  // out 150 x 150.
  std::string reply = session.HandleLine(R"({"cmd":"render","id":"alt","width":150,"png":")" +
                                         File("alt.png") + "\"}");
  EXPECT_EQ(reply.rfind(R"({"ok":true,)", 0), 0u) << reply;
  EXPECT_EQ(PngSize(File("alt.png")), std::make_pair(150, 150));

  // Rendering a window also places its gauges in the session, and the reply lists the ones this
  // call placed.
  reply = session.HandleLine(R"({"cmd":"render","window":1,"png":")" + File("radios.png") + "\"}");
  EXPECT_NE(reply.find(R"("placed":["Window01.gauge00")"), std::string::npos) << reply;
  EXPECT_EQ(PngSize(File("radios.png")), std::make_pair(740, 410));
  // The window's gauges are now placements of the session.
  EXPECT_EQ(session.HandleLine(R"({"cmd":"show","id":"Window01.gauge00"})")
                .rfind(R"({"ok":true,"id":"Window01.gauge00","gauge":"Radio_COM1")", 0),
            0u);
  // The gauges are placed by now, so the same command draws them again and reports none as new.
  reply = session.HandleLine(R"({"cmd":"render","window":1,"png":")" + File("radios.png") + "\"}");
  EXPECT_NE(reply.find(R"("placed":[])"), std::string::npos) << "placed once";

  // In order: no file to write, neither placement nor window, a window the cockpit does not have,
  // both a placement and a window, and a negative width.
  for (const char* bad : {R"({"cmd":"render","window":1})", R"({"cmd":"render","png":"x.png"})",
                          R"({"cmd":"render","window":9,"png":"x.png"})",
                          R"({"cmd":"render","id":"alt","window":0,"png":"x.png"})",
                          R"({"cmd":"render","id":"alt","width":-3,"png":"x.png"})"}) {
    SCOPED_TRACE(bad);
    // Only the start of the reply is compared, so the wording of each error can change without
    // breaking this test.
    EXPECT_EQ(session.HandleLine(bad).rfind(R"({"ok":false,"error":)", 0), 0u);
  }
}

using kestrovan::testing::PanelRun;

// Standard error is merged into the output, so the warnings and errors checked below are found in
// run.output.
PanelRun RunPanel(const std::string& arguments) {
  return kestrovan::testing::RunPanel(arguments, kestrovan::testing::PanelStderr::Merge);
}

TEST_F(PanelRenderTest, RenderCommandDrawsAGaugeOrAWindowAndRefusesBadPanels) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  const std::string with_module = "render --module '" + module.Path() + "' ";

  PanelRun run = RunPanel(with_module + "--gauge Clock --width 120 --set 557=3600 -o '" +
                          File("clock.png") + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(PngSize(File("clock.png")), std::make_pair(120, 120));

  run = RunPanel(with_module + "--window 2 --flight --at 60s --night -o '" + File("throttle.png") +
                 "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(PngSize(File("throttle.png")), std::make_pair(520, 300));

  run = RunPanel(with_module + "--gauge Clock -o '" + File("clock.jpg") + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  // Zero-filled, so a missing or shorter file leaves bytes that fail the comparison with the three
  // that open a JPEG.
  char magic[3] = {};
  std::ifstream(File("clock.jpg"), std::ios::binary).read(magic, 3);
  EXPECT_EQ(std::string(magic, 3), "\xFF\xD8\xFF") << "a JPEG, not a PNG under a JPEG name";
  // A file ending the command does not write is refused with status 2, and no file is left behind.
  run = RunPanel(with_module + "--gauge Clock -o '" + File("clock.gif") + "'");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_FALSE(fs::exists(File("clock.gif")));

  // An odd line is counted on standard error and the window drawn.
  std::ofstream(File("odd.cfg"))
      << "[Window00]\nsize_mm=100,100\ngauge00=Kestrovan_Instr!Clock, 0, x, 100\n";
  // The temporary stream above closed at the end of its statement, so the panel file is complete
  // before the command reads it. Its "x" stands where a number belongs.
  run = RunPanel(with_module + "--panel '" + File("odd.cfg") + "' -o '" + File("odd.png") + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(File("odd.cfg") +
                            ": 1 warning: 1 value not read as written (gauge00)\n"
                            "kestrovan-panel render: 'kestrovan-panel panel " +
                            File("odd.cfg") + " --verbose' lists them"),
            std::string::npos)
      << run.output;
  // With size_mm=100,100 and no pixel_size, the window is drawn at one pixel per millimetre.
  EXPECT_EQ(PngSize(File("odd.png")), std::make_pair(100, 100));
  // A file that cannot be read stops it.
  run = RunPanel(with_module + "--panel '" + File("gone.cfg") + "' -o '" + File("bad.png") + "'");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find(File("gone.cfg") + ": cannot read: No such file or directory"),
            std::string::npos)
      << run.output;
  EXPECT_FALSE(fs::exists(File("bad.png")));

  // In order: nothing to draw or write, no output file, both a window and a gauge, a --set without
  // a value, a negative cycle count, and a width with no gauge named.
  for (const char* arguments :
       {"", "--gauge Clock", "--window 1 --gauge Clock -o a.png", "--set 61 -o a.png",
        "--cycles -1 -o a.png", "--width 10 -o a.png"}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(RunPanel(with_module + arguments).status, 2);
  }
}

TEST_F(PanelRenderTest, DemoFliesTheApproachAndWritesTheCockpit) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  // The demo is given a folder instead of a file name and chooses the names of its pictures
  // itself.
  const PanelRun run =
      RunPanel("demo --module '" + module.Path() + "' --out '" + directory_.string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("cockpit.png"), std::string::npos) << run.output;
  EXPECT_EQ(PngSize(File("cockpit.png")), std::make_pair(1600, 1000));
  EXPECT_EQ(PngSize(File("radio_stack.png")), std::make_pair(740, 410));
}

}  // namespace

// What the bench refuses to draw and how it says so: windows that would grow
// past the size limit, surfaces cairo cannot make, PNG files that cannot be
// written (with the system's reason), and a protocol render that fails
// leaving the session as it was.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "host/protocol/script_session.h"
#include "host/render/image_file.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using host::render::PanelScene;

class PanelLimitsTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override { directory_ = kestrovan::testing::MakeScratchFolder("limits"); }
  void TearDown() override {
    EngineFixture::TearDown();
    fs::remove_all(directory_);
  }
  std::string File(const std::string& name) const { return (directory_ / name).string(); }
  std::string WritePanel(const std::string& text) {
    const std::string path = File("p.cfg");
    std::ofstream(path) << text;
    return path;
  }

  fs::path directory_;
};

TEST_F(PanelLimitsTest, AWindowSizedByItsGaugesStaysWithinTheLimit) {
  host::Engine& engine = LoadRealModule();
  host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      // Each line is within the limits; together they reach 16000 pixels.
      {"[Window00]\ngauge00=Kestrovan_Instr!Airspeed, 8000, 8000, 8000\n",
       "p.cfg:1: [Window00] would be 16000 x 16000 pixels to hold its gauges, over the limit of "
       "8192: give it a size_mm"},
      // A texture of 8192 pixels for 10 units: a gauge 30 units wide would
      // be drawn 24576 pixels wide (2.4 GB of pixels).
      {"[VCockpit01]\nsize_mm=10,10\npixel_size=8192,8192\n"
       "gauge00=Kestrovan_Instr!Airspeed, 0, 0, 30\n",
       "p.cfg:4: gauge00: drawn at the window's pixel_size it would be 24576 x 24576 pixels, over "
       "the limit of 8192"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const host::PanelFile panel = host::ParsePanelFile(c.text, "p.cfg");
    try {
      PanelScene scene(engine, panel, pictures, fonts);
      ADD_FAILURE() << "drawn";
    } catch (const host::PanelFileError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    EXPECT_TRUE(engine.PlacementIds().empty()) << "the failed scene unloads what it placed";
  }
}

TEST_F(PanelLimitsTest, GaugeLinesSharingANumberPlaceTwoGauges) {
  host::Engine& engine = LoadRealModule();
  host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  const host::PanelFile panel = host::ParsePanelFile(
      "[Window00]\nsize_mm=400,200\ngauge1=Kestrovan_Instr!Airspeed, 0, 0, 150\n"
      "gauge01=Kestrovan_Instr!Altimeter, 200, 0, 150\n",
      "p.cfg");
  PanelScene scene(engine, panel, pictures, fonts);
  EXPECT_EQ(scene.PlacementIds(0),
            (std::vector<std::string>{"Window00.gauge01", "Window00.gauge01.line4"}));
  EXPECT_EQ(engine.Find("Window00.gauge01").View().gauge, "Airspeed");
  EXPECT_EQ(engine.Find("Window00.gauge01.line4").View().gauge, "Altimeter");
}

TEST_F(PanelLimitsTest, SurfacesCairoCannotMakeAreErrors) {
  // Cairo's own limit is 32767 pixels a side: it hands back an error surface.
  EXPECT_THROW(host::render::WindowRenderer({40000, 300}, 0), host::EngineError);
  host::render::PictureStore pictures(host::render::PicturesInDirectory("/nonexistent"));
  host::render::FontCache fonts;
  EXPECT_THROW(host::render::PlacementRenderer(pictures, fonts, {300, 300}, {40000, 40000}),
               host::EngineError);
}

TEST_F(PanelLimitsTest, APngThatCannotBeWrittenSaysWhy) {
  host::render::WindowRenderer window({10, 10}, 0x102030);
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {File("missing/x.png"), "No such file or directory"},
      {directory_.string(), "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(host::render::WritePng(window.surface(), c.path, &error));
    EXPECT_EQ(error, c.path + ": " + c.reason);
  }
  // A device that takes no more bytes, as a full disk: a file-size limit
  // (with SIGXFSZ ignored, the write fails with EFBIG).
  {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::string error;
    const bool written = host::render::WritePng(window.surface(), File("full.png"), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, File("full.png") + ": File too large");
    EXPECT_FALSE(fs::exists(File("full.png"))) << "no half-written picture left";
  }
  std::string error;
  EXPECT_TRUE(host::render::WritePng(window.surface(), File("ok.png"), &error)) << error;
  EXPECT_GT(fs::file_size(File("ok.png")), 0u);
}

TEST_F(PanelLimitsTest, AProtocolRenderThatFailsChangesNothing) {
  host::ScriptSession session(LoadRealModule());
  auto render = [&](const std::string& panel, const std::string& png) {
    return session.HandleLine(R"({"cmd":"render","window":0,"panel":")" + panel + R"(","png":")" +
                              png + "\"}");
  };
  auto placements = [&] { return engine().PlacementIds(); };

  // The window would be too large for the gauges already placed.
  std::string panel = WritePanel(
      "[Window00]\ngauge00=Kestrovan_Instr!Airspeed, 0, 0, 150\n"
      "gauge01=Kestrovan_Instr!Airspeed, 8000, 0, 8000\n");
  std::string reply = render(panel, File("a.png"));
  EXPECT_EQ(reply.rfind(R"({"ok":false,"error":")" + panel + ":1: [Window00] would be 16000", 0),
            0u)
      << reply;
  EXPECT_TRUE(placements().empty());

  // The picture cannot be written: the reason, and no placement left.
  panel = WritePanel("[Window00]\nsize_mm=400,200\ngauge00=Kestrovan_Instr!Airspeed, 0, 0, 150\n");
  reply = render(panel, File("missing/a.png"));
  EXPECT_EQ(reply, R"({"ok":false,"error":"cannot write )" + File("missing/a.png") +
                       R"(: No such file or directory"})");
  EXPECT_TRUE(placements().empty());

  // Then a render that works places the window's gauge as the first time.
  reply = render(panel, File("a.png"));
  EXPECT_NE(reply.find(R"("placed":["Window00.gauge00"])"), std::string::npos) << reply;
  EXPECT_EQ(placements(), std::vector<std::string>{"Window00.gauge00"});
}

}  // namespace

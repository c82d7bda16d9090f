// A whole aircraft's panel.cfg, as panel designers add our gauges to it: a
// hundred gauge lines of other libraries mixed with ours, a background
// bitmap, the windows and keys of a real file. Our gauges are placed and
// drawn, the others boxed, the bitmap under them; the command line says so.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/protocol/script_session.h"
#include "host/render/fonts.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "tests/support/bmp_file.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/panel_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using host::render::PanelScene;

using kestrovan::testing::WriteSolidBmp;

uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const auto* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x] & 0xFFFFFF;
}

class AircraftPanelTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override {
    folder_ = kestrovan::testing::MakeScratchFolder("aircraft");
    // 640 x 400: with size_mm=1280 the window is 1280 x 800.
    WriteSolidBmp(folder_ / "panel main.bmp", 640, 400, 0x604830);
    WriteSolidBmp(folder_ / "panel main night.bmp", 320, 200, 0x102040);
    std::string text =
        "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Radio\r\n\r\n"
        "[Window00]\r\nfile=panel main.bmp\r\nfile_1024_night=panel main night.bmp\r\n"
        "size_mm=1280\r\nwindow_size_ratio=1.000\r\nposition=7\r\nvisible=1\r\n"
        "ident=MAIN_PANEL\r\nwindow_size= 1.000, 1.000\r\nwindow_pos= 0.000, 0.000\r\n"
        "zorder=3\r\n"
        "gauge00=Kestrovan_Instr!Airspeed,  398,338,137\r\n"
        "gauge01=../../Another Aircraft/panel/DLLs/FMGS!FMGS1,  66,44,299,291, 2\r\n"
        "gauge02=SomeLib!Icon, 0,0\r\n"
        "//gauge03=SomeLib!Disabled, 10,10\r\n"
        "gauge04=Kestrovan_Instr!Engine_LP_RPM, 700, 40, 150, 150, 2\r\n";
    // A hundred more lines of other makers, in rows along the bottom.
    for (int i = 0; i < 100; ++i) {
      const std::string lib = i % 3 == 0 ? "OtherMaker" : i % 3 == 1 ? "SomeLib" : "Radios";
      text += "gauge" + std::to_string(10 + i) + "=" + lib + "!Switch " + std::to_string(i) + ", " +
              std::to_string(20 + (i % 20) * 60) + "," + std::to_string(560 + (i / 20) * 45) +
              (i % 2 ? ",19,40\r\n" : ",40\r\n");
    }
    text +=
        "\r\n[Window01]\r\nBACKGROUND_COLOR=2,2,2\r\nident=7777777\r\nvisible=0\r\n"
        "gauge00=Radios!Nav-Comm 1, 0, 29\r\ngauge01=Kestrovan_Instr!Radio_COM1, 60, 0\r\n"
        "\r\n[Vcockpit01]\r\nsize_mm=512,512\r\npixel_size=1024,1024\r\ntexture=$Panel_1\r\n"
        "\r\n[Color]\r\nDay=255,255,255\r\nNight=215,208,180\r\nLuminous=200,200,101\r\n"
        "\r\n[Default View]\r\nX=0\r\nY=0\r\nSIZE_X=8191\r\nSIZE_Y=4083\r\n";
    std::ofstream(folder_ / "panel.cfg", std::ios::binary) << text;
  }
  void TearDown() override {
    EngineFixture::TearDown();
    fs::remove_all(folder_);
    host::render::ReleaseFontLibraries();  // what fontconfig keeps, for the leak checker
  }
  std::string PanelPath() const { return (folder_ / "panel.cfg").string(); }

  fs::path folder_;
};

TEST_F(AircraftPanelTest, OurGaugesDrawnOthersBoxedOverTheBitmap) {
  host::Engine& engine = LoadRealModule();
  const host::PanelFile panel = host::LoadPanelFile(PanelPath());
  host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  PanelScene scene(engine, panel, pictures, fonts, 0);

  EXPECT_EQ(scene.PlacementIds(0),
            (std::vector<std::string>{"Window00.gauge00", "Window00.gauge04"}));
  EXPECT_EQ(scene.Boxes().size(), 102u);
  EXPECT_EQ(host::DescribeOtherLibraries(scene.BoxedLibraries()),
            "102 gauges of 4 other libraries shown as boxes: FMGS (1), SomeLib (34), "
            "OtherMaker (34), Radios (33)");
  EXPECT_TRUE(scene.Problems().empty());
  // size_mm=1280 and a 640 x 400 bitmap: 1280 x 800.
  EXPECT_EQ(scene.Window(0).size().width, 1280);
  EXPECT_EQ(scene.Window(0).size().height, 800);

  engine.Cycle();
  scene.Render(0, host::render::Lighting::Day);
  cairo_surface_t* drawn = scene.Surface(0);
  // The bitmap where nothing lies; a box's frame where it lies; our
  // airspeed indicator (not the bitmap) where it is placed.
  EXPECT_EQ(PixelAt(drawn, 1200, 500), 0x604830u);
  EXPECT_NE(PixelAt(drawn, 66 + 150, 44 + 150), 0x604830u);  // inside the FMGS box
  EXPECT_EQ(PixelAt(drawn, 66, 44 + 150), 0xE8C060u);        // its frame
  EXPECT_NE(PixelAt(drawn, 398 + 68, 338 + 68), 0x604830u);
  // At night the night bitmap, as it is drawn.
  scene.Render(0, host::render::Lighting::Night);
  EXPECT_EQ(PixelAt(scene.Surface(0), 1200, 500), 0x102040u);
}

TEST_F(AircraftPanelTest, RenderListsTheBoxesOnceAndDrawsTheScreen) {
  const std::string png = (folder_ / "screen.png").string();
  const kestrovan::testing::PanelRun run = kestrovan::testing::RunPanel(
      "render --module '" + kestrovan::testing::RealModulePath() + "' --panel '" + PanelPath() +
          "' --screen 1920x1080 -o '" + png + "'",
      kestrovan::testing::PanelStderr::Merge);
  EXPECT_EQ(run.status, 0) << run.output;
  // Every window is placed for the screen: the hidden radio's box too.
  const std::string line = "103 gauges of 4 other libraries shown as boxes";
  const size_t first = run.output.find(line);
  EXPECT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << run.output;
  cairo_surface_t* screen = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(screen), 1920);
  EXPECT_EQ(cairo_image_surface_get_height(screen), 1080);
  // The main panel covers the screen (window_size 1, 1): its bitmap shows at
  // the far corner, stretched.
  EXPECT_EQ(PixelAt(screen, 1900, 1070), 0x604830u);
  cairo_surface_destroy(screen);
}

// One file with every form a maker's panel.cfg may hold: each window and
// each texture of the 3D cockpit is drawn at the size the file gives it,
// its bitmap under its gauges, other libraries' gauges as boxes over it.
TEST_F(AircraftPanelTest, AFileOfEveryFormDrawsEveryWindowAndTexture) {
  WriteSolidBmp(folder_ / "bg.bmp", 200, 150, 0x406080);
  WriteSolidBmp(folder_ / "vc.bmp", 64, 64, 0x208040);
  std::ofstream(folder_ / "every.cfg", std::ios::binary)
      << "\xEF\xBB\xBF// Every form \xE9t\xE9\r\n; a comment\r\n"
         "[Window Titles]\r\nWindow00=Main \xE9\r\nWindow01=Mini\r\nWindow09=No such window\r\n"
         "\r\n   \r\n"
         "[WINDOW00]\r\nFILE=bg.bmp\r\nsize_mm=400\r\nsizeable=1\r\nnomenu=1\r\n"
         "POSITION=7 // bottom centre\r\nident=MAIN_PANEL\r\nsize_mm=999,999\r\n"
         "gauge00=Kestrovan_Instr!Airspeed, 10, 10, 100\r\n"
         "gauge01=Maker\\Addon\\Gauges\\Lib!Gauge, 200,  20 ,96,,L\r\n"
         "gauge02=Vendor.v2.Lib!Gauge, -20, 250, 60, 40\r\n"
         "gauge03=Kestrovan_Instr!Clock, 300x, 150, 80 junk\r\n"
         "[Window01]\r\nwindow_size=0.45\r\nwindow_pos=0.5\r\nident=MINIPANEL\r\nvisible=0\r\n"
         "size_mm=200,100\r\npixel_size=400\r\nbackground_color=10,20,30\r\n"
         "gauge00=Kestrovan_Instr!Airspeed, 10, 10, 50\r\ngauge01=Other!Box, 100, 10, 40, 40\r\n"
         "[Views]\r\nVIEW_FORWARD_DIR=0,0,0\r\n"
         "[Vcockpit01]\r\nSize_mm=256,256\r\npixel_size=512,512\r\ntexture=$Panel_1\r\n"
         "file=vc.bmp\r\nrender_3d_window=0\r\n"
         "gauge00=Kestrovan_Instr!Airspeed, 0, 0, 128\r\ngauge01=VCLib!Display, 150, 150, 50, "
         "50\r\n"
         "[VCockpit02]\r\nsize_mm=128,64\r\npixel_size=0\r\ntexture=$Panel_2\r\n"
         "gauge00=VCLib!Small, 8, 8, 32, 16\r\n"
         "[Window01]\r\nsize_mm=1,1\r\n";
  const std::string path = (folder_ / "every.cfg").string();
  const host::PanelFile panel = host::LoadPanelFile(path);
  EXPECT_EQ(host::SummarisePanelWarnings(panel),
            (std::vector<std::string>{
                path + ": 5 lines ignored: 4 unused keys (window09, sizeable, nomenu, "
                       "render_3d_window), 1 unused section ([Views])",
                path + ": 6 warnings: 4 values not read as written (gauge03 ×2, ident, "
                       "pixel_size), 2 repeats (size_mm, [Window01])"}));

  host::Engine& engine = LoadRealModule();
  host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  PanelScene scene(engine, panel, pictures, fonts);
  EXPECT_TRUE(scene.Problems().empty()) << scene.Problems().front();
  engine.Cycle();
  const int vc1 = panel.SurfaceNumber(*panel.VCockpit(1));
  const int vc2 = panel.SurfaceNumber(*panel.VCockpit(2));
  EXPECT_EQ(scene.PlacementIds(vc1), std::vector<std::string>{"VCockpit01.gauge00"});
  struct Surface {
    int number;
    int width, height;
    const char* size_source;
    uint32_t background;  // where nothing lies
    ::PixelPoint bare;
    ::PixelPoint box_frame;             // the left edge of a box
    std::optional<::PixelPoint> gauge;  // the middle of our airspeed indicator
  } surfaces[] = {
      // size_mm=400 and a 200 x 150 bitmap: 400 x 300.
      {0,
       400,
       300,
       "size_mm and the bitmap's proportions",
       0x406080,
       {390, 5},
       {200, 68},
       {{60, 60}}},
      // size_mm=200,100 drawn at pixel_size=400: twice as large, gauges too.
      {1, 400, 200, "pixel_size", 0x0A141E, {395, 195}, {200, 60}, {{70, 70}}},
      {vc1, 512, 512, "pixel_size", 0x208040, {500, 10}, {300, 350}, {{128, 128}}},
      // A pixel_size of 0 is left out: drawn at size_mm.
      {vc2, 128, 64, "size_mm", 0x000000, {120, 60}, {8, 16}, std::nullopt},
  };
  for (const Surface& s : surfaces) {
    SCOPED_TRACE(s.number);
    ASSERT_TRUE(scene.HasWindow(s.number));
    EXPECT_EQ(scene.SizeSource(s.number), s.size_source);
    scene.Render(s.number, host::render::Lighting::Day);
    cairo_surface_t* drawn = scene.Window(s.number).surface();
    EXPECT_EQ(cairo_image_surface_get_width(drawn), s.width);
    EXPECT_EQ(cairo_image_surface_get_height(drawn), s.height);
    EXPECT_EQ(PixelAt(drawn, s.bare.x, s.bare.y), s.background);
    EXPECT_EQ(PixelAt(drawn, s.box_frame.x, s.box_frame.y), 0xE8C060u);
    if (s.gauge) {
      EXPECT_NE(PixelAt(drawn, s.gauge->x, s.gauge->y), s.background);
    }
  }
  scene.UnloadNewPlacements();

  // The command line and the protocol draw a texture too.
  const std::string png = (folder_ / "vc.png").string();
  const kestrovan::testing::PanelRun run =
      kestrovan::testing::RunPanel("render --module '" + kestrovan::testing::RealModulePath() +
                                       "' --panel '" + path + "' --vcockpit 1 -o '" + png + "'",
                                   kestrovan::testing::PanelStderr::Merge);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(path + " VC 01 — $Panel_1, 512 x 512 pixels, 1 gauges"),
            std::string::npos)
      << run.output;
  host::ScriptSession session(engine);
  const std::string reply = session.HandleLine(R"({"cmd":"render","vcockpit":2,"panel":")" + path +
                                               R"(","png":")" + png + "\"}");
  EXPECT_NE(reply.find(R"("width":128,"height":64,"placed":[])"), std::string::npos) << reply;
  EXPECT_NE(reply.find(R"("id":"VCockpit02.gauge00")"), std::string::npos) << reply;
}

// As the simulator leaves out a gauge its library lacks, the bench draws the
// rest and says which line, with the name it probably meant.
TEST_F(AircraftPanelTest, AMisspeltGaugeOfOursIsABoxNamedWithItsLineAndTheNearestName) {
  std::ofstream(folder_ / "bad.cfg") << "[Window00]\nsize_mm=1280\n"
                                        "gauge00=OtherMaker!Fine, 1, 2\n"
                                        "gauge01=Kestrovan_Instr!Airspeeed, 1, 2\n";
  const kestrovan::testing::PanelRun run = kestrovan::testing::RunPanel(
      "render --module '" + kestrovan::testing::RealModulePath() + "' --panel '" +
          (folder_ / "bad.cfg").string() + "' -o '" + (folder_ / "x.png").string() + "'",
      kestrovan::testing::PanelStderr::Merge);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("bad.cfg:4: gauge01: no gauge named 'Airspeeed' in Kestrovan_Instr"
                            " — did you mean 'Airspeed'?; drawn as a box (kestrovan-panel panel "),
            std::string::npos)
      << run.output;
  // Counted with the other libraries' boxes it is not.
  EXPECT_NE(run.output.find("1 gauge of 1 other library shown as a box: OtherMaker (1)"),
            std::string::npos)
      << run.output;
}

TEST_F(AircraftPanelTest, MissingBitmapIsShownAsAProblemNotAnError) {
  std::ofstream(folder_ / "nobmp.cfg") << "[Window00]\nfile=gone.bmp\nsize_mm=300,200\n"
                                          "gauge00=Kestrovan_Instr!Airspeed, 1, 2, 100\n";
  host::Engine& engine = LoadRealModule();
  const host::PanelFile panel = host::LoadPanelFile((folder_ / "nobmp.cfg").string());
  host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  PanelScene scene(engine, panel, pictures, fonts, 0);
  ASSERT_EQ(scene.Problems().size(), 1u);
  EXPECT_NE(scene.Problems()[0].find("nobmp.cfg:2: file: "), std::string::npos);
  EXPECT_NE(scene.Problems()[0].find("gone.bmp: no such file"), std::string::npos);
  EXPECT_EQ(scene.Window(0).size().width, 300);
}

}  // namespace

// Panel files whose gauge lines name a library file: another build of ours
// (or any gauge module) is loaded once and its gauges placed and drawn with
// its own pictures; a file that is not a module, or lacks the gauge, gives a
// box (our own library: the bench's module) and a problem line; no file
// keeps the reading of a name alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "host/render/gauge_render.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "tests/host/render/test_pictures.h"
#include "tests/support/module_copy.h"
#include "tests/support/panel_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using host::render::PanelScene;

// What a file in a case's folder is made of.
enum class Made {
  TestModule,  // a copy of the test module
  RealModule,  // a copy of the built Kestrovan_Instr.gau
  Text,        // a panel file saved under a module's name
  NotAModule,  // a shared object without Linkage
  LinkToMain,  // a symbolic link to the bench's module
  HardToMain,  // a hard link to it
};

// Each test gets its own folder tree, with the bench's module and a sibling library in bench/.
// Tests add panels and libraries beside it, and TearDown removes the whole tree, also after a
// failed ASSERT.
class LibraryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = kestrovan::testing::MakeScratchFolder("library");
    // The bench runs the test module, which has no pictures: whatever of
    // the real module is drawn was drawn with the real module's own.
    main_ = Make("bench/test_module.gau", Made::TestModule);
    // A library that lies beside the bench's module and not beside a panel, for names that are
    // looked up in the bench module's folder.
    Make("bench/Sibling.gau", Made::RealModule);
  }
  void TearDown() override { fs::remove_all(root_); }
  // Writes root/<name> (folders made as needed).
  std::string Make(const std::string& name, Made made) {
    const fs::path path = root_ / name;
    // Callers may rely on this for the folders of later files too. copy_file throws if the target
    // exists, so a name can be made once per tree.
    fs::create_directories(path.parent_path());
    switch (made) {
      case Made::TestModule:
        fs::copy_file(kestrovan::testing::TestModulePath(), path);
        break;
      case Made::RealModule:
        fs::copy_file(kestrovan::testing::RealModulePath(), path);
        break;
      case Made::Text:
        // The length matters: a file too short to hold an ELF header would be refused with another
        // message than the "invalid ELF header" the tests expect.
        std::ofstream(path)
            << "[Window00]\nsize_mm=1024,768\n// a panel file saved under a module's "
               "name, longer than an ELF header\n";
        break;
      case Made::NotAModule:
        fs::copy_file(KESTROVAN_NOT_A_MODULE, path);
        break;
      // Both kinds of link point at main_, so they can be made only after SetUp's first Make call
      // has set it.
      case Made::LinkToMain:
        fs::create_symlink(main_, path);
        break;
      // Unlike a symbolic link, a hard link can't be resolved to another name; that it is the
      // bench's module shows only when the files themselves are compared.
      case Made::HardToMain:
        fs::create_hard_link(main_, path);
        break;
    }
    return path.string();
  }
  std::string Root() const { return root_.string(); }

  fs::path root_;
  // Path of the test module that each engine here is started with.
  std::string main_;
};

// Each case builds a folder, loads its panel into a fresh engine and compares placements, boxes,
// problem lines and the count of extra modules. The gauge lines vary how a file is named: with or
// without an extension, with slashes or backslashes, by relative path or by name alone. In the
// first case two spellings lead to one file, so one extra module is loaded for two placements.
TEST_F(LibraryFileTest, EachLineIsPlacedFromTheModuleItsFileGivesOrBoxed) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Made>> files;  // in the case's folder
    const char* gauge_lines;                          // [Window00] from line 3 on
    // Placement id -> its module file, from the case's folder ("" for the
    // bench's module).
    std::map<std::string, std::string> placed;
    // Placement ids in the order the scene lists its boxes.
    std::vector<std::string> boxes;
    std::vector<std::string> problems;  // "<dir>" stands for the case's folder
    size_t modules_loaded;              // extra modules once placed
  } cases[] = {
      {"another build in another folder, named by two lines",
       {{"gauges/Kestrovan_Instr.gau", Made::RealModule}},
       "gauge00=../gauges/Kestrovan_Instr!Airspeed, 0, 0, 100\n"
       "gauge01=..\\gauges\\Kestrovan_Instr.gau!Clock, 100, 0, 100\n",
       {{"Window00.gauge00", "gauges/Kestrovan_Instr.gau"},
        {"Window00.gauge01", "gauges/Kestrovan_Instr.gau"}},
       {},
       {},
       1},
      {"another library's file beside the panel, .dll after .gau",
       {{"panel/Other.dll", Made::RealModule}},
       "gauge00=Other!Altimeter, 0, 0, 100\n",
       {{"Window00.gauge00", "panel/Other.dll"}},
       {},
       {},
       1},
      {"a name alone, found in the bench module's folder",
       {},
       "gauge00=Sibling!Airspeed, 0, 0, 100\ngauge01=Sibling.gau!Clock, 100, 0, 100\n",
       {{"Window00.gauge00", "../bench/Sibling.gau"}, {"Window00.gauge01", "../bench/Sibling.gau"}},
       {},
       {},
       1},
      {"files that are no modules are boxes, said once per file",
       {{"panel/Broken.gau", Made::Text}, {"panel/Foreign.gau", Made::NotAModule}},
       "gauge00=Broken!A, 0, 0, 10\ngauge01=Broken!B, 10, 0, 10\ngauge02=Foreign!C, 20, 0, 10\n",
       {},
       {"Window00.gauge00", "Window00.gauge01", "Window00.gauge02"},
       {"<dir>/panel/panel.cfg:3: gauge00: <dir>/panel/Broken.gau: invalid ELF header",
        "<dir>/panel/panel.cfg:5: gauge02: <dir>/panel/Foreign.gau: exports no Linkage"},
       0},
      {"a module without the gauge: a box",
       {{"panel/Other.gau", Made::RealModule}},
       "gauge00=Other!No_Such_Gauge, 0, 0, 10\n",
       {},
       {"Window00.gauge00"},
       {"<dir>/panel/panel.cfg:3: gauge00: <dir>/panel/Other.gau: no gauge named 'No_Such_Gauge'"},
       0},
      {"a gauge of another module that breaks at install: a box",
       {{"panel/Other.gau", Made::TestModule}},
       "gauge00=Other!Install_Breaks, 0, 0, 10\ngauge01=Other!Service_Log, 10, 0, 10\n",
       {{"Window00.gauge01", "panel/Other.gau"}},
       {"Window00.gauge00"},
       {"<dir>/panel/panel.cfg:3: gauge00: <dir>/panel/Other.gau: gauge 'Install_Breaks' "
        "(placement "
        "'Window00.gauge00'): element 0: kind 12 is not an element kind (0..6)"},
       1},
      // A Windows build beside the panel, say: our gauges still run.
      {"our library's file that does not serve leaves our lines to the bench's module",
       {{"panel/Kestrovan_Instr.gau", Made::Text},
        {"gauges/Kestrovan_Instr.gau", Made::RealModule}},
       "gauge00=Kestrovan_Instr!Service_Log, 0, 0, 10\n"
       "gauge01=Kestrovan_Instr!Rewriter, 10, 0, 10\n"
       "gauge02=../gauges/Kestrovan_Instr!Service_Log, 20, 0, 10\n",
       {{"Window00.gauge00", ""}, {"Window00.gauge01", ""}, {"Window00.gauge02", ""}},
       {},
       {"<dir>/panel/panel.cfg:3: gauge00: <dir>/panel/Kestrovan_Instr.gau: invalid ELF header; "
        "placed from the bench's module",
        "<dir>/panel/panel.cfg:5: gauge02: <dir>/panel/../gauges/Kestrovan_Instr.gau: no gauge "
        "named 'Service_Log'; placed from the bench's module"},
       0},
      {"the bench's module under other names is the bench's module",
       {{"panel/Linked.gau", Made::LinkToMain}, {"panel/Hard.gau", Made::HardToMain}},
       "gauge00=Linked!Service_Log, 0, 0, 10\ngauge01=Hard!Rewriter, 10, 0, 10\n"
       "gauge02=Linked!Airspeed, 20, 0, 10\n",
       {{"Window00.gauge00", ""}, {"Window00.gauge01", ""}},
       {"Window00.gauge02"},
       {"<dir>/panel/panel.cfg:5: gauge02: <dir>/panel/Linked.gau: no gauge named 'Airspeed'"},
       0},
      {"no file: ours is the bench's module, others are boxes",
       {{"gauges/Kestrovan_Instr.gau", Made::RealModule}},
       "gauge00=../nowhere/Kestrovan_Instr!Service_Log, 0, 0, 10\n"
       "gauge01=Nowhere!X, 10, 0, 10\n"
       "gauge02=Kestrovan_Instr!Rewriter, 20, 0, 10\n"
       "gauge03=../gauges/kestrovan_instr!Airspeed, 30, 0, 10\n",  // names are tried as written
       {{"Window00.gauge00", ""}, {"Window00.gauge02", ""}},
       {"Window00.gauge01", "Window00.gauge03"},
       {},
       0},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case keeps one case's libraries out of another's search, and lets cases reuse
    // names such as panel/Other.gau.
    const std::string dir = Root() + "/case" + std::to_string(number++);
    // Make takes names below root_, so the root and its slash are cut off: <root>/case0 becomes
    // case0, and the file case0/gauges/Kestrovan_Instr.gau.
    for (const auto& [name, made] : c.files) Make(dir.substr(Root().size() + 1) + "/" + name, made);
    const std::string panel_path = dir + "/panel/panel.cfg";
    // Cases without a file in panel/ still need the folder, as the stream below would not create
    // it.
    fs::create_directories(dir + "/panel");
    std::ofstream(panel_path) << "[Window00]\nsize_mm=400,200\n" << c.gauge_lines;
    auto in_dir = [&](std::string text) {
      // Replaces each "<dir>", five characters long; the loop ends because the folder's own path
      // doesn't contain that text.
      for (size_t at; (at = text.find("<dir>")) != std::string::npos;) text.replace(at, 5, dir);
      return text;
    };

    host::Engine engine(main_);
    const host::PanelFile panel = host::LoadPanelFile(panel_path);
    // The store is given the bench module's pictures alone. It and the fonts are declared outside
    // the block so that they outlive the scene that draws with them.
    host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
    host::render::FontCache fonts;
    {
      // Building the scene places the gauges, so the checks below need no cycle and no drawing.
      PanelScene scene(engine, panel, pictures, fonts);
      std::vector<std::string> ids;
      for (const auto& [id, file] : c.placed) ids.push_back(id);
      // The ids come out of the map sorted, which is also the order of the gauge lines. Comparing
      // whole lists catches a placement too many as well as one missing.
      EXPECT_EQ(engine.PlacementIds(), ids);
      for (const auto& [id, file] : c.placed) {
        const host::Placement* placement = engine.TryFind(id);
        // A missing id has already failed the list comparison; going on here keeps the other
        // placements checked without using a null pointer.
        if (placement == nullptr) continue;
        const host::ModuleHost* module = placement->Module();
        // The file is compared by identity, not by spelling, since the module's path may hold
        // "..": in the third case the expected path is <root>/case2/../bench/Sibling.gau.
        if (file.empty())
          EXPECT_TRUE(engine.IsMainModule(module)) << id << " from " << module->Path();
        else
          EXPECT_TRUE(!engine.IsMainModule(module) &&
                      fs::equivalent(module->Path(), dir + "/" + file))
              << id << " from " << module->Path();
      }
      std::vector<std::string> boxes;
      for (const host::render::PlaceholderBox& box : scene.Boxes()) boxes.push_back(box.id);
      EXPECT_EQ(boxes, c.boxes);
      std::vector<std::string> problems;
      for (const std::string& problem : c.problems) problems.push_back(in_dir(problem));
      // An exact match, so a case with no problems listed also proves silence: a library with no
      // file gives boxes but no line. A file that fails for two gauges is told at the first, as
      // Broken.gau is for gauge00 and not again for gauge01.
      EXPECT_EQ(scene.Problems(), problems);
      // A file that was tried but placed nothing must not stay loaded: the library that lacks
      // No_Such_Gauge counts 0, while the one whose Service_Log was placed counts 1 although its
      // other gauge broke.
      EXPECT_EQ(engine.ExtraModules().size(), c.modules_loaded);
      // Takes the placements out while scene and engine are still there. The check after the block
      // then sees the engine with neither placements nor scene holding a module.
      scene.UnloadNewPlacements();
    }
    EXPECT_TRUE(engine.ExtraModules().empty()) << "closed with their last placement";
  }
}

// The engine runs a module without pictures, so a dial in the window, or in the picture of the
// gauge alone, can come only from the library that the gauge line names.
TEST_F(LibraryFileTest, AGaugeOfAnotherBuildIsDrawnWithThatBuildsPictures) {
  Make("aircraft/gauges/Kestrovan_Instr.gau", Made::RealModule);
  const std::string panel_path = Root() + "/aircraft/panel/panel.cfg";
  fs::create_directories(Root() + "/aircraft/panel");
  // The first gauge fills x 0 to 200 and the second starts at 300, which leaves a bare strip
  // between them to probe at x = 250. The second names our library without a file beside the
  // panel, so it falls to the bench's module.
  std::ofstream(panel_path) << "[Window00]\nsize_mm=400,200\nbackground_color=0,0,255\n"
                               "gauge00=../gauges/Kestrovan_Instr!Airspeed, 0, 0, 200\n"
                               "gauge01=Kestrovan_Instr!Service_Log, 300, 0, 50\n";
  host::Engine engine(main_);
  const host::PanelFile panel = host::LoadPanelFile(panel_path);
  host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  PanelScene scene(engine, panel, pictures, fonts);
  // One, not two: the copy for gauge00, while gauge01 runs in the bench's module. The test stops
  // here otherwise, as the pixel checks would mean nothing.
  ASSERT_EQ(engine.ExtraModules().size(), 1u);
  engine.Cycle();
  scene.Render(0, host::render::Lighting::Day);

  // The dial covers most of its 200 x 200 square; the bare window is blue.
  cairo_surface_t* surface = scene.Surface(0);
  const uint32_t bare = test_pictures::Opaque(0x0000FF);
  // Every fourth pixel each way gives 50 * 50 = 2500 samples, and more than 1250 must differ from
  // the window's blue. A round dial that fills its square covers about 78 percent of it, so the
  // limit leaves room.
  int drawn = 0;
  for (int y = 0; y < 200; y += 4)
    for (int x = 0; x < 200; x += 4) drawn += test_pictures::PixelAt(surface, x, y) != bare;
  EXPECT_GT(drawn, 50 * 50 / 2) << "the airspeed dial, from the copy's own pictures";
  EXPECT_EQ(test_pictures::PixelAt(surface, 250, 100), bare);
  // A placeholder box would also differ from the blue, so the pixel count proves a dial only
  // together with this.
  EXPECT_TRUE(scene.Boxes().empty());
  // Drawn alone (render of a placement), it is drawn from the copy too.
  const std::string png = Root() + "/asi.png";
  const host::render::GaugeRenderResult alone = host::render::RenderGaugePng(
      engine, engine.Find("Window00.gauge00"), pictures, fonts, {.png = png});
  // The gauge is drawn at 300 by 300 although the panel places it 200 wide: with no size asked
  // for, the panel's scaling doesn't apply.
  EXPECT_EQ(alone.placed, (host::render::PixelSize{300, 300}));
  cairo_surface_t* written = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(written), CAIRO_STATUS_SUCCESS);
  // Steps of 6 over 300 pixels give 2500 samples again. The shift leaves the alpha byte, so a
  // sample counts only where it is fully opaque.
  int opaque = 0;
  for (int y = 0; y < 300; y += 6)
    for (int x = 0; x < 300; x += 6) opaque += test_pictures::PixelAt(written, x, y) >> 24 == 0xFF;
  cairo_surface_destroy(written);
  EXPECT_GT(opaque, 50 * 50 / 2);

  // The bench's module has no pictures: it was asked for Service_Log's
  // (5xx) only, none of the dial's.
  EXPECT_FALSE(pictures.problems().empty());
  // Searching back from position 0 can match at the start only, so "picture 512" would pass and
  // "picture 1512" would not.
  for (const std::string& missing : pictures.problems())
    EXPECT_EQ(missing.rfind("picture 5", 0), 0u) << missing;
}

// The panel comes from text, and the path passed with it doesn't start a search: both libraries
// lie where a panel loaded from that path would find them, one beside the panel and one beside the
// bench's module, yet both gauges become boxes.
TEST_F(LibraryFileTest, APanelNotReadFromAFileNamesNoLibraryFiles) {
  Make("panel/Other.gau", Made::RealModule);
  host::Engine engine(main_);
  const host::PanelFile panel = host::ParsePanelFile(
      "[Window00]\nsize_mm=100,100\ngauge00=Other!Airspeed, 0, 0, 10\n"
      "gauge01=Sibling!Clock, 10, 0, 10\n",
      Root() + "/panel/panel.cfg");
  host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  PanelScene scene(engine, panel, pictures, fonts);
  EXPECT_EQ(scene.Boxes().size(), 2u);
  EXPECT_TRUE(engine.ExtraModules().empty());
}

// Runs the command line tool itself, so what is tested is the text a user sees, the exit status
// and the picture written.
TEST_F(LibraryFileTest, RenderSaysOnceWhatDidNotServeAndDrawsTheRest) {
  Make("aircraft/gauges/Kestrovan_Instr.gau", Made::RealModule);
  // Also creates aircraft/panel, which the panel file below needs.
  Make("aircraft/panel/FMGS.gau", Made::Text);
  const std::string panel_path = Root() + "/aircraft/panel/panel.cfg";
  // The second size key differs in case only and counts as a repeat. The first value holds, which
  // the width of 400 checks at the end.
  std::ofstream(panel_path) << "[Window00]\nsize_mm=400,200\nSize_mm=10,10\n"
                               "gauge00=../gauges/Kestrovan_Instr!Airspeed, 0, 0, 200\n"
                               "gauge01=FMGS!FMGS1, 200, 0, 100\ngauge02=FMGS!FMGS2, 300, 0, 100\n";
  const std::string png = Root() + "/window.png";
  // Standard error is merged into the output, so that one search covers whatever the tool prints.
  const kestrovan::testing::PanelRun run = kestrovan::testing::RunPanel(
      "render --module '" + main_ + "' --panel '" + panel_path + "' -o '" + png + "'",
      kestrovan::testing::PanelStderr::Merge);
  // Warnings and boxes don't make the run fail.
  EXPECT_EQ(run.status, 0) << run.output;
  // The gauge01 line is the fifth of the panel file, after the header, both size lines and
  // gauge00. Both FMGS gauges share a file that fails, so the summary counts 2 and the reason is
  // given for the first alone.
  const std::string lines[] = {
      "kestrovan-panel render: " + panel_path + ": 1 warning: 1 repeat (size_mm)\n",
      "kestrovan-panel render: 2 gauges of 1 other library shown as boxes: FMGS (2)\n",
      "kestrovan-panel render: " + panel_path + ":5: gauge01: " + Root() +
          "/aircraft/panel/FMGS.gau: invalid ELF header\n",
  };
  for (const std::string& line : lines) {
    const size_t first = run.output.find(line);
    EXPECT_NE(first, std::string::npos) << line << run.output;
    // The search starts one past the first hit. If there was none, npos + 1 wraps to 0 and the
    // whole output is searched again, which finds nothing, so just the check above fails.
    EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << "said twice: " << line;
  }
  cairo_surface_t* written = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(written), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(written), 400);
  // The point (100, 100) is the middle of the dial's 200 wide square at the window's corner.
  EXPECT_NE(test_pictures::PixelAt(written, 100, 100), test_pictures::PixelAt(written, 250, 150))
      << "the dial's centre is not the bare window";
  cairo_surface_destroy(written);
}

}  // namespace

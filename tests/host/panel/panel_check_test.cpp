// The panel checker, `kestrovan-panel panel FILE`: what a designer reads
// before loading the aircraft, for a file with a misspelt gauge of ours, a
// bitmap that is not there, an ident the bench does not know, other
// libraries' gauges and a texture of the 3D cockpit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "host/render/fonts.h"
#include "tests/support/bmp_file.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/panel_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using kestrovan::testing::PanelRun;
using kestrovan::testing::RunPanel;

// Runs the `panel` command on small files written to a scratch folder and compares its exit status
// and printed text with what is expected. SetUp writes aircraft.cfg anew for each test, Write adds
// further files beside it, and Check turns a file name and options into a command line for
// RunPanel. Expected messages quote line numbers of the file text, counted from 1, so a line added
// to aircraft.cfg in SetUp shifts the numbers in the tests below. TearDown removes the folder with
// whatever a test wrote there.
class PanelCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = kestrovan::testing::MakeScratchFolder("check");
    Write("aircraft.cfg",
          "[Window Titles]\nWindow00=Main Panel\n"
          "[Window00]\nfile=gone.bmp\nsize_mm=600,300\nident=MINIPANEL\nsizeable=1\nnomenu=1\n"
          "gauge00=Kestrovan_Instr!Airspeed, 10, 10, 200\n"
          "gauge01=Kestrovan_Instr!IFIS_Atitude, 300, 10, 200\n"
          "gauge02=Maker\\Addon\\Lib!Thing, 400, 50, 100,,L\n"
          "gauge03=Lib!Other, 500, 50\n"
          "[VCockpit01]\nsize_mm=256,256\npixel_size=512,512\ntexture=$Panel_1\n"
          "gauge00=Kestrovan_Instr!Clock, 0, 0, 100\n"
          "[Views]\nX=1\n");
  }
  void TearDown() override {
    fs::remove_all(folder_);
    host::render::ReleaseFontLibraries();
  }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before a command reads the file. Binary mode keeps the line ends as written.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The file name is looked up in the scratch folder and need not exist there. Both paths are
  // quoted for the shell, while options go in bare so that they stay arguments of their own. Error
  // output is merged in, so one string holds the report and the messages.
  PanelRun Check(const std::string& name, const std::string& options = "") {
    return RunPanel("panel --module '" + kestrovan::testing::RealModulePath() + "' '" +
                        (folder_ / name).string() + "' " + options,
                    kestrovan::testing::PanelStderr::Merge);
  }

  fs::path folder_;
};

TEST_F(PanelCheckTest, SaysWindowByWindowWhatWasUnderstoodAndWhatCannotBePlaced) {
  const PanelRun run = Check("aircraft.cfg");
  EXPECT_EQ(run.status, 1) << run.output;  // a line of ours cannot be placed
  const std::string path = (folder_ / "aircraft.cfg").string();
  const std::string folder = folder_.string();
  // The whole output is compared, so a line too many fails as surely as a missing one. Ours are
  // Airspeed, the misspelt IFIS_Atitude and Clock: three, of which two are placed. The texture is
  // drawn at 512 for a size_mm of 256, twice as large, so Clock's width of 100 becomes 200 x 200.
  // Lib!Other gives no size and gets a box of 48 x 48.
  EXPECT_EQ(
      run.output,
      path +
          ": 1 window, 1 texture of the 3D cockpit; 5 gauge lines: 3 of ours (2 placed), "
          "2 of other libraries (boxes)\n"
          "\n"
          "[Window00] \"Main Panel\": 600 x 300 pixels (size_mm), ident MINIPANEL (a name "
          "the bench does not know: the Windows menu of serve opens and closes it), shown "
          "at start\n"
          "  line 4  file=gone.bmp  MISSING: " +
          folder +
          "/gone.bmp: no such file\n"
          "  line 9  gauge00  Kestrovan_Instr!Airspeed  at 10, 10, 200 x 200\n"
          "  line 10  gauge01  Kestrovan_Instr!IFIS_Atitude  NOT PLACED: no gauge named "
          "'IFIS_Atitude' — did you mean 'IFIS_Attitude'?\n"
          "  line 11  gauge02  Maker\\Addon\\Lib!Thing  a box at 400, 50, 100 x 100\n"
          "  line 12  gauge03  Lib!Other  a box at 500, 50, 48 x 48\n"
          "  other libraries: Lib (2)\n"
          "\n"
          "[VCockpit01] VC 01 — $Panel_1: 512 x 512 pixels (pixel_size), its gauge lines in "
          "size_mm units (256 x 256)\n"
          "  line 17  gauge00  Kestrovan_Instr!Clock  at 0, 0, 200 x 200\n"
          "\n" +
          path +
          ": 3 lines ignored: 2 unused keys (sizeable, nomenu), 1 unused section ([Views])\n" +
          path +
          ": 1 warning: 1 value not read as written (ident)\n"
          "(--verbose lists every one)\n"
          "\n"
          "1 line of ours cannot be placed.\n");
}

TEST_F(PanelCheckTest, VerboseListsEveryWarningAndJsonCarriesTheSameReport) {
  const std::string path = (folder_ / "aircraft.cfg").string();
  const PanelRun verbose = Check("aircraft.cfg", "--verbose");
  // The leading line break ties the match to the start of a line, and the two messages must follow
  // one another directly, in the order of the file.
  EXPECT_NE(verbose.output.find("\n" + path + ":7: sizeable is not used\n" + path +
                                ":8: nomenu is not used\n"),
            std::string::npos)
      << verbose.output;
  // The hint belongs to the short form only, where warnings are summed up by kind.
  EXPECT_EQ(verbose.output.find("--verbose lists"), std::string::npos);

  const PanelRun json = Check("aircraft.cfg", "--json");
  EXPECT_EQ(json.status, 1);
  // Parsing throws on stray text, so this also shows that nothing but JSON is printed, error
  // output included.
  const nlohmann::json report = nlohmann::json::parse(json.output);
  EXPECT_EQ(report["placeable"], false);
  EXPECT_EQ(report["unplaced_of_ours"], 1);
  ASSERT_EQ(report["surfaces"].size(), 2u);
  const nlohmann::json& main = report["surfaces"][0];
  EXPECT_EQ(main["ident_name"], "MINIPANEL");
  // An unknown name is kept in ident_name, while the number is null rather than 0, which would
  // mean the main panel.
  EXPECT_EQ(main["ident"], nullptr);
  EXPECT_EQ(main["bitmaps"][0]["found"], false);
  EXPECT_EQ(main["gauges"][1]["problem"],
            "no gauge named 'IFIS_Atitude' — did you mean 'IFIS_Attitude'?");
  // The path before a library's name is left out of the count: Maker\Addon\Lib and Lib are one
  // library with two gauges.
  EXPECT_EQ(main["other_libraries"]["Lib"], 2);
  EXPECT_EQ(report["surfaces"][1]["texture"], "$Panel_1");
  EXPECT_EQ(report["warnings"].size(), 4u);
  EXPECT_EQ(report["warnings"][0]["kind"], "value");
}

TEST_F(PanelCheckTest, ExitsZeroWithWarningsOnlyAndTwoForAFileItCannotRead) {
  kestrovan::testing::WriteSolidBmp(folder_ / "day.bmp", 4, 2, 0x406080);
  Write("fine.cfg", "[Window00]\nfile=day.bmp\nsizeable=1\ngauge00=Kestrovan_Instr!Clock, 0, 0\n");
  Write("nothing.cfg", "Some notes of the maker,\nnot a panel file.\n");
  // Status 1 is for a file that was read but is no panel, 2 for one that could not be read. An
  // unused key such as sizeable leaves the status at 0. fine.cfg stands twice because a case looks
  // for one phrase.
  struct Case {
    const char* name;
    int status;
    const char* says;
  } cases[] = {
      {"fine.cfg", 0, "Every line of ours is placed.\n"},
      {"fine.cfg", 0, "  line 2  file=day.bmp  found, 4 x 2 pixels\n"},
      {"nothing.cfg", 1, "No [WindowNN] nor [VCockpitNN] section: this is no panel file.\n"},
      {"absent.cfg", 2, "absent.cfg: cannot read: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PanelRun run = Check(c.name);
    EXPECT_EQ(run.status, c.status) << run.output;
    // Searched for, not compared whole: the report holds more lines, and the path in front of
    // absent.cfg changes with the scratch folder.
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

}  // namespace

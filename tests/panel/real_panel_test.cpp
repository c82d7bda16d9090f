// Panel files as real aircraft carry them: one small file per form the
// simulator accepts, and what the parser makes of it.
#include <gtest/gtest.h>

#include <functional>

#include "host/panel_file.h"

namespace {

using host::PanelFile;
using host::PanelWindow;
using host::ParsePanelFile;

// Checks how the parser reads the forms found in aircraft panel files, how a background bitmap is
// chosen and how gauges of other libraries are summed up. Accepted forms are rows of a name, a
// text and a check, which the loop runs on the parsed panel; refused ones pair a text with its
// exact message. Bad fields in a gauge line are an error for the Kestrovan_Instr library but a
// warning for others, whose gauges are kept. The background test builds its windows by hand and
// does not go through the parser.
struct FormCase {
  const char* name;
  const char* text;
  std::function<void(const PanelFile&)> check;
};

// Gives a reference into the panel, so it must not outlive it; in the loop below the parsed panel
// lives until the check returns. A wrong count is a failure but does not stop the check, and with
// no window at all at() throws rather than reading past the end.
const PanelWindow& Only(const PanelFile& panel) {
  EXPECT_EQ(panel.windows.size(), 1u);
  return panel.windows.at(0);
}

TEST(RealPanelFormsTest, EachFormReadsAsTheSimulatorReadsIt) {
  const FormCase cases[] = {
      {"one-number size_mm is the width",
       "[Window00]\nsize_mm=1280\n",
       [](const PanelFile& p) {
         EXPECT_EQ(Only(p).width, 1280);
         EXPECT_FALSE(Only(p).height);
       }},
      {"background bitmaps by their keys, names with blanks",
       "[Window00]\nfile=panel main.bmp\nFILE_1024=panel 1024.bmp\nfile_night=n.bmp\n"
       "file_1024_night=panel main night.bmp // comment\n",
       [](const PanelFile& p) {
         const PanelWindow& w = Only(p);
         // Four separate keys fill four separate fields, and none replaces another. The assertion
         // must come first, because reading an empty optional below would be undefined.
         ASSERT_TRUE(w.file && w.file_1024 && w.file_night && w.file_1024_night);
         EXPECT_EQ(w.file->value, "panel main.bmp");
         EXPECT_EQ(w.file_1024->value, "panel 1024.bmp");
         // The comment and the blank before it are cut off, while the blanks inside the name stay.
         EXPECT_EQ(w.file_1024_night->value, "panel main night.bmp");
         EXPECT_EQ(w.file_1024_night->line, 5);
       }},
      {"gauge lines without width, or without height",
       "[Window00]\ngauge00=Kestrovan_Instr!Airspeed, 398,338,137\n"
       "gauge01=Kestrovan_Instr!Airspeed, 5, 6\n",
       [](const PanelFile& p) {
         const auto& g = Only(p).gauges;
         ASSERT_EQ(g.size(), 2u);
         EXPECT_EQ(g[0].width, 137);
         EXPECT_FALSE(g[0].height);
         EXPECT_EQ(g[1].x, 5);
         EXPECT_EQ(g[1].y, 6);
         // A missing width is 0, not an empty optional as for the height. The two cannot be mixed
         // up for our own gauges, because a written width of 0 is refused as not positive.
         EXPECT_EQ(g[1].width, 0);  // its own size
         EXPECT_FALSE(g[1].height);
       }},
      {"library names with folders",
       "[Window00]\ngauge02=../../Another Aircraft/panel/DLLs/FMGS!FMGS1,  66,44,299,291, 2\n"
       "gauge03=..\\gauges\\Kestrovan_Instr!Airspeed, 1, 2, 100\n",
       [](const PanelFile& p) {
         const auto& g = Only(p).gauges;
         ASSERT_EQ(g.size(), 2u);
         // The name is what follows the last folder separator, and library_path keeps the folders
         // as written. Ours() is true for the second line despite its folders, and that line uses
         // backslashes, so both separators must count.
         EXPECT_EQ(g[0].library, "FMGS");
         EXPECT_EQ(g[0].library_path, "../../Another Aircraft/panel/DLLs/FMGS");
         EXPECT_EQ(g[0].gauge, "FMGS1");
         EXPECT_EQ(g[0].height, 291);
         EXPECT_EQ(g[0].parameters, "2");
         EXPECT_FALSE(g[0].Ours());
         EXPECT_TRUE(g[1].Ours());
       }},
      {"idents of any number",
       "[Window00]\nident=7777777\n[Window01]\nident=-3\n",
       [](const PanelFile& p) {
         EXPECT_EQ(p.Window(0)->ident, 7777777);
         // A number need not be among the idents that have names, and it may be negative. Code
         // must not take a negative ident for a missing one.
         EXPECT_EQ(p.Window(1)->ident, -3);
         EXPECT_EQ(p.WindowByIdent(7777777), p.Window(0));
       }},
      {"screen place, size, ratio and zorder",
       "[Window00]\nwindow_size= 0.500, 0.25\nwindow_pos= 0.1, -0.05\nzorder=3\n"
       "window_size_ratio=1.500\n",
       [](const PanelFile& p) {
         const PanelWindow& w = Only(p);
         ASSERT_TRUE(w.window_size && w.window_pos);
         EXPECT_DOUBLE_EQ(w.window_size->x, 0.5);
         EXPECT_DOUBLE_EQ(w.window_size->y, 0.25);
         EXPECT_DOUBLE_EQ(w.window_pos->x, 0.1);
         // A position may be negative, which puts the window partly off the screen, whereas a size
         // must be above 0.
         EXPECT_DOUBLE_EQ(w.window_pos->y, -0.05);
         EXPECT_EQ(w.zorder, 3);
         EXPECT_DOUBLE_EQ(w.window_size_ratio, 1.5);
       }},
      {"[Color] gives the night tint and the luminous colour, and is kept",
       "[Color]\nDay=255,255,255\nNight=215,208,180\nLuminous=200,200,101\nOther=1\n",
       [](const PanelFile& p) {
         EXPECT_EQ(p.colours.day, 0xFFFFFFu);
         // Packed like a background colour: 215, 208, 180 are 0xD7, 0xD0, 0xB4.
         EXPECT_EQ(p.colours.night, 0xD7D0B4u);
         EXPECT_EQ(p.colours.luminous, 0xC8C865u);
         ASSERT_EQ(p.other_sections.size(), 1u);
         // The section is read for its colours and also kept whole, so all four keys are there,
         // the three understood ones included.
         EXPECT_EQ(p.other_sections[0].keys.size(), 4u);
       }},
      {"other sections and keys kept; commented gauge lines skipped",
       "[Window00]\nposition=7\nvisible=1\nBACKGROUND_COLOR=2,2,2\nsome_key=x\n"
       "//gauge04=SomeLib!Disabled, 10,10\n[Vcockpit01]\nsize_mm=512,512\n"
       "texture=$Panel_1\n[Default View]\nX=0\n",
       [](const PanelFile& p) {
         const PanelWindow& w = Only(p);
         EXPECT_TRUE(w.gauges.empty());
         // position, visible and BACKGROUND_COLOR are understood and go to their own fields, which
         // leaves some_key. The size_mm further down belongs to the Vcockpit01 section and counts
         // among that section's two keys.
         ASSERT_EQ(w.other_keys.size(), 1u);
         EXPECT_EQ(w.other_keys[0].key, "some_key");
         ASSERT_EQ(p.other_sections.size(), 2u);
         EXPECT_EQ(p.other_sections[0].name, "Vcockpit01");
         EXPECT_EQ(p.other_sections[0].keys.size(), 2u);
       }},
      {"odd fields of another library's line are kept with a warning",
       "[Window00]\ngauge00=OtherMaker!Avionics Switch,  465,874,19,44\n"
       "gauge01=OtherMaker!Knob, 1O, 2, 3\ngauge02=SomeLib!Icon, 7, 8, 9.5\n"
       "gauge03=SomeLib!Bare\n",
       [](const PanelFile& p) {
         const auto& g = Only(p).gauges;
         // Even the line with no numbers at all stays as a gauge.
         ASSERT_EQ(g.size(), 4u);
         EXPECT_EQ(g[0].gauge, "Avionics Switch");
         EXPECT_EQ(g[0].height, 44);
         // Fields before the bad one keep their values: x is 7 although the width, 9.5, does not
         // read. That width then stays 0, the same as when it is left out.
         EXPECT_EQ(g[2].x, 7);
         EXPECT_EQ(g[2].width, 0);
         // The texts are those that our own gauges get as errors; here they are collected and
         // parsing goes on. The first line is well formed and adds none.
         EXPECT_EQ(p.warnings,
                   (std::vector<std::string>{
                       "x.cfg:3: gauge01: x is not a whole number: '1O'",
                       "x.cfg:4: gauge02: width is not a whole number: '9.5'",
                       "x.cfg:5: gauge03: expected Library!Gauge, x, y[, width[, height]][, "
                       "parameters], got 'SomeLib!Bare'"}));
       }},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.check(ParsePanelFile(c.text, "x.cfg"));
    } catch (const host::PanelFileError& error) {
      // An error thrown for an accepted form fails that row with its message, and the loop
      // continues.
      ADD_FAILURE() << error.what();
    }
  }
}

TEST(RealPanelFormsTest, WhatIsReallyWrongIsStillAnErrorAtItsLine) {
  // Some rows sit at an edge. A window_size of 0 fails because the bound is exclusive. nan is a
  // valid spelling of a floating-point value and compares false with both limits, so a plain test
  // for being outside them would let it through. In "lib/!Airspeed" the name after the folder is
  // empty. The folder before Kestrovan_Instr does not make its line any less strict.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"[Window00]\nwindow_size=1.0\n",
       "bad.cfg:2: window_size: expected two fractions of the screen (above 0, at most 100), got "
       "'1.0'"},
      {"[Window00]\nwindow_size=0,1\n",
       "bad.cfg:2: window_size: expected two fractions of the screen (above 0, at most 100), got "
       "'0,1'"},
      {"[Window00]\nwindow_pos=nan,0\n",
       "bad.cfg:2: window_pos: expected two fractions of the screen (-100 to 100), got 'nan,0'"},
      {"[Window00]\nzorder=top\n", "bad.cfg:2: zorder: expected a whole number, got 'top'"},
      {"[Window00]\nfile=\n", "bad.cfg:2: file: expected a bitmap file name"},
      {"[Color]\nNight=300,0,0\n",
       "bad.cfg:2: Night: expected red,green,blue from 0 to 255, got '300,0,0'"},
      // Our own gauges are read strictly.
      {"[Window00]\ngauge00=Kestrovan_Instr!Airspeed, 1O, 2\n",
       "bad.cfg:2: gauge00: x is not a whole number: '1O'"},
      {"[Window00]\ngauge00=../x/Kestrovan_Instr!Airspeed, 1, 2, 9.5\n",
       "bad.cfg:2: gauge00: width is not a whole number: '9.5'"},
      {"[Window00]\ngauge00=lib/!Airspeed, 1, 2\n",
       "bad.cfg:2: gauge00: 'lib/!Airspeed' is not Library!Gauge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParsePanelFile(c.text, "bad.cfg");
      ADD_FAILURE() << "accepted";
    } catch (const host::PanelFileError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(RealPanelFormsTest, BackgroundIsChosenAsTheSimulatorChoosesIt) {
  host::PanelWindow all;
  all.file = host::PanelKey{1, "file", "day.bmp"};
  all.file_1024 = host::PanelKey{2, "file_1024", "day1024.bmp"};
  all.file_night = host::PanelKey{3, "file_night", "night.bmp"};
  all.file_1024_night = host::PanelKey{4, "file_1024_night", "night1024.bmp"};
  host::PanelWindow day_only;
  day_only.file = all.file;
  host::PanelWindow wide_night_only;
  wide_night_only.file_1024_night = all.file_1024_night;
  // On the 1920 screen the 1024 bitmap is preferred, on 800 and 640 the plain one. At night a
  // window with only a day bitmap falls back to it, and one with only the 1024 night bitmap uses
  // that even on 800. There is no fallback from day to night, so that window has no background by
  // day.
  struct Case {
    const host::PanelWindow* window;
    bool night;
    int screen_width;
    const char* chosen;  // null: none
    bool night_bitmap;
  } cases[] = {
      {&all, false, 1920, "day1024.bmp", false},  {&all, false, 800, "day.bmp", false},
      {&all, true, 1920, "night1024.bmp", true},  {&all, true, 800, "night.bmp", true},
      {&day_only, true, 1920, "day.bmp", false},  {&day_only, false, 640, "day.bmp", false},
      {&wide_night_only, true, 800, "night1024.bmp", true},
      {&wide_night_only, false, 1920, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chosen ? c.chosen : "none") + (c.night ? " night " : " day ") +
                 std::to_string(c.screen_width));
    // Starts as the opposite of the expected value, so the row fails if the function leaves it
    // unwritten, also when it returns null.
    bool night_bitmap = !c.night_bitmap;
    const host::PanelKey* chosen =
        host::ChooseBackground(*c.window, c.night, c.screen_width, &night_bitmap);
    EXPECT_EQ(chosen ? chosen->value : std::string("none"), c.chosen ? c.chosen : "none");
    EXPECT_EQ(night_bitmap, c.night_bitmap);
  }
}

TEST(RealPanelFormsTest, OtherLibrariesAreCountedOnceEach) {
  const PanelFile panel = ParsePanelFile(
      "[Window00]\ngauge00=OtherMaker!A, 0, 0\ngauge01=Kestrovan_Instr!Airspeed, 0, 0\n"
      "gauge02=SomeLib!B, 0, 0\n[Window01]\ngauge00=x/y/SomeLib!C, 1, 1, 2, 2\n",
      "p.cfg");
  // SomeLib is counted over both windows and with its folders ignored, which makes 2; with
  // OtherMaker that is 3 gauges. Kestrovan_Instr is left out.
  EXPECT_EQ(host::DescribeOtherLibraries(host::OtherLibraries(panel)),
            "3 gauges of 2 other libraries shown as boxes: OtherMaker (1), SomeLib (2)");
  // The singular wording needs exactly one gauge and one library, so the list is written by hand
  // here. An empty list gives an empty text, not a count of zero.
  EXPECT_EQ(host::DescribeOtherLibraries({{"Radios", 1}}),
            "1 gauge of 1 other library shown as a box: Radios (1)");
  EXPECT_EQ(host::DescribeOtherLibraries({}), "");
}

}  // namespace

// The panel configuration parser: what a good file gives, and the exact
// message each kind of malformed line gets.
#include "host/panel_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using host::PanelFile;
using host::PanelFileError;
using host::ParsePanelFile;

// Gives panel text to ParsePanelFile, or a path to LoadPanelFile, and checks the windows, gauges
// and warnings that come back. Input ends in one of two ways: odd lines still give a panel, with
// warnings read through PanelWarningMessages, while input beyond the bounds or unreadable throws
// PanelFileError. Tests of the second kind put ADD_FAILURE right after the call, so that a file
// wrongly accepted does not pass unseen. Line numbers in the expectations count from 1 in the text
// given, so a line added to a text, this one included, moves those after it.
constexpr const char* kGoodFile =
    "// Kestrovan test panel\r\n"
    "[Window Titles]\r\n"
    "Window00=Main Panel\r\n"
    "window01 = Radio Stack\r\n"
    "\r\n"
    "[Window00]\r\n"
    "file=panel_background.bmp\r\n"
    "size_mm=1024,768   // design units are pixels\r\n"
    "position=7\r\n"
    "visible=1\r\n"
    "ident=MAIN_PANEL\r\n"
    "BACKGROUND_COLOR=38, 42, 46\r\n"
    "gauge00=Kestrovan_Instr!Airspeed, 20, 40, 200\r\n"
    "gauge01=Kestrovan_Instr!Engine_LP_RPM, 700, 40, 150, 160, 2\r\n"
    "gauge02=Kestrovan_Instr!Radios_Toggle, 5, -3, 19, tRADIO_STACK_PANEL, c5 / t7 # x\r\n"
    "Gauge10=Kestrovan_Instr!Registration,0,0,150,,  fF-ABCD  \r\n"
    "; a comment in the other style\r\n"
    "\r\n"
    "[Window01]\r\n"
    "size_mm=400,300\r\n"
    "visible=0\r\n"
    "ident=10000\r\n"
    "window_size_ratio=1.0\r\n"
    "gauge00=Kestrovan_Instr!Radio_COM1, 0, 0, 200\r\n"
    "\r\n"
    "[Vcockpit01]\r\n"
    "gauge00=Some_Other_Library!Thing, 0, 0, 10\r\n";

TEST(PanelFileTest, GoodFileGivesWindowsGaugesAndTheirParameters) {
  const PanelFile panel = ParsePanelFile(kGoodFile, "good.cfg");
  // ASSERT rather than EXPECT: the references taken below would point at nothing if a window were
  // missing.
  ASSERT_EQ(panel.windows.size(), 2u);

  const host::PanelWindow& main = panel.windows[0];
  EXPECT_EQ(main.number, 0);
  EXPECT_EQ(main.title, "Main Panel");
  EXPECT_EQ(main.width, 1024);
  EXPECT_EQ(main.height, 768);
  EXPECT_EQ(main.position, 7);
  EXPECT_TRUE(main.visible);
  // The name MAIN_PANEL became its number. The ident is optional, so 0 here is a value that was
  // read and differs from a window without an ident.
  EXPECT_EQ(main.ident, 0);
  // Red is the high byte: 38, 42, 46 are 0x26, 0x2A, 0x2E.
  EXPECT_EQ(main.background_rgb, 0x262A2Eu);
  ASSERT_TRUE(main.file);
  EXPECT_EQ(main.file->value, "panel_background.bmp");
  // The line is kept with the value so that a later message about the bitmap can point to it.
  EXPECT_EQ(main.file->line, 7);
  EXPECT_TRUE(main.other_keys.empty());

  ASSERT_EQ(main.gauges.size(), 4u);
  // One row per gauge line of [Window00], in the order of the file. The number comes from the key,
  // not from the position: Gauge10 is the fourth line and has number 10.
  struct Expected {
    int line, number;
    const char* gauge;
    int x, y, width;
    std::optional<int> height;
    const char* parameters;
  } expected[] = {
      {13, 0, "Airspeed", 20, 40, 200, std::nullopt, ""},
      {14, 1, "Engine_LP_RPM", 700, 40, 150, 160, "2"},
      // Not a number in the fifth field: no height, and the rest of the line
      // with its commas and comment characters is the parameter string.
      {15, 2, "Radios_Toggle", 5, -3, 19, std::nullopt, "tRADIO_STACK_PANEL, c5 / t7 # x"},
      // An empty fifth field leaves the height out.
      {16, 10, "Registration", 0, 0, 150, std::nullopt, "fF-ABCD"},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].gauge);
    const host::PanelGauge& g = main.gauges[i];
    EXPECT_EQ(g.line, expected[i].line);
    EXPECT_EQ(g.number, expected[i].number);
    EXPECT_EQ(g.library, "Kestrovan_Instr");
    EXPECT_EQ(g.gauge, expected[i].gauge);
    EXPECT_EQ(g.x, expected[i].x);
    EXPECT_EQ(g.y, expected[i].y);
    EXPECT_EQ(g.width, expected[i].width);
    EXPECT_EQ(g.height, expected[i].height);
    // Spaces around the parameter string are cut, so "  fF-ABCD  " gives "fF-ABCD", while those
    // inside it stay. In gauge01 the fifth field, 160, is a number and so the height, which leaves
    // "2" as the parameters.
    EXPECT_EQ(g.parameters, expected[i].parameters);
  }

  const host::PanelWindow& radios = panel.windows[1];
  EXPECT_EQ(radios.title, "Radio Stack");
  EXPECT_FALSE(radios.visible);
  EXPECT_EQ(radios.ident, 10000);
  // No colour is given in this window, and the default is black.
  EXPECT_EQ(radios.background_rgb, 0u);
  // Addresses are compared: the lookups return the element of panel.windows itself, not a copy, so
  // the pointer is good only as long as the panel and its list stay as they are.
  EXPECT_EQ(panel.WindowByIdent(10000), &radios);
  EXPECT_EQ(panel.Window(1), &radios);
  EXPECT_EQ(panel.Window(2), nullptr);

  // [Window Titles] and [Vcockpit01] are known sections, the second in spite of its small c, so
  // neither is listed among the others.
  EXPECT_TRUE(panel.other_sections.empty());
  ASSERT_EQ(panel.vcockpits.size(), 1u);
  EXPECT_EQ(panel.vcockpits[0].number, 1);
  EXPECT_EQ(panel.vcockpits[0].gauges.at(0).library, "Some_Other_Library");
  // None of the forms above is odd enough for a warning: keys in either case, spaces around the
  // equals sign, both comment styles, a negative position, another maker's library.
  EXPECT_TRUE(panel.warnings.empty());
}

TEST(PanelFileTest, WindowWithoutSizeOrTitleIsAccepted) {
  const PanelFile panel = ParsePanelFile("[Window03]\ngauge00=L!G,1,2,3\n", "x.cfg");
  ASSERT_EQ(panel.windows.size(), 1u);
  // The number is read from the section's name; the window is still the first in the list.
  EXPECT_EQ(panel.windows[0].number, 3);
  EXPECT_FALSE(panel.windows[0].width);
  // A window that does not say otherwise is shown, whereas size and ident stay empty instead of
  // taking a made-up value.
  EXPECT_TRUE(panel.windows[0].visible);
  EXPECT_FALSE(panel.windows[0].ident);
  // An empty text is a panel without windows, not an error.
  EXPECT_EQ(ParsePanelFile("", "empty.cfg").windows.size(), 0u);
}

TEST(PanelFileTest, IdentNamesAreThePanelSystemsOwn) {
  struct Case {
    const char* name;
    int32_t ident;
  } cases[] = {{"MAIN_PANEL", 0},        {"THROTTLE_PANEL", 10}, {"RADIO_STACK_PANEL", 50},
               {"COMPASS_PANEL", 75},    {"GPS_PANEL", 225},     {"OVERHEAD_PANEL", 250},
               {"radio_stack_panel", 50}};
  // Case does not matter, as the last row shows. An unknown name gives an empty result, so it
  // cannot be taken for ident 0, the main panel.
  for (const Case& c : cases) EXPECT_EQ(host::PanelIdentOfName(c.name), c.ident) << c.name;
  EXPECT_FALSE(host::PanelIdentOfName("RADIO_PANEL"));
}

// Odd lines are warnings (tests/host/panel/real_panel_test.cpp); a file stops
// only where its bytes are not a panel file's.
TEST(PanelFileTest, OnlyLinesBeyondTheBoundsStopAFile) {
  using namespace std::string_view_literals;
  struct Case {
    // A std::string, since a plain C string would end at the NUL. The sv suffix keeps the full
    // length, and the escape takes three octal digits at most, so the bytes are 2, NUL, 3. In the
    // second case the x's alone are 16384 bytes; the nine of "some_key=" take the line over the
    // bound.
    std::string text;
    const char* message;
  } cases[] = {
      // A NUL would cut the text the module sees.
      {std::string("[Window00]\ngauge00=Kestrovan_Instr!G, 0, 0, 10, 2\0003\n"sv),
       "bad.cfg:2: the line contains a NUL byte"},
      {"[Window00]\nsome_key=" + std::string(16 * 1024, 'x') + "\n",
       "bad.cfg:2: the line is longer than 16384 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ParsePanelFile(c.text, "bad.cfg");
      ADD_FAILURE() << "accepted";
    } catch (const PanelFileError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(PanelFileTest, RepeatedKeysAndSectionsAreWarningsAndTheFirstWins) {
  // The simulator's profile reader takes the first of a key in a section and
  // the first section of a name; a repeat is not even read.
  struct Case {
    const char* name;
    const char* text;
    // Compared as a whole list, so an empty one demands that there be no warning at all.
    std::vector<std::string> warnings;
    // Looks at what the panel kept. An ASSERT that fails in here leaves only this function, and
    // the loop goes on with the next case.
    std::function<void(const PanelFile&)> check;
  } cases[] = {
      {"section twice, case aside",
       "[Window00]\nsize_mm=10,10\n[window00]\nsize_mm=20,20\ngauge00=L!G, 0, 0\n",
       {"x.cfg:3: section [window00] appears twice (first at line 1); the first is used, this one "
        "is skipped"},
       [](const PanelFile& panel) {
         ASSERT_EQ(panel.windows.size(), 1u);
         EXPECT_EQ(panel.windows[0].width, 10);
         // The two sections are not merged: a gauge that stands only in the repeat is dropped with
         // it.
         EXPECT_TRUE(panel.windows[0].gauges.empty());
       }},
      {"one window number written twice",
       "[Window00]\nsize_mm=10,10\n[Window0]\nsize_mm=oops\n",
       {"x.cfg:3: [Window0] is [Window00] again (first at line 1); the first is used, this one is "
        "skipped"},
       [](const PanelFile& panel) {
         // Sections are matched by number as well as by name, so [Window0] is [Window00]. Its
         // size, "oops", brings no warning of its own because the skipped section is not read.
         ASSERT_EQ(panel.windows.size(), 1u);
         EXPECT_EQ(panel.windows[0].width, 10);
       }},
      {"key twice, case aside",
       "[Window00]\nsize_mm=1,1\nSIZE_MM=2,2\n",
       {"x.cfg:3: SIZE_MM appears twice in [Window00] (first at line 2); the first is used"},
       [](const PanelFile& panel) { EXPECT_EQ(panel.windows.at(0).width, 1); }},
      {"a repeat that would not read is not read",
       "[Window00]\nvisible=0\nvisible=yes\n",
       {"x.cfg:3: visible appears twice in [Window00] (first at line 2); the first is used"},
       [](const PanelFile& panel) { EXPECT_FALSE(panel.windows.at(0).visible); }},
      {"bitmap twice",
       "[Window00]\nfile=a.bmp\nFile=b.bmp\n",
       {"x.cfg:3: File appears twice in [Window00] (first at line 2); the first is used"},
       [](const PanelFile& panel) { EXPECT_EQ(panel.windows.at(0).file->value, "a.bmp"); }},
      {"gauge line twice",
       "[Window00]\ngauge00=Kestrovan_Instr!Airspeed, 1, 2, 3\n"
       "GAUGE00=Kestrovan_Instr!Altimeter, 1O, 2\n",
       {"x.cfg:3: GAUGE00 appears twice in [Window00] (first at line 2); the first is used"},
       [](const PanelFile& panel) {
         // The repeat has the letter O in "1O", which would draw a warning if the line were read;
         // the single warning expected shows that it is not.
         ASSERT_EQ(panel.windows.at(0).gauges.size(), 1u);
         EXPECT_EQ(panel.windows[0].gauges[0].gauge, "Airspeed");
       }},
      {"title twice",
       "[Window Titles]\nWindow00=Main\nWindow00=Again\n[Window00]\n",
       {"x.cfg:3: Window00 appears twice in [Window Titles] (first at line 2); the first is used"},
       [](const PanelFile& panel) { EXPECT_EQ(panel.windows.at(0).title, "Main"); }},
      {"[Color] twice",
       "[Color]\nNight=10,20,30\n[color]\nNight=300,0,0\n",
       {"x.cfg:3: section [color] appears twice (first at line 1); the first is used, this one is "
        "skipped"},
       [](const PanelFile& panel) { EXPECT_EQ(panel.colours.night, 0x0A141Eu); }},
      // The bench keeps one shown state per ident: such windows go together.
      {"two windows with one ident",
       "[Window00]\nident=50\n[Window01]\nident=RADIO_STACK_PANEL\n",
       {"x.cfg:3: ident 50 is already used by [Window00] (line 1); both windows show and hide "
        "together"},
       [](const PanelFile& panel) {
         // Unlike a repeated section, a shared ident drops nothing: both windows stay, the name
         // and the number 50 count as the same ident, and the lookup returns the first window.
         ASSERT_EQ(panel.windows.size(), 2u);
         EXPECT_EQ(panel.windows[1].ident, 50);
         EXPECT_EQ(panel.WindowByIdent(50), &panel.windows[0]);
       }},
      {"each window has keys of its own",
       "[Window00]\nsize_mm=1,1\n[Window01]\nsize_mm=2,2\n",
       {},
       [](const PanelFile& panel) { EXPECT_EQ(panel.windows.at(1).width, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const PanelFile panel = ParsePanelFile(c.text, "x.cfg");
      EXPECT_EQ(host::PanelWarningMessages(panel), c.warnings);
      c.check(panel);
    } catch (const PanelFileError& error) {
      // Caught inside the loop, so that one refused text is reported under its name and the
      // remaining cases still run.
      ADD_FAILURE() << error.what();
    }
  }
}

TEST(PanelFileTest, UnreadableFileIsAnErrorNamingIt) {
  try {
    host::LoadPanelFile("/nonexistent/panel.cfg");
    ADD_FAILURE() << "accepted";
  } catch (const PanelFileError& error) {
    // The reason after "cannot read" is the system's own text for a missing file, the path in
    // front is the one that was passed in.
    EXPECT_STREQ(error.what(), "/nonexistent/panel.cfg: cannot read: No such file or directory");
  }
}

TEST(PanelFileTest, FoldersDevicesAndOversizedFilesAreRefusedWithTheReason) {
  // Both paths can be opened and still give no panel: a folder fails when it is read, and the
  // device would go on without end if the reader waited for the end of the file. The bound is 4 x
  // 1024 x 1024 bytes.
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {KESTROVAN_SOURCE_DIR "/panels", KESTROVAN_SOURCE_DIR "/panels: cannot read: Is a directory"},
      // A device that never ends is read only up to the bound.
      {"/dev/zero", "/dev/zero: cannot read: larger than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      host::LoadPanelFile(c.path);
      ADD_FAILURE() << "accepted";
    } catch (const PanelFileError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
  // Gauges are counted over all windows: the limit holds, one more is refused at its line.
  auto panel_of = [](size_t gauges) {
    std::string text = "[Window00]\n";
    for (size_t i = 0; i < gauges; ++i) {
      if (i == gauges / 2) text += "[VCockpit01]\n";
      text += "gauge" + std::to_string(i) + "=L!A, 0, 0, 10\n";
    }
    return text;
  };
  EXPECT_NO_THROW(ParsePanelFile(panel_of(host::kMaxPanelGauges), "full.cfg"));
  try {
    ParsePanelFile(panel_of(host::kMaxPanelGauges + 1), "over.cfg");
    ADD_FAILURE() << "accepted";
  } catch (const PanelFileError& error) {
    EXPECT_EQ(error.what(), "over.cfg:" + std::to_string(host::kMaxPanelGauges + 3) + ": gauge" +
                                std::to_string(host::kMaxPanelGauges) + ": a panel holds at most " +
                                std::to_string(host::kMaxPanelGauges) + " gauges");
  }
}

// gauge1 and gauge01 are different keys with one number, so the rule that the first of a repeated
// key wins does not apply and both gauges are kept.
TEST(PanelFileTest, GaugeLinesSharingANumberAreEachKeptWithAWarning) {
  const PanelFile panel = ParsePanelFile(
      "[Window00]\ngauge1=L!A, 0, 0, 10\ngauge01=L!B, 20, 0, 10\ngauge2=L!C, 40, 0, 10\n",
      "twice.cfg");
  const auto& gauges = panel.windows.at(0).gauges;
  ASSERT_EQ(gauges.size(), 3u);
  EXPECT_EQ(gauges[0].gauge, "A");
  // Only the later of the two is marked as sharing; the first keeps the number as if it were
  // alone.
  EXPECT_FALSE(gauges[0].number_shared);
  EXPECT_EQ(gauges[1].gauge, "B");
  EXPECT_EQ(gauges[1].number, 1);
  EXPECT_TRUE(gauges[1].number_shared);
  EXPECT_FALSE(gauges[2].number_shared);
  EXPECT_EQ(
      host::PanelWarningMessages(panel),
      std::vector<std::string>{"twice.cfg:3: gauge01 has the number of the gauge line at line 2; "
                               "each is placed on its own"});
}

TEST(PanelFileTest, ShippedCockpitParses) {
  const PanelFile panel = host::LoadPanelFile(KESTROVAN_SOURCE_DIR "/panels/cockpit.cfg");
  // Window gives a null pointer for a number the file lacks, so the test has to stop here before
  // the lines below follow it.
  ASSERT_NE(panel.Window(0), nullptr);
  EXPECT_EQ(panel.Window(0)->ident, 0);
  EXPECT_GT(panel.Window(0)->gauges.size(), 20u);
  // The windows the toggles open are there.
  for (int32_t ident : {10, 50, 250}) EXPECT_NE(panel.WindowByIdent(ident), nullptr) << ident;
}

}  // namespace

// Panel files as real aircraft carry them: one small file per form the
// simulator accepts, and what the parser makes of it.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "host/panel_file.h"

namespace {

using host::PanelFile;
using host::PanelWindow;
using host::ParsePanelFile;

// One row of the table in EachFormReadsAsTheSimulatorReadsIt. The loop there parses text under the
// file name x.cfg, compares the whole list of warnings, then hands the parsed panel to check. An
// empty warnings list is itself a demand: the form must read without a word.
struct FormCase {
  const char* name;
  // A view with its own length, because the UTF-16 row holds NUL bytes. That literal carries the
  // sv suffix so its length counts them; the plain literals end at their first NUL.
  std::string_view text;
  // Compared in full, so one warning too many fails the row just as a missing one does.
  std::vector<std::string> warnings;  // in file order
  std::function<void(const PanelFile&)> check;
};

// Gives the panel's single window. EXPECT_EQ only records a failure and goes on, so with two
// windows the first is still returned, and with none at() throws std::out_of_range instead of
// reading past the end. The reference points into panel and lasts no longer than it.
const PanelWindow& Only(const PanelFile& panel) {
  EXPECT_EQ(panel.windows.size(), 1u);
  return panel.windows.at(0);
}

// The index is a place in the window's list of gauges, not the number written after "gauge" in the
// file. When a line was skipped, at() throws rather than giving a wrong gauge.
const host::PanelGauge& Gauge(const PanelFile& panel, size_t index) {
  return Only(panel).gauges.at(index);
}

// Each form a maker's file may hold reads, or is one warning naming its
// line and what was ignored; none stops the file.
TEST(RealPanelFormsTest, EachFormReadsAsTheSimulatorReadsIt) {
  using namespace std::string_view_literals;
  // Warnings count lines from 1 and the section header is a line too, so a key right under a
  // leading [Window00] is reported as x.cfg:2.
  const FormCase cases[] = {
      {"size_mm and pixel_size of one number are the width",
       "[Window00]\nsize_mm=1280\npixel_size=640\n",
       {},
       [](const PanelFile& p) {
         EXPECT_EQ(Only(p).width, 1280);
         // The lone number is not copied to the height. It stays without a value, and the same
         // holds for pixel_height below.
         EXPECT_FALSE(Only(p).height);
         EXPECT_EQ(Only(p).pixel_width, 640);
         EXPECT_FALSE(Only(p).pixel_height);
       }},
      {"size_mm and pixel_size of two numbers",
       "[Window00]\nsize_mm=1024, 768\npixel_size=512,384\n",
       {},
       [](const PanelFile& p) {
         EXPECT_EQ(Only(p).height, 768);
         EXPECT_EQ(Only(p).pixel_height, 384);
       }},
      {"window_size of one number is the width, window_pos of one is x",
       "[Window00]\nwindow_size=0.45\nwindow_pos=0.3\n",
       {},
       [](const PanelFile& p) {
         // The lines below dereference both values, so the check must stop here if one is missing.
         // An ASSERT inside the lambda returns from the lambda only, and the loop still goes on to
         // the next row.
         ASSERT_TRUE(Only(p).window_size && Only(p).window_pos);
         EXPECT_DOUBLE_EQ(Only(p).window_size->x, 0.45);
         EXPECT_DOUBLE_EQ(Only(p).window_size->y, 0);  // the height keeps the proportions
         EXPECT_DOUBLE_EQ(Only(p).window_pos->x, 0.3);
         EXPECT_DOUBLE_EQ(Only(p).window_pos->y, 0);
       }},
      {"screen place, size, ratio and zorder",
       "[Window00]\nwindow_size= 0.500, 0.25\nwindow_pos= 0.1, -0.05\nzorder=3\n"
       "window_size_ratio=1.500\n",
       {},
       [](const PanelFile& p) {
         const PanelWindow& w = Only(p);
         EXPECT_DOUBLE_EQ(w.window_size->y, 0.25);
         // A negative place is kept as written, while a size must be above 0: window_size=0,1 is
         // refused in the next test.
         EXPECT_DOUBLE_EQ(w.window_pos->y, -0.05);
         EXPECT_EQ(w.zorder, 3);
         EXPECT_DOUBLE_EQ(w.window_size_ratio, 1.5);
       }},
      {"an ident the bench does not know is the window's name",
       "[Window00]\nident=MINIPANEL\n",
       {"x.cfg:2: ident: 'MINIPANEL' is no panel name the bench knows; kept as the window's "
        "name, shown as its visible= says"},
       [](const PanelFile& p) {
         // An unknown name leaves the numeric ident unset, and the spelling is kept in ident_name.
         EXPECT_FALSE(Only(p).ident);
         EXPECT_EQ(Only(p).ident_name, "MINIPANEL");
         // The lookup ignores case, since the file says MINIPANEL. It gives a pointer to the
         // panel's own window, which is why addresses are compared.
         EXPECT_EQ(p.WindowByIdentName("minipanel"), &Only(p));
       }},
      {"idents of any number, one 32-bit word",
       "[Window00]\nident=7777777\n[Window01]\nident=-3\n[Window02]\nident=4294967295\n"
       "[Window03]\nident=12abc\n[Window04]\nident=RADIO_STACK_PANEL\n",
       {"x.cfg:8: ident: '12abc' read as 12, 'abc' ignored"},
       [](const PanelFile& p) {
         EXPECT_EQ(p.Window(0)->ident, 7777777);
         EXPECT_EQ(p.Window(1)->ident, -3);
         // 4294967295 is 0xFFFFFFFF, and those 32 bits read as a signed number are -1. A window
         // written with either form therefore has the same ident.
         EXPECT_EQ(p.Window(2)->ident, -1);  // the toggles send the same word
         EXPECT_EQ(p.Window(3)->ident, 12);
         // A known name is turned into its number, here 50, and the window can still be found by
         // that name, as the next line checks.
         EXPECT_EQ(p.Window(4)->ident, 50);
         EXPECT_EQ(p.WindowByIdentName("RADIO_STACK_PANEL"), p.Window(4));
         EXPECT_EQ(p.WindowByIdent(7777777), p.Window(0));
       }},
      {"gauge lines with empty fields",
       "[Window00]\ngauge00=Lib!Gauge, 410,120,200,,L\n"
       "gauge01=Kestrovan_Instr!Airspeed,,,100\n",
       {},
       [](const PanelFile& p) {
         // The fields after the gauge's name are x, y, width, height and parameters. In
         // 410,120,200,,L the fourth is empty, so the height is unset, and L still lands in the
         // parameters because an empty field keeps its place.
         EXPECT_EQ(Gauge(p, 0).width, 200);
         EXPECT_FALSE(Gauge(p, 0).height);
         EXPECT_EQ(Gauge(p, 0).parameters, "L");
         // An x or y left empty between commas is 0 without a warning. A line that ends before its
         // y also gets 0 but is warned about, as the next test shows.
         EXPECT_EQ(Gauge(p, 1).x, 0);
         EXPECT_EQ(Gauge(p, 1).y, 0);
         EXPECT_EQ(Gauge(p, 1).width, 100);
       }},
      {"negative positions and blanks around numbers",
       "[Window00]\ngauge00=Lib!Gauge, -20,  -5 ,96  \ngauge01=Lib!Gauge, 12,  80 ,96\n",
       {},
       [](const PanelFile& p) {
         // The sign belongs to the number, and blanks before a number, after it or at the end of
         // the line are dropped in silence.
         EXPECT_EQ(Gauge(p, 0).x, -20);
         EXPECT_EQ(Gauge(p, 0).y, -5);
         EXPECT_EQ(Gauge(p, 1).y, 80);
         EXPECT_EQ(Gauge(p, 1).width, 96);
       }},
      {"junk after a number is ignored, for our gauges as for others'",
       "[Window00]\ngauge00=Kestrovan_Instr!Airspeed, 1O, 2, 30 // big\n"
       "gauge01=OtherMaker!Knob, 7, 8, 9.5\n",
       {"x.cfg:2: gauge00 x: '1O' read as 1, 'O' ignored",
        "x.cfg:2: gauge00 width: '30 // big' read as 30, '// big' ignored",
        "x.cfg:3: gauge01 width: '9.5' read as 9, '.5' ignored"},
       [](const PanelFile& p) {
         // The text is the digit 1 followed by the letter O, not ten. Reading stops at the letter,
         // which gives 1 and a warning.
         EXPECT_EQ(Gauge(p, 0).x, 1);
         // On a gauge line "//" does not start a comment: it is reported as junk after the 30.
         // After size_mm the same marks are cut off without a warning, as the row with CRLF shows.
         EXPECT_EQ(Gauge(p, 0).width, 30);
         // The fraction is dropped, not rounded: 9.5 gives 9.
         EXPECT_EQ(Gauge(p, 1).width, 9);
       }},
      {"library names with folders and with dots",
       "[Window00]\ngauge00=Maker\\Addon\\Gauges\\Lib!Gauge, 1, 2\n"
       "gauge01=Vendor.v2.Lib!Gauge, 1, 2\n"
       "gauge02=../../Another Aircraft/panel/DLLs/FMGS!FMGS1,  66,44,299,291, 2\n"
       "gauge03=..\\gauges\\Kestrovan_Instr!Airspeed, 1, 2, 100\n",
       {},
       [](const PanelFile& p) {
         // The library is what follows the last slash or backslash, and library_path keeps the
         // folders as they were written.
         EXPECT_EQ(Gauge(p, 0).library, "Lib");
         EXPECT_EQ(Gauge(p, 0).library_path, "Maker\\Addon\\Gauges\\Lib");
         // Dots are part of the name. Nothing is cut off as if it were a file extension.
         EXPECT_EQ(Gauge(p, 1).library, "Vendor.v2.Lib");
         EXPECT_EQ(Gauge(p, 2).library, "FMGS");
         EXPECT_EQ(Gauge(p, 2).height, 291);
         // In 66,44,299,291, 2 the first four numbers are x, y, width and height, so the 2 is the
         // parameter string. It stays text and loses its leading blank.
         EXPECT_EQ(Gauge(p, 2).parameters, "2");
         // The folders in front do not matter here: ..\gauges\Kestrovan_Instr counts as our
         // library just as the bare name does.
         EXPECT_TRUE(Gauge(p, 3).Ours());
       }},
      {"a gauge file of its own, without '!'",
       "[Window00]\ngauge00=Clock, 5, 6\n",
       {},
       [](const PanelFile& p) {
         // With no '!' the whole name is taken as the library, and the line is kept rather than
         // skipped.
         EXPECT_EQ(Gauge(p, 0).library, "Clock");
         EXPECT_FALSE(Gauge(p, 0).Ours());
       }},
      {"keys and sections in any case",
       "[WINDOW00]\nSIZE_MM=300,200\nVISIBLE=0\nBACKGROUND_COLOR=1,2,3\nGauge00=L!G, 1, 2\n"
       "[Vcockpit01]\nSize_Mm=512,512\n",
       {},
       [](const PanelFile& p) {
         EXPECT_EQ(Only(p).width, 300);
         EXPECT_FALSE(Only(p).visible);
         // Red is the highest of the three bytes and blue the lowest, so 1,2,3 becomes 0x010203.
         EXPECT_EQ(Only(p).background_rgb, 0x010203u);
         EXPECT_EQ(Only(p).gauges.size(), 1u);
         // Cockpit textures are held apart from the windows, which is why Only still finds exactly
         // one above. The lookup gives a pointer, and it must be known not to be null before the
         // next line follows it.
         ASSERT_NE(p.VCockpit(1), nullptr);
         EXPECT_EQ(p.VCockpit(1)->width, 512);
       }},
      {"keys the bench does not use",
       "[Window00]\nsizeable=1\nnomenu=1\nchild_3d=1\ntexture=$x\nrender_3d_window=0\n",
       {"x.cfg:2: sizeable is not used", "x.cfg:3: nomenu is not used",
        "x.cfg:4: child_3d is not used", "x.cfg:5: texture is not used",
        "x.cfg:6: render_3d_window is not used"},
       [](const PanelFile& p) { EXPECT_EQ(Only(p).other_keys.size(), 5u); }},
      {"sections the bench does not use, and titles of no window",
       "[Window Titles]\nWindow00=Main\nWindow05=Gone\n[VIEWS]\nVIEW_FORWARD_DIR=0,0,0\n"
       "[Default View]\nX=0\n[VPainting01]\nsize_mm=1\n[Color.1]\nDay=1,1,1\n[Window00]\n",
       {"x.cfg:3: Window05 is listed in [Window Titles] but there is no [Window05] section; not "
        "used",
        "x.cfg:4: section [VIEWS] is not used", "x.cfg:6: section [Default View] is not used",
        "x.cfg:8: section [VPainting01] is not used", "x.cfg:10: section [Color.1] is not used"},
       [](const PanelFile& p) {
         // The title is given before its window's section and still reaches it. That [Window05] is
         // missing can be known only at the end of the text, yet its warning comes first, because
         // warnings stand in the order of their lines.
         EXPECT_EQ(Only(p).title, "Main");
         // [Color.1] is not taken for [Color]: its Day=1,1,1 must not set the day colour.
         EXPECT_FALSE(p.colours.day);
       }},
      {"CRLF, a byte-order mark, Latin-1, both comments, blank lines with blanks",
       "\xEF\xBB\xBF// \xE9t\xE9 panel\r\n; Cessna \xB0\r\n   \t\r\n[Window Titles]\r\n"
       "Window00=Tableau de bord \xE9\r\n[Window00]\r\nsize_mm=10,20 // pixels\r\n  \r\n",
       {},
       [](const PanelFile& p) {
         // The Latin-1 byte E9 becomes the two bytes C3 A9. The UTF-8 mark at the start of this
         // text does not make the parser take the rest as UTF-8.
         EXPECT_EQ(Only(p).title, "Tableau de bord \xC3\xA9");  // as UTF-8
         EXPECT_EQ(Only(p).height, 20);
       }},
      {"a file saved as UTF-16",
       "\xFF\xFE[\0W\0i\0n\0d\0o\0w\0\x30\0\x30\0]\0\r\0\n\0s\0i\0z\0e\0_\0m\0m\0=\0\x39\0\r\0\n\0"sv,
       {},
       [](const PanelFile& p) { EXPECT_EQ(Only(p).width, 9); }},
      {"textures of the 3D cockpit",
       "[VCockpit02]\nsize_mm=512\npixel_size=1024,1024\ntexture=$Panel_\xB0\nfile=vc.bmp\n"
       "background_color=0,0,0\nvisible=0\ngauge00=Kestrovan_Instr!Airspeed, 0, 0, 256\n"
       "[VCockpit01]\npixel_size=0,0\n",
       {"x.cfg:7: visible is not used (a window's key, not a texture's)",
        "x.cfg:10: pixel_size: '0,0' is no size; the texture is drawn at its size_mm"},
       [](const PanelFile& p) {
         EXPECT_TRUE(p.windows.empty());
         ASSERT_EQ(p.vcockpits.size(), 2u);
         const PanelWindow& vc = *p.VCockpit(2);
         // The text gives [VCockpit02] before [VCockpit01], yet number 2 stands second in the
         // list, so the list is ordered by number and not by place in the file.
         EXPECT_EQ(p.vcockpits[1].number, 2);
         EXPECT_TRUE(vc.vcockpit);
         // The two sizes are kept side by side: 512 from size_mm and 1024 from pixel_size. Neither
         // replaces the other.
         EXPECT_EQ(vc.width, 512);
         EXPECT_EQ(vc.pixel_width, 1024);
         EXPECT_EQ(vc.texture, "$Panel_\xC2\xB0");
         EXPECT_EQ(vc.file->value, "vc.bmp");
         EXPECT_EQ(vc.gauges.at(0).gauge, "Airspeed");
         // The name is made of the number, padded to two digits, and the texture after its
         // conversion to UTF-8.
         EXPECT_EQ(vc.Name(), "VC 02 — $Panel_\xC2\xB0");
         // A pixel_size of 0,0 is refused and leaves no value, so that whoever draws the texture
         // can tell it from a real size and use size_mm.
         EXPECT_FALSE(p.VCockpit(1)->pixel_width);
       }},
      {"background bitmaps by their keys, names with blanks",
       "[Window00]\nfile=panel main.bmp\nFILE_1024=panel 1024.bmp\nfile_night=n.bmp\n"
       "file_1024_night=panel main night.bmp // comment\n",
       {},
       [](const PanelFile& p) {
         const PanelWindow& w = Only(p);
         // The lines below dereference these values, so a missing one must end the check here.
         ASSERT_TRUE(w.file && w.file_1024 && w.file_night && w.file_1024_night);
         EXPECT_EQ(w.file->value, "panel main.bmp");
         // Blanks within the name are kept, while the comment and the blank before it are cut off.
         EXPECT_EQ(w.file_1024_night->value, "panel main night.bmp");
         EXPECT_EQ(w.file_1024_night->line, 5);
       }},
      {"[Color] gives the night tint and the luminous colour, and is kept",
       "[Color]\nDay=255,255,255\nNight=215,208,180\nLuminous=200,200,101\nOther=1\n",
       {"x.cfg:5: Other is not used"},
       [](const PanelFile& p) {
         EXPECT_EQ(p.colours.day, 0xFFFFFFu);
         // 215, 208 and 180 are D7, D0 and B4 in hexadecimal, with red in the highest byte.
         EXPECT_EQ(p.colours.night, 0xD7D0B4u);
         EXPECT_EQ(p.colours.luminous, 0xC8C865u);
         // [Color] also stays in the list of other sections although its colours have been read.
         ASSERT_EQ(p.other_sections.size(), 1u);
       }},
      {"commented gauge lines are skipped",
       "[Window00]\n//gauge04=SomeLib!Disabled, 10,10\n;gauge05=SomeLib!Off, 1, 1\n",
       {},
       [](const PanelFile& p) { EXPECT_TRUE(Only(p).gauges.empty()); }},
  };
  for (const FormCase& c : cases) {
    // Adds the row's name to a failure reported inside the helpers or the lambda, whose own line
    // would not tell which row was being checked.
    SCOPED_TRACE(c.name);
    // A PanelFileError fails this row alone, and the rows after it are still checked.
    try {
      const PanelFile panel = ParsePanelFile(c.text, "x.cfg");
      EXPECT_EQ(host::PanelWarningMessages(panel), c.warnings);
      if (c.check) c.check(panel);
    } catch (const host::PanelFileError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

// What a line asks for and the bench cannot take is skipped with a
// warning; the defaults stand and the rest of the file reads.
TEST(RealPanelFormsTest, ValuesThatDoNotReadAreWarningsAndTheDefaultStands) {
  struct Case {
    const char* text;
    const char* warning;
    std::function<void(const PanelFile&)> check;
  } cases[] = {
      {"size_mm=10,x", "x.cfg:2: size_mm: 'x' is not a number; the height is not used",
       [](const PanelFile& p) { EXPECT_EQ(Only(p).width, 10); }},
      {"size_mm=1,2,3", "x.cfg:2: size_mm: '1,2,3': only width and height are read",
       [](const PanelFile& p) { EXPECT_EQ(Only(p).height, 2); }},
      {"size_mm=0,10", "x.cfg:2: size_mm: '0,10' is no size; the key is ignored",
       [](const PanelFile& p) { EXPECT_FALSE(Only(p).width); }},
      {"size_mm=100000,100000",
       "x.cfg:2: size_mm: 100000 is more than 8192; read as 8192",  // the height says it too
       nullptr},
      {"position=9", "x.cfg:2: position: 9 is more than 8; read as 8",
       [](const PanelFile& p) { EXPECT_EQ(Only(p).position, 8); }},
      {"visible=yes", "x.cfg:2: visible: 'yes' is not a number; the window is shown",
       [](const PanelFile& p) { EXPECT_TRUE(Only(p).visible); }},
      {"background_color=1,2",
       "x.cfg:2: background_color: expected red,green,blue, got '1,2'; ignored", nullptr},
      {"background_color=1,2,256", "x.cfg:2: background_color: 256 is more than 255; read as 255",
       [](const PanelFile& p) { EXPECT_EQ(Only(p).background_rgb, 0x0102FFu); }},
      {"window_size=0,1",
       "x.cfg:2: window_size: '0,1' is not above 0 and at most 100 screens; the key is ignored",
       [](const PanelFile& p) { EXPECT_FALSE(Only(p).window_size); }},
      {"window_pos=nan,0", "x.cfg:2: window_pos: 'nan' is not a number; the key is ignored",
       nullptr},
      {"zorder=top", "x.cfg:2: zorder: 'top' is not a number; 0 is used", nullptr},
      {"file=", "x.cfg:2: file: no bitmap file name; ignored",
       [](const PanelFile& p) { EXPECT_FALSE(Only(p).file); }},
      {"size_mm", "x.cfg:2: not a key=value line, ignored: 'size_mm'", nullptr},
      {"=5", "x.cfg:2: not a key=value line, ignored: '=5'", nullptr},
      {"gauge00=Kestrovan_Instr!Airspeed, 1",
       "x.cfg:2: gauge00: 'Kestrovan_Instr!Airspeed, 1' gives no y; 0 is used",
       [](const PanelFile& p) { EXPECT_EQ(Gauge(p, 0).x, 1); }},
      {"gauge00=Kestrovan_Instr!, 1, 2, 3",
       "x.cfg:2: gauge00: 'Kestrovan_Instr!' names no Library!Gauge; the line is skipped",
       [](const PanelFile& p) { EXPECT_TRUE(Only(p).gauges.empty()); }},
      {"gauge00=lib/!Airspeed, 1, 2",
       "x.cfg:2: gauge00: 'lib/!Airspeed' names no Library!Gauge; the line is skipped", nullptr},
      {"gauge00=Kestrovan_Instr!G, 1, 2.5, 3", "x.cfg:2: gauge00 y: '2.5' read as 2, '.5' ignored",
       nullptr},
      {"gauge00=Kestrovan_Instr!G, 1, 2, 0",
       "x.cfg:2: gauge00: width 0 is no size; the gauge keeps its own size",
       [](const PanelFile& p) { EXPECT_EQ(Gauge(p, 0).width, 0); }},
      {"gauge00=Kestrovan_Instr!G, 1, 2, 3, -5",
       "x.cfg:2: gauge00: height -5 is no size; the gauge keeps its proportions",
       [](const PanelFile& p) { EXPECT_FALSE(Gauge(p, 0).height); }},
      {"gauge00=Kestrovan_Instr!G, 1, 2, 99999999999",
       "x.cfg:2: gauge00 width: 99999999999 is more than 8192; read as 8192",
       [](const PanelFile& p) { EXPECT_EQ(Gauge(p, 0).width, 8192); }},
      {"gauge00=Kestrovan_Instr!Airspeed,2147483000,0,1000",
       "x.cfg:2: gauge00 x: 2147483000 is more than 8192; read as 8192", nullptr},
      {"gauge00=Kestrovan_Instr!G, 0, 0, 10, 8193",
       "x.cfg:2: gauge00: height 8193 is more than 8192; read as 8192", nullptr},
      {"gauge99999999999=L!G, 0, 0, 10",
       "x.cfg:2: gauge99999999999: the gauge number is too large; the line is skipped", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // The header in front makes the line under test the second one. The std::string is needed
      // because two C strings cannot be joined with +.
      const PanelFile panel = ParsePanelFile("[Window00]\n" + std::string(c.text) + "\n", "x.cfg");
      const std::vector<std::string> warnings = host::PanelWarningMessages(panel);
      // Guards warnings[0] below. This ASSERT stands in the test's own body, so it ends the whole
      // test and not just the row.
      ASSERT_FALSE(warnings.empty());
      // Only the first warning is compared, because one line may give several: 100000,100000 is
      // cut to 8192 twice, once for the width and once for the height.
      EXPECT_EQ(warnings[0], c.warning);
      if (c.check) c.check(panel);
    } catch (const host::PanelFileError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

TEST(RealPanelFormsTest, SectionLinesThatDoNotReadAreWarnings) {
  struct Case {
    const char* text;
    std::vector<std::string> warnings;
    // Tells whether the section survived its faulty header. A missing ']' still opens the window,
    // whereas a number too large leaves none.
    size_t windows;
  } cases[] = {
      {"size_mm=10,10\n[Window00]\n", {"x.cfg:1: 'size_mm' comes before any section, ignored"}, 1},
      {"[Window00\nsize_mm=1\n",
       {"x.cfg:1: section header is missing its closing ']'; read as '[Window00]'"},
       1},
      {"[Window00] x\n", {"x.cfg:1: text after the section header ignored: 'x'"}, 1},
      {"[Window00] // main\n", {}, 1},
      {"[Window99999999999]\nsize_mm=1\n",
       {"x.cfg:1: the number of [Window99999999999] is too large; the section is skipped"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PanelFile panel = ParsePanelFile(c.text, "x.cfg");
    // As the whole list is compared, size_mm=1 under [Window99999999999] must pass in silence: the
    // keys of a skipped section add no warnings of their own.
    EXPECT_EQ(host::PanelWarningMessages(panel), c.warnings);
    EXPECT_EQ(panel.windows.size(), c.windows);
  }
}

TEST(RealPanelFormsTest, WarningsAreGroupedAndCounted) {
  // sizeable comes four times, nomenu twice and child_3d once, which makes 7 unused keys; with
  // [Views] and [Default View] that is 9 ignored lines. position=12 is above 8 and so is not read
  // as written, and the second size_mm is the repeat.
  const PanelFile panel = ParsePanelFile(
      "[Window00]\nsizeable=1\nnomenu=0\nchild_3d=1\n[Window01]\nsizeable=1\nnomenu=1\n"
      "sizeable=0\n[Window02]\nsizeable=1\nposition=12\nsize_mm=1\nsize_mm=2\n[Views]\n"
      "[Default View]\n",
      "my/panel.cfg");
  EXPECT_EQ(host::SummarisePanelWarnings(panel),
            (std::vector<std::string>{
                "my/panel.cfg: 9 lines ignored: 7 unused keys (sizeable ×4, nomenu ×2, child_3d), "
                "2 unused sections ([Views], [Default View])",
                "my/panel.cfg: 2 warnings: 1 value not read as written (position), 1 repeat "
                "(size_mm)"}));
  // With nothing to report the summary is an empty list, not a line that counts zero.
  EXPECT_TRUE(host::SummarisePanelWarnings(ParsePanelFile("[Window00]\n", "p.cfg")).empty());
}

// The night choice comes before the width: a night bitmap is preferred at night whatever its size,
// and the screen's width then picks between the plain and the 1024 one. A day bitmap may stand in
// at night, but a night bitmap is not used by day.
TEST(RealPanelFormsTest, BackgroundIsChosenAsTheSimulatorChoosesIt) {
  host::PanelWindow all;
  all.file = host::PanelKey{1, "file", "day.bmp"};
  all.file_1024 = host::PanelKey{2, "file_1024", "day1024.bmp"};
  all.file_night = host::PanelKey{3, "file_night", "night.bmp"};
  all.file_1024_night = host::PanelKey{4, "file_1024_night", "night1024.bmp"};
  host::PanelWindow day_only;
  day_only.file = all.file;
  // The only bitmap here is for night and wide screens. At night it is taken even at a width of
  // 800, since there is nothing nearer; by day the answer is none.
  host::PanelWindow wide_night_only;
  wide_night_only.file_1024_night = all.file_1024_night;
  struct Case {
    const host::PanelWindow* window;
    bool night;
    int screen_width;
    const char* chosen;  // null: none
    // Whether the bitmap chosen is itself a night one, not whether night was asked for: day_only
    // at night gives day.bmp and false.
    bool night_bitmap;
  } cases[] = {
      {&all, false, 1920, "day1024.bmp", false},
      {&all, false, 800, "day.bmp", false},
      {&all, true, 1920, "night1024.bmp", true},
      {&all, true, 800, "night.bmp", true},
      {&day_only, true, 1920, "day.bmp", false},
      {&day_only, false, 640, "day.bmp", false},
      {&wide_night_only, true, 800, "night1024.bmp", true},
      {&wide_night_only, false, 1920, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chosen ? c.chosen : "none") + (c.night ? " night " : " day ") +
                 std::to_string(c.screen_width));
    // Starts as the opposite of what is expected, so a call that leaves the flag unwritten fails
    // the row. This covers the row where nothing is chosen too.
    bool night_bitmap = !c.night_bitmap;
    const host::PanelKey* chosen =
        host::ChooseBackground(*c.window, c.night, c.screen_width, &night_bitmap);
    // A null pointer cannot be compared as text, so the word "none" stands for it on both sides.
    EXPECT_EQ(chosen ? chosen->value : std::string("none"), c.chosen ? c.chosen : "none");
    EXPECT_EQ(night_bitmap, c.night_bitmap);
  }
}

TEST(RealPanelFormsTest, OtherLibrariesAreCountedOnceEach) {
  // Our own Airspeed is left out of the count. SomeLib and x/y/SomeLib are one library, because
  // folders do not count, so its gauges in two windows add up to 2, and with OtherMaker's one the
  // total is 3.
  const PanelFile panel = ParsePanelFile(
      "[Window00]\ngauge00=OtherMaker!A, 0, 0\ngauge01=Kestrovan_Instr!Airspeed, 0, 0\n"
      "gauge02=SomeLib!B, 0, 0\n[Window01]\ngauge00=x/y/SomeLib!C, 1, 1, 2, 2\n",
      "p.cfg");
  EXPECT_EQ(host::DescribeOtherLibraries(host::OtherLibraries(panel)),
            "3 gauges of 2 other libraries shown as boxes: OtherMaker (1), SomeLib (2)");
  // One gauge of one library takes the singular throughout: gauge, library, "a box".
  EXPECT_EQ(host::DescribeOtherLibraries({{"Radios", 1}}),
            "1 gauge of 1 other library shown as a box: Radios (1)");
  EXPECT_EQ(host::DescribeOtherLibraries({}), "");
}

}  // namespace

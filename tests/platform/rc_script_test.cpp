// The resource compiler: the script subset, the search folders, and the
// loud failures (a missing file, a resource given twice, what it does not
// support), each naming the script's file and line.
#include "resources/compiler/rc_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/version_info.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own with a source and a build tree, the two places where the
// compiler looks for files.
class RcScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("kestrovan-rc-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by a run that broke off is cleared first.
    fs::remove_all(root_);
    fs::create_directories(root_ / "source" / "waves");
    fs::create_directories(root_ / "build" / "bitmaps");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Does not create folders, and a failed open goes unnoticed here, so a test must first create
  // any folder that SetUp does not.
  void Write(const fs::path& relative, const std::string& text) {
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  // A 1 x 1 8-bit bitmap file.
  void WriteBitmap(const fs::path& relative, uint8_t marker) {
    // The file header is 14 bytes: the two letters and 12 zeros.
    std::string file = "BM" + std::string(12, '\0');
    std::string info(40, '\0');
    // Fields of the 40-byte info header, each by its low byte, as the rest is zero: header size
    // 40, width 1, height 1, one plane, 8 bits a pixel.
    info[0] = 40;
    info[4] = 1;
    info[8] = 1;
    info[12] = 1;
    info[14] = 8;
    // Then come 256 palette entries of 4 bytes and a single row, the marker as its one pixel and
    // three bytes to fill the row to 4. Behind the file header the marker is at 40 + 1024, where a
    // test can tell two bitmaps apart.
    file += info + std::string(1024, '\0') + std::string(1, static_cast<char>(marker)) +
            std::string(3, '\0');
    Write(relative, file);
  }

  // The script is written to the source tree, and the build tree is searched first.
  rc::CompileResult Compile(const std::string& script) {
    Write("source/main.rc", script);
    return rc::CompileScript(root_ / "source/main.rc", {root_ / "build", root_ / "source"});
  }
  // A script that compiles gives an empty message, which contains none of the expected texts, so a
  // failure that does not come is noticed.
  std::string CompileError(const std::string& script) {
    try {
      Compile(script);
    } catch (const rc::CompileError& e) {
      return e.message;
    }
    return "";
  }

  fs::path root_;
};

TEST_F(RcScriptTest, ResourcesWithIdsNamesTypesAndLanguages) {
  Write("source/waves/click.wav", "RIFF-bytes");
  WriteBitmap("build/bitmaps/0050.bmp", 'x');
  Write("build/bitmaps.rc",
        "LANGUAGE 0x0C, 0x01\n50 BITMAP \"bitmaps/0050.bmp\"\n"
        "LANGUAGE 0x09, 0x01\n2000 BITMAP \"bitmaps/0050.bmp\"\n"
        "bmp_sby_attitude_knob BITMAP \"bitmaps/0050.bmp\"\n");
  const auto result = Compile(
      "// comment\n/* a\n   block */\n"
      "10 WAVE \"waves/click.wav\"   // French? not yet: the default is US English\n"
      "LANGUAGE 0x0C, 0x01\n"
      "Click Wave \"waves/click.wav\"\n"
      "#include \"bitmaps.rc\"\n");
  ASSERT_EQ(result.resources.size(), 5u);
  const auto& r = result.resources;
  EXPECT_EQ(r[0].type.ToString(), "WAVE");
  EXPECT_EQ(r[0].name.number, 10);
  // A language is the second number shifted left by 10 bits, plus the first: 0x09 and 0x01 give
  // 1033, US English, and 0x0C and 0x01 give 1036, French.
  EXPECT_EQ(r[0].language, 1033);
  EXPECT_EQ(std::string(r[0].data.begin(), r[0].data.end()), "RIFF-bytes");
  EXPECT_EQ(r[1].name.text, "CLICK") << "names are kept in upper case";
  EXPECT_EQ(r[1].type.text, "WAVE");
  EXPECT_EQ(r[1].language, 1036);
  // The word BITMAP becomes the predefined type number 2, whereas WAVE has no number and stays a
  // text.
  EXPECT_EQ(r[2].type.number, 2);
  EXPECT_EQ(r[2].language, 1036);
  // The 14 bytes of the file header are dropped, which leaves the info header, the palette and the
  // padded row; the first byte is then the header size, 40.
  EXPECT_EQ(r[2].data.size(), 40u + 1024u + 4u) << "a bitmap resource has no file header";
  EXPECT_EQ(r[2].data[0], 40);
  EXPECT_EQ(r[3].language, 1033);
  EXPECT_EQ(r[4].name.text, "BMP_SBY_ATTITUDE_KNOB");
  EXPECT_EQ(r[4].language, 1033) << "the language stays set across the include";
  // Two scripts, and five reads for the five resources, though these use only two different files.
  EXPECT_EQ(result.inputs.size(), 2u + 5u)
      << "every script and every file read (per use) is an input";
}

TEST_F(RcScriptTest, BuildTreeIsSearchedBeforeTheSourceFolder) {
  // Both trees hold a script and a bitmap under the same names, and just the marker byte differs.
  // Taking the source tree's script would give no resource at all.
  WriteBitmap("build/bitmaps/p.bmp", 'b');
  fs::create_directories(root_ / "source/bitmaps");
  WriteBitmap("source/bitmaps/p.bmp", 's');
  Write("source/bitmaps.rc", "// placeholder that the generated one replaces\n");
  Write("build/bitmaps.rc", "60 BITMAP \"bitmaps/p.bmp\"\n");
  const auto result = Compile("#include \"bitmaps.rc\"\n");
  ASSERT_EQ(result.resources.size(), 1u);
  EXPECT_EQ(result.resources[0].data[40 + 1024], 'b') << "the source folder's file was taken";
}

TEST_F(RcScriptTest, VersionInfo) {
  const auto result = Compile(
      "LANGUAGE 0x0C, 0x01\n"
      "1 VERSIONINFO\nFILEVERSION 1,2,3,4\nPRODUCTVERSION 1,0\nFILEFLAGSMASK 0x3FL\nFILEOS 0x40000 "
      "| 0x4\n"
      "FILETYPE 0x1\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"040C04E4\"\n  {\n"
      "   VALUE \"FileDescription\", \"Flight Simulator 2004 Gauge\"\n   VALUE \"Quote\", \"a "
      "\"\"b\"\" \\\\c\"\n"
      "  }\n END\n BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\", 0x040C, 1252\n "
      "END\nEND\n");
  ASSERT_EQ(result.resources.size(), 1u);
  // 16 is the predefined type number of a version resource.
  EXPECT_EQ(result.resources[0].type.number, 16);
  const auto info = platform::ParseVersionInfo(result.resources[0].data);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->file_version, (std::array<uint16_t, 4>{1, 2, 3, 4}));
  // The script gives only 1,0 here; the numbers left out count as 0.
  EXPECT_EQ(info->product_version, (std::array<uint16_t, 4>{1, 0, 0, 0}));
  // The two values joined by | in the script: 0x40000 and 0x4.
  EXPECT_EQ(info->file_os, 0x40004u);
  EXPECT_EQ(info->file_flags_mask, 0x3Fu);
  EXPECT_EQ(info->Text("FileDescription"), "Flight Simulator 2004 Gauge");
  // Inside a quoted text of the script, a doubled quote stands for one quote and a doubled
  // backslash for one backslash.
  EXPECT_EQ(info->Text("Quote"), "a \"b\" \\c");
  // The block's name is two hexadecimal numbers run together: language 040C (1036) and code page
  // 04E4 (1252). The translation below holds the same pair as a number, with the code page in the
  // high half.
  EXPECT_EQ(info->texts[0].table, "040C04E4");
  EXPECT_EQ(info->translations, (std::vector<uint32_t>{1252u << 16 | 0x040C}));
}

TEST_F(RcScriptTest, FailuresNameTheFileAndLine) {
  // This file exists, so a case that names it can only fail for the reason it is there to show.
  Write("source/waves/click.wav", "x");
  // Longer than the 54 bytes of a bitmap's two headers, so that it is not refused merely for being
  // too short.
  Write("source/other.txt", "not a bitmap at all, not at all, not at all, not at all, not at all");
  // Where a line number is expected, blank lines count: the missing file is named in the third
  // line, after two empty ones. The resource given twice is reported at its second place, in
  // language 1033, as no LANGUAGE line comes before it.
  struct Case {
    const char* name;
    std::string script;
    std::string expected;  // part of the message
  } cases[] = {
      {"missing file", "\n\n10 WAVE \"waves/gone.wav\"\n",
       "main.rc:3: file 'waves/gone.wav' not found in: "},
      {"missing include", "#include \"bitmaps.rc\"\n", "main.rc:1: file 'bitmaps.rc' not found"},
      {"twice", "10 WAVE \"waves/click.wav\"\n10 WAVE \"waves/click.wav\"\n",
       "main.rc:2: resource WAVE 10 in language 1033 is given twice"},
      {"not a bitmap", "10 BITMAP \"other.txt\"\n", "is not a bitmap file"},
      {"directive", "#define X 1\n", "main.rc:1: directive '#define' is not supported"},
      {"type", "1 ICON \"x.ico\"\n", "resource type ICON is not supported"},
      {"id too big", "70000 WAVE \"waves/click.wav\"\n", "does not fit in 16 bits"},
      {"no file", "10 WAVE\n", "expected a \"file\" name"},
      {"open text", "10 WAVE \"waves/click.wav\n", "text not closed"},
      {"open comment", "/* forever", "comment not closed"},
      {"bad number", "LANGUAGE 0x0G, 1\n", "'0x0G' is not a number"},
      {"version field", "1 VERSIONINFO\nFILEDATE 1\nBEGIN\nEND\n",
       "unknown VERSIONINFO field 'FILEDATE'"},
  };
  for (const Case& c : cases) {
    const std::string message = CompileError(c.script);
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
  }
}

}  // namespace

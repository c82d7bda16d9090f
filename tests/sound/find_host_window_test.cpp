// Which window class the sound layer looks for, by the host program's name.
#include <cctype>

#include "platform/program_file.h"
#include "platform/top_level_windows.h"
#include "tests/sound/sound_fixture.h"

namespace {

// Sets a program path, asks the sound layer for the host window and checks the class of the window
// it finds. The table pairs paths with classes, and a separate test covers a class for which no
// window exists.
struct ProgramCase {
  const char* path;
  const char* expected_class;
};

class FindHostWindowTest : public SoundTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(FindHostWindowTest, LooksForTheClassTheProgramNameCallsFor) {
  // With this window beside the fixture's FS98MAIN one, both classes can be found, so the result
  // depends on the program name alone.
  const platform::WindowHandle combat = platform::CreateTopLevelWindow("MSCFSMAIN");
  platform::SetProgramFilePath(GetParam().path);
  const platform::WindowHandle found = Sound().find_host_window();
  EXPECT_EQ(platform::TopLevelWindowClass(found), GetParam().expected_class) << GetParam().path;
  platform::DestroyTopLevelWindow(combat);
}

// MSCFSMAIN is expected when the file name, without folder and extension, starts with a capital
// "C" or has "2" as its fourth character; otherwise FS98MAIN.
INSTANTIATE_TEST_SUITE_P(
    Programs, FindHostWindowTest,
    ::testing::Values(ProgramCase{"C:\\Program Files\\Microsoft Games\\FS9\\FS9.exe", "FS98MAIN"},
                      ProgramCase{"C:\\Games\\CFS2\\CFS2.exe", "MSCFSMAIN"},  // "C" first
                      ProgramCase{"D:\\Sim\\CFS3.EXE", "MSCFSMAIN"},
                      ProgramCase{"D:\\Sim\\fs32.exe", "MSCFSMAIN"},  // "2" fourth
                      ProgramCase{"/opt/sim/abc2", "MSCFSMAIN"},
                      ProgramCase{"/opt/sim/abc2.d/fs9.exe", "FS98MAIN"},  // folder does not count
                      ProgramCase{"/opt/sim/abc.2exe", "FS98MAIN"},  // extension does not count
                      ProgramCase{"/opt/sim/cfs2.exe",
                                  "MSCFSMAIN"},  // lower-case "c", but "2" fourth
                      ProgramCase{"/opt/sim/combat.exe", "FS98MAIN"},  // lower-case "c" only
                      ProgramCase{"/usr/bin/kestrovan-panel", "FS98MAIN"},
                      ProgramCase{"FS2", "FS98MAIN"},  // no fourth character
                      ProgramCase{"C", "MSCFSMAIN"}),
    [](const auto& info) {
      // Test names must be unique and made of letters, digits and underscores. The index makes
      // them unique: the last case becomes "P11_C".
      std::string name = "P" + std::to_string(info.index) + "_";
      // std::isalnum needs a value in unsigned char's range, hence the cast.
      for (const char* c = info.param.path; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST_F(SoundTest, WithoutTheWindowTheProgramAsksForThereIsNone) {
  platform::SetProgramFilePath("C:\\CFS2\\CFS2.exe");
  // The fixture's window exists but has the other class, and the lookup must not settle for it.
  EXPECT_EQ(Sound().find_host_window(), 0u);  // only FS98MAIN is registered
  platform::SetProgramFilePath("C:\\FS9\\FS9.exe");
  EXPECT_EQ(Sound().find_host_window(), main_window_);
}

}  // namespace

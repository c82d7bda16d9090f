// A folder of the running test's own for the files it writes:
// TMPDIR/kestrovan-PREFIX-PID-TEST, empty, so that tests of one program, or
// of programs run side by side by ctest -j, never meet in it. The test
// removes it when done.
#pragma once

#include <filesystem>
#include <string>

namespace kestrovan::testing {

std::filesystem::path MakeScratchFolder(const std::string& prefix);

}  // namespace kestrovan::testing

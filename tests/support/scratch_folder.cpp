/*
 * Builds a per-process, per-test folder path and recreates that folder empty.
 */
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace kestrovan::testing {

std::filesystem::path MakeScratchFolder(const std::string& prefix) {
  // Call this only while a test is running: current_test_info() is null otherwise.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("kestrovan-" + prefix + "-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);  // what a killed run left
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace kestrovan::testing

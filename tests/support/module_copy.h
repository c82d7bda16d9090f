// A private copy of a module file in a fresh temporary folder. Loading the
// copy gives a module instance of its own, so module-wide state (radio power,
// selector positions, sound switch) starts as at load for every test.
#pragma once

#include <string>

namespace kestrovan::testing {

class PrivateModuleCopy {
 public:
  explicit PrivateModuleCopy(const std::string& source);  // aborts the test run on failure
  ~PrivateModuleCopy();                                   // removes the folder
  PrivateModuleCopy(const PrivateModuleCopy&) = delete;
  PrivateModuleCopy& operator=(const PrivateModuleCopy&) = delete;

  const std::string& Path() const { return path_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::string path_;
};

// Files built beside the tests.
std::string RealModulePath();   // Kestrovan_Instr.gau
std::string TestModulePath();   // tests/fixtures/test_module/test_module.gau
std::string PanelBinaryPath();  // apps/kestrovan-panel

}  // namespace kestrovan::testing

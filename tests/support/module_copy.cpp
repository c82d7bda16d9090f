/*
 * Keeps a module copy in a temporary folder for the lifetime of an object, and supplies the built
 * files' paths.
 */
#include "tests/support/module_copy.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kestrovan::testing {

PrivateModuleCopy::PrivateModuleCopy(const std::string& source) {
  // mkdtemp overwrites the six X characters in place, so this string afterwards holds the real
  // folder name.
  std::string pattern = (fs::temp_directory_path() / "kestrovan-module-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot create a temporary folder for " + source);
  folder_ = pattern;
  path_ = (fs::path(folder_) / fs::path(source).filename()).string();
  fs::copy_file(source, path_);
}

PrivateModuleCopy::~PrivateModuleCopy() {
  // With an error_code, a failed removal does not throw from the destructor.
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string RealModulePath() { return KESTROVAN_REAL_MODULE; }
std::string TestModulePath() { return KESTROVAN_TEST_MODULE; }
std::string PanelBinaryPath() { return KESTROVAN_PANEL_BINARY; }

}  // namespace kestrovan::testing

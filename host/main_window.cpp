/*
 * Holds the process-wide class name in a function-local static, so it is ready at its first use.
 */
#include "host/main_window.h"

namespace host {
namespace {

std::string& ClassSetting() {
  static std::string class_name = platform::DEFAULT_MAIN_WINDOW_CLASS;
  return class_name;
}

}  // namespace

void SetMainWindowClass(const std::string& class_name) { ClassSetting() = class_name; }

const std::string& MainWindowClass() { return ClassSetting(); }

}  // namespace host

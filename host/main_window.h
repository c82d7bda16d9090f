// The bench's main window, as the module's sound layer looks for it: a
// top-level window of the simulator's class, registered while an engine runs.
#pragma once

#include <string>

#include "platform/top_level_windows.h"

namespace host {

// The class later engines register their main window under (FS98MAIN until set).
void SetMainWindowClass(const std::string& class_name);
const std::string& MainWindowClass();

// Registers the window for as long as it lives.
class MainWindow {
 public:
  MainWindow() : handle_(platform::CreateTopLevelWindow(MainWindowClass())) {}
  ~MainWindow() { platform::DestroyTopLevelWindow(handle_); }
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  platform::WindowHandle Handle() const { return handle_; }

 private:
  platform::WindowHandle handle_;
};

}  // namespace host

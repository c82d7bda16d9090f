// Runs the built kestrovan-panel with arguments, as a user would from a shell.
#pragma once

#include <string>

namespace kestrovan::testing {

struct PanelRun {
  int status;          // exit status, -1 when it did not exit normally
  std::string output;  // standard output, and standard error when asked for
};

enum class PanelStderr { Discard, Merge };

// `arguments` go to the shell as written: quote paths yourself.
PanelRun RunPanel(const std::string& arguments, PanelStderr error_output = PanelStderr::Discard);

}  // namespace kestrovan::testing

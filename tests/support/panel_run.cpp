/*
 * Runs the panel program through the shell and collects its output and exit status.
 */
#include "tests/support/panel_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <memory>

#include "tests/support/module_copy.h"

namespace kestrovan::testing {

PanelRun RunPanel(const std::string& arguments, PanelStderr error_output) {
  const std::string command = "'" + PanelBinaryPath() + "' " + arguments +
                              (error_output == PanelStderr::Merge ? " 2>&1" : " 2>/dev/null");
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {-1, ""};
  std::string output;
  char buffer[4096];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, read);
  // release() stops the smart pointer from closing the pipe a second time; pclose waits for the
  // process and returns the encoded status unpacked below.
  const int status = pclose(pipe.release());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace kestrovan::testing

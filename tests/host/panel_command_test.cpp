// kestrovan-panel's command line: `list` prints the 73 gauges, bad usage
// exits with status 2, a module that cannot be loaded with status 1.
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "tests/support/engine_fixture.h"

namespace {

struct PanelRun {
  int status;
  std::string output;
};

PanelRun RunPanel(const std::string& arguments) {
  const std::string command =
      "'" + kestrovan::testing::PanelBinaryPath() + "' " + arguments + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  char buffer[4096];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, read);
  const int status = pclose(pipe.release());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(PanelCommand, ListPrintsEveryGaugeWithWidthAndBackground) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  const PanelRun run = RunPanel("list --module '" + module.Path() + "'");
  EXPECT_EQ(run.status, 0);
  std::istringstream lines(run.output);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 74u) << run.output;  // a heading and 73 gauges
  EXPECT_NE(rows[1].find("Registration"), std::string::npos);
  EXPECT_NE(rows[1].find("150 mm"), std::string::npos);
  EXPECT_NE(rows[73].find("AP_Tester"), std::string::npos);
}

TEST(PanelCommand, BadUsageExitsWithStatusTwo) {
  for (const char* arguments : {"", "dance", "list --module", "list extra", "script --module="}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(RunPanel(arguments).status, 2);
  }
}

TEST(PanelCommand, AModuleThatCannotBeLoadedExitsWithStatusOne) {
  EXPECT_EQ(RunPanel("list --module /nonexistent/module.gau").status, 1);
}

}  // namespace

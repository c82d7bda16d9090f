// kestrovan-panel's command line: `list` prints the 73 gauges, bad usage
// exits with status 2, a module that cannot be loaded with status 1.

#include <cstdio>
#include <memory>
#include <sstream>

#include "tests/support/engine_fixture.h"
#include "tests/support/panel_run.h"

namespace {

using kestrovan::testing::PanelRun;

PanelRun RunPanel(const std::string& arguments) {
  return kestrovan::testing::RunPanel(arguments, kestrovan::testing::PanelStderr::Discard);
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

// kestrovan-panel play as a user runs it: the demo's own flight holds its
// checks, and a failed check fails the run (videos: video_test.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/module_copy.h"
#include "tests/support/panel_run.h"

namespace {

namespace fs = std::filesystem;
using kestrovan::testing::PanelStderr;
using kestrovan::testing::RunPanel;

// Single quotes keep a path with spaces one argument; the path must hold none itself.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(PlayCommand, TheDemoFlightHoldsItsChecks) {
  const auto run =
      RunPanel("play " + Quoted(fs::path(KESTROVAN_SOURCE_DIR) / "flights/carrier_approach.flight.json"),
               PanelStderr::Merge);
  EXPECT_EQ(run.status, 0) << run.output;
  // Tied to the flight file: a check added or removed there changes this count.
  EXPECT_NE(run.output.find("13 expectations held"), std::string::npos) << run.output;
}

TEST(PlayCommand, AFailedCheckFailsTheRunAndSaysWhy) {
  // The process id keeps runs side by side out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("kestrovan-play-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The unnamed stream closes as the statement ends, so the file is complete before the panel
  // runs. Airspeed is keyed only at 120, so wanting 150 must fail.
  std::ofstream(dir / "bad.flight.json")
      << R"({"cycles":4,"variables":[{"var":"indicated airspeed","keys":[[0,120]]}],
            "expect":[{"at":3,"id":"Window00.gauge21","element":1,"value":150}]})";
  const auto run = RunPanel("play " + Quoted(dir / "bad.flight.json"), PanelStderr::Merge);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("cycle 3 (0.2 s), expect[0]: Window00.gauge21 element 1 value is 120"),
            std::string::npos)
      << run.output;
  // This file was never written: an unreadable flight gives 2, a failed check 1.
  const auto unreadable = RunPanel("play " + Quoted(dir / "none.flight.json"), PanelStderr::Merge);
  EXPECT_EQ(unreadable.status, 2);
  fs::remove_all(dir);
}

}  // namespace

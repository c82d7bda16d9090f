// kestrovan-panel play as a user runs it: the demo's own flight holds its
// checks, a failed check fails the run, and a video comes out with the
// flight's length, the window's size and a sound track.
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

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Capture(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  return output;
}

TEST(PlayCommand, TheDemoFlightHoldsItsChecks) {
  const auto run =
      RunPanel("play " + Quoted(fs::path(KESTROVAN_SOURCE_DIR) / "flights/carrier_approach.flight.json"),
               PanelStderr::Merge);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("13 expectations held"), std::string::npos) << run.output;
}

TEST(PlayCommand, AFailedCheckFailsTheRunAndSaysWhy) {
  const fs::path dir = fs::temp_directory_path() / ("kestrovan-play-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "bad.flight.json")
      << R"({"cycles":4,"variables":[{"var":"indicated airspeed","keys":[[0,120]]}],
            "expect":[{"at":3,"id":"Window00.gauge21","element":1,"value":150}]})";
  const auto run = RunPanel("play " + Quoted(dir / "bad.flight.json"), PanelStderr::Merge);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("cycle 3 (0.2 s), expect[0]: Window00.gauge21 element 1 value is 120"),
            std::string::npos)
      << run.output;
  const auto unreadable = RunPanel("play " + Quoted(dir / "none.flight.json"), PanelStderr::Merge);
  EXPECT_EQ(unreadable.status, 2);
  fs::remove_all(dir);
}

TEST(PlayCommand, AVideoHasTheFlightsLengthTheWindowsSizeAndSound) {
  const fs::path dir = fs::temp_directory_path() / ("kestrovan-video-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Two seconds, the radio stack's COM2 switched off with a click at 1 s.
  std::ofstream(dir / "short.flight.json") << R"({"cycles":36,
      "actions":[{"at":18,"mouse":"Window01.gauge01","x":10,"y":85}]})";
  const fs::path video = dir / "short.mp4";
  const auto run = RunPanel("play " + Quoted(dir / "short.flight.json") + " --window 1 --video " +
                                Quoted(video),
                            PanelStderr::Merge);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string probe = Capture(
      "ffprobe -v error -show_entries stream=codec_type,width,height:format=duration -of "
      "default=noprint_wrappers=1 " +
      Quoted(video));
  EXPECT_NE(probe.find("codec_type=video"), std::string::npos) << probe;
  EXPECT_NE(probe.find("width=740"), std::string::npos) << probe;
  EXPECT_NE(probe.find("height=410"), std::string::npos) << probe;
  EXPECT_NE(probe.find("codec_type=audio"), std::string::npos) << probe;
  EXPECT_NE(probe.find("duration=2.0"), std::string::npos) << probe;
  EXPECT_FALSE(fs::exists(video.string() + ".frames")) << "the frames are cleaned up";
  fs::remove_all(dir);
}

}  // namespace

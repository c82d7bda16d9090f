// kestrovan-panel play as a user runs it: the demo's own flight holds its
// checks, a failed check fails the run (videos: video_test.cpp), a flight
// starts from another's state, and render --flight --at draws play's frame
// of that cycle.
#include <cairo.h>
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

// `RunPanel` takes its arguments as one text, and the quotes keep a path with spaces in one piece.
// Nothing is escaped, so the path itself must hold no single quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(PlayCommand, TheDemoFlightHoldsItsChecks) {
  const auto run = RunPanel(
      "play " + Quoted(fs::path(KESTROVAN_SOURCE_DIR) / "flights/carrier_approach.flight.json"),
      PanelStderr::Merge);
  EXPECT_EQ(run.status, 0) << run.output;
  // The count is part of the check: a flight file that lost some of its expectations would still
  // exit with 0. It has to be updated when expectations are added.
  EXPECT_NE(run.output.find("13 expectations held"), std::string::npos) << run.output;
}

TEST(PlayCommand, AFailedCheckFailsTheRunAndSaysWhy) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("kestrovan-play-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The single key holds the airspeed at 120 throughout, so the expected 150 is certain to fail,
  // and the message must give the value found.
  std::ofstream(dir / "bad.flight.json")
      << R"({"cycles":4,"variables":[{"var":"indicated airspeed","keys":[[0,120]]}],
            "expect":[{"at":3,"id":"Window00.gauge21","element":1,"value":150}]})";
  const auto run = RunPanel("play " + Quoted(dir / "bad.flight.json"), PanelStderr::Merge);
  // Status 1 means that the flight ran and a check failed; status 2, below, that the flight could
  // not be read.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("cycle 3 (0.2 s), expect[0]: Window00.gauge21 element 1 value is 120"),
            std::string::npos)
      << run.output;
  const auto unreadable = RunPanel("play " + Quoted(dir / "none.flight.json"), PanelStderr::Merge);
  EXPECT_EQ(unreadable.status, 2);
  fs::remove_all(dir);
}

// A flight that starts from the approach on short final begins with its
// altimeter set, its gear down and its autopilot engaged; the same checks
// without the start find everything at zero.
TEST(PlayCommand, AFlightStartsFromAnotherFlightsStateAtACycle) {
  const fs::path dir = fs::temp_directory_path() / ("kestrovan-start-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The text ends with the brace that closes the whole JSON object, so each file below supplies
  // just its own opening in front of it.
  const std::string checks = R"("expect":[
      {"at":0,"id":"Window00.gauge23","element":4,"y":1000,"within":0.01,"note":"1013 mb"},
      {"at":0,"id":"Window00.gauge60","element":1,"value":0,"note":"three greens"},
      {"at":0,"id":"Window00.gauge02","element":1,"value":2,"note":"autopilot engaged"}]})";
  std::ofstream(dir / "started.flight.json")
      << R"({"cycles":3,"start":{"from":"carrier_approach","at":2150},)" << checks;
  std::ofstream(dir / "unstarted.flight.json") << R"({"cycles":3,)" << checks;
  const auto started = RunPanel("play " + Quoted(dir / "started.flight.json"), PanelStderr::Merge);
  EXPECT_EQ(started.status, 0) << started.output;
  const auto unstarted =
      RunPanel("play " + Quoted(dir / "unstarted.flight.json"), PanelStderr::Merge);
  EXPECT_EQ(unstarted.status, 1) << unstarted.output;
  // All three have to fail without the start. If one held on a fresh panel, its success in the
  // started flight would prove nothing.
  EXPECT_NE(unstarted.output.find("3 expectation(s) did not hold"), std::string::npos)
      << unstarted.output;
  fs::remove_all(dir);
}

// The still picture of a flight is the frame play writes after the same
// cycle, pixel for pixel: named by its cycle or by its seconds.
TEST(PlayCommand, RenderAtACycleDrawsPlaysFrameOfThatCycle) {
  const fs::path dir = fs::temp_directory_path() / ("kestrovan-still-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Needles sweep, the HUD is switched on at 0.5 s and the gear lowered.
  std::ofstream(dir / "sweep.flight.json") << R"({"cycles":30,
      "variables":[{"var":"indicated airspeed","keys":[[0,120],[29,300]]},
                   {"var":"bank angle","keys":[[0,-20],[29,25]]}],
      "actions":[{"at":9,"mouse":"Window00.gauge03","x":15,"y":25},
                 {"at":12,"mouse":"Window00.gauge62","x":26,"y":23}]})";
  // Every ninth cycle is written, and a frame's file name carries its cycle number, which gives
  // the two files picked below.
  const auto played = RunPanel("play " + Quoted(dir / "sweep.flight.json") + " --out " +
                                   Quoted(dir / "frames") + " --png-every 9",
                               PanelStderr::Merge);
  ASSERT_EQ(played.status, 0) << played.output;
  // The second case is named in seconds: at 18 cycles a second, 1.5 s is cycle 27.
  for (const auto& [at, frame] :
       {std::pair{"18", "frame_000018.png"}, {"1.5s", "frame_000027.png"}}) {
    SCOPED_TRACE(at);
    const fs::path still = dir / ("still_" + std::string(at) + ".png");
    const auto drawn = RunPanel("render --flight " + Quoted(dir / "sweep.flight.json") + " --at " +
                                    at + " -o " + Quoted(still),
                                PanelStderr::Merge);
    ASSERT_EQ(drawn.status, 0) << drawn.output;
    cairo_surface_t* a = cairo_image_surface_create_from_png(still.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png((dir / "frames" / frame).c_str());
    // Cairo reports a missing or unreadable file through the surface's status, not with a null
    // pointer, so it is asked before the pixels are touched.
    ASSERT_EQ(cairo_surface_status(a), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(b), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    // Equal sizes have to be certain before the loop, which walks both pictures with the width and
    // height of the first.
    ASSERT_EQ(width, cairo_image_surface_get_width(b));
    ASSERT_EQ(height, cairo_image_surface_get_height(b));
    long differing = 0;
    for (int y = 0; y < height; ++y) {
      // Rows are found by each surface's own stride in bytes, which may be larger than the width
      // times four.
      const auto* row_a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) +
                                                            y * cairo_image_surface_get_stride(a));
      const auto* row_b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) +
                                                            y * cairo_image_surface_get_stride(b));
      // A comparison adds 0 or 1, so the total is the number of differing pixels.
      for (int x = 0; x < width; ++x) differing += row_a[x] != row_b[x];
    }
    EXPECT_EQ(differing, 0) << "pixels of " << width << " x " << height;
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
  }
  // Another cycle is another picture, so the comparison can tell.
  const auto other = RunPanel("render --flight " + Quoted(dir / "sweep.flight.json") +
                                  " --at 17 -o " + Quoted(dir / "other.png"),
                              PanelStderr::Merge);
  ASSERT_EQ(other.status, 0) << other.output;
  // Cycle 17 against the played frame of cycle 18, one cycle apart while the needles sweep. Whole
  // files are compared, as any difference will do here.
  std::ifstream first(dir / "other.png", std::ios::binary),
      second(dir / "frames/frame_000018.png", std::ios::binary);
  // The parentheses around the first iterator are needed: without them this would declare a
  // function instead of a string.
  const std::string bytes_a((std::istreambuf_iterator<char>(first)),
                            std::istreambuf_iterator<char>());
  const std::string bytes_b((std::istreambuf_iterator<char>(second)),
                            std::istreambuf_iterator<char>());
  EXPECT_NE(bytes_a, bytes_b);
  // A flight of 30 cycles has the cycles 0 to 29, so 30 is the first number past the end. It is
  // refused with status 2, not drawn as the last cycle.
  const auto beyond = RunPanel("render --flight " + Quoted(dir / "sweep.flight.json") +
                                   " --at 30 -o " + Quoted(dir / "x.png"),
                               PanelStderr::Merge);
  EXPECT_EQ(beyond.status, 2);
  EXPECT_NE(beyond.output.find("--at: '30' is not a cycle of the flight (0 to 29)"),
            std::string::npos)
      << beyond.output;
  fs::remove_all(dir);
}

}  // namespace

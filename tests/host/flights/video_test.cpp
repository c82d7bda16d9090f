// kestrovan-panel play --video as a user runs it: each format comes out with
// its streams, the window's size and the flight's length, its frames are the
// bench's own pictures of those cycles and its sound falls where the click
// was; a run that is stopped or fails leaves nothing behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/module_copy.h"
#include "tests/support/panel_run.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using kestrovan::testing::PanelStderr;
using kestrovan::testing::RunPanel;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Capture(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[65536];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, read);
  return output;
}

// Frame `n` of a video, or a picture file (n 0), as RGB bytes.
std::string DecodedFrame(const fs::path& file, int n) {
  return Capture("ffmpeg -v error -i " + Quoted(file) + " -vf 'select=eq(n\\," + std::to_string(n) +
                 ")' -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
}

// The mean difference of two pictures' bytes (of 255), over every pixel or
// over the pixels of `where` (indices of pixels); 255 when the sizes differ.
double MeanDifference(const std::string& a, const std::string& b,
                      const std::vector<size_t>* where = nullptr) {
  if (a.size() != b.size() || a.empty()) return 255;
  auto at = [&](size_t i) {
    return std::abs(int(static_cast<unsigned char>(a[i])) - int(static_cast<unsigned char>(b[i])));
  };
  double sum = 0;
  if (where == nullptr) {
    for (size_t i = 0; i < a.size(); ++i) sum += at(i);
    return sum / double(a.size());
  }
  for (size_t pixel : *where)
    for (size_t c = 0; c < 3; ++c) sum += at(pixel * 3 + c);
  return where->empty() ? 255 : sum / double(where->size() * 3);
}

// The pixels that differ clearly between two pictures of one size.
std::vector<size_t> ChangedPixels(const std::string& a, const std::string& b) {
  std::vector<size_t> changed;
  for (size_t pixel = 0; pixel * 3 < a.size() && a.size() == b.size(); ++pixel)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int(static_cast<unsigned char>(a[pixel * 3 + c])) -
                   int(static_cast<unsigned char>(b[pixel * 3 + c]))) > 40) {
        changed.push_back(pixel);
        break;
      }
  return changed;
}

// The sound decoded back, mono at 22050 a second.
std::vector<int16_t> DecodedSound(const fs::path& file) {
  const std::string bytes =
      Capture("ffmpeg -v error -i " + Quoted(file) + " -f s16le -ac 1 -ar 22050 - 2>/dev/null");
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

class PlayVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = kestrovan::testing::MakeScratchFolder("video");
    // Two seconds in silence, the radio stack's COM2 switched off with a
    // click at 1 s: its window shows a change from then on.
    std::ofstream(dir_ / "short.flight.json") << R"({"cycles":36,
        "actions":[{"at":18,"mouse":"Window01.gauge01","x":10,"y":85}]})";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(PlayVideoTest, EachFormatHasItsStreamsAndTheBenchsOwnFrames) {
  const std::string flight = Quoted(dir_ / "short.flight.json") + " --window 1";
  // The bench's own pictures of cycles 0 and 18.
  ASSERT_EQ(RunPanel("play " + flight + " --out " + Quoted(dir_ / "frames")).status, 0);
  const std::string first = DecodedFrame(dir_ / "frames/frame_000000.png", 0);
  const std::string middle = DecodedFrame(dir_ / "frames/frame_000018.png", 0);
  ASSERT_EQ(first.size(), 740u * 410u * 3u);
  const std::vector<size_t> switched = ChangedPixels(first, middle);
  ASSERT_GT(switched.size(), 100u) << "the click changes the window";

  struct Case {
    const char* file;
    const char* video_codec;
    const char* audio_codec;  // "" for none
    double within;            // mean difference allowed by the codec, of 255
  } cases[] = {
      {"short.mp4", "h264", "aac", 2.0},
      {"short.webm", "vp9", "opus", 2.5},
      {"short.gif", "gif", "", 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path video = dir_ / c.file;
    const auto run = RunPanel("play " + flight + " --video " + Quoted(video), PanelStderr::Merge);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string probe = Capture(
        "ffprobe -v error -show_entries stream=codec_type,codec_name,width,height:format="
        "duration -of default=noprint_wrappers=1 " +
        Quoted(video));
    EXPECT_NE(probe.find(std::string("codec_name=") + c.video_codec +
                         "\ncodec_type=video\n"
                         "width=740\nheight=410"),
              std::string::npos)
        << probe;
    const size_t audio = probe.find("codec_type=audio");
    if (*c.audio_codec != '\0')
      EXPECT_NE(probe.find(std::string("codec_name=") + c.audio_codec + "\ncodec_type=audio"),
                std::string::npos)
          << probe;
    else
      EXPECT_EQ(audio, std::string::npos) << probe;
    const size_t duration = probe.find("duration=");
    ASSERT_NE(duration, std::string::npos) << probe;
    EXPECT_NEAR(std::atof(probe.c_str() + duration + 9), 2.0, 0.05) << probe;

    // Frame n shows cycle n: near the bench's picture of it, and where the
    // click changed the window, far nearer it than the other cycle.
    const std::string video_first = DecodedFrame(video, 0);
    const std::string video_middle = DecodedFrame(video, 18);
    EXPECT_LT(MeanDifference(video_first, first), c.within);
    EXPECT_LT(MeanDifference(video_middle, middle), c.within);
    EXPECT_LT(MeanDifference(video_first, first, &switched) * 3,
              MeanDifference(video_first, middle, &switched));
    EXPECT_LT(MeanDifference(video_middle, middle, &switched) * 3,
              MeanDifference(video_middle, first, &switched));

    if (*c.audio_codec != '\0') {  // the click is heard at 1 s, not before
      const std::vector<int16_t> sound = DecodedSound(video);
      size_t heard = 0;
      while (heard < sound.size() && std::abs(sound[heard]) < 1000) ++heard;
      EXPECT_NEAR(double(heard) / 22050, 1.0, 0.06) << sound.size() << " samples";
    }
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"frames", "short.flight.json", "short.gif",
                                                 "short.mp4", "short.webm"}))
      << "nothing but the videos";
}

// Runs the bench with `arguments` and PATH set to `path`; with `interrupt`,
// sends it SIGINT once its partial video has appeared in `watch`. Returns
// the exit status (-1 for a signal) and what it wrote on standard error.
std::pair<int, std::string> RunStopping(const std::vector<std::string>& arguments,
                                        const std::string& path, bool interrupt,
                                        const fs::path& watch) {
  std::vector<std::string> argv = {kestrovan::testing::PanelBinaryPath()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  std::vector<std::string> env_strings = {"PATH=" + path};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string_view(*e).rfind("PATH=", 0) != 0) env_strings.push_back(*e);
  std::vector<char*> env;
  for (std::string& e : env_strings) env.push_back(e.data());
  env.push_back(nullptr);
  const fs::path errors = watch / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {-2, "cannot start the bench"};
  if (interrupt) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < give_up) {
      for (const auto& entry : fs::directory_iterator(watch))
        seen = seen || entry.path().filename().string().find(".partial-") != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // frames under way
    kill(pid, SIGINT);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(errors);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(errors);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST_F(PlayVideoTest, NothingIsLeftWhenTheRunIsStoppedOrFails) {
  // An ffmpeg that takes a little and gives up, and a PATH without one.
  fs::create_directories(dir_ / "quitter");
  fs::create_directories(dir_ / "none");
  std::ofstream(dir_ / "quitter/ffmpeg")
      << "#!/bin/sh\nhead -c 100000 >/dev/null\necho 'ffmpeg: out of luck' >&2\nexit 1\n";
  fs::permissions(dir_ / "quitter/ffmpeg", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
  const std::string approach =
      (fs::path(KESTROVAN_SOURCE_DIR) / "flights/carrier_approach.flight.json").string();
  const std::string short_flight = (dir_ / "short.flight.json").string();
  struct Case {
    const char* name;
    std::string flight;
    std::string video;
    std::string path;
    bool interrupt;
    int status;
    const char* says;
  } cases[] = {
      {"stopped with Ctrl-C", approach, "approach.mp4", path, true, 130, "interrupted at cycle"},
      {"a folder that does not exist", short_flight, "missing/short.mp4", path, false, 1,
       "No such file or directory"},
      {"ffmpeg gives up", short_flight, "short.webm", (dir_ / "quitter").string() + ":" + path,
       false, 1, "ffmpeg failed (exit status 1)"},
      {"no ffmpeg", short_flight, "short.gif", (dir_ / "none").string(), false, 1,
       "cannot start ffmpeg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [status, errors] = RunStopping(
        {"play", c.flight, "--video", (dir_ / c.video).string()}, c.path, c.interrupt, dir_);
    EXPECT_EQ(status, c.status) << errors;
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.interrupt ? "its partial file removed" : "nothing of it left"),
              std::string::npos)
        << errors;
    EXPECT_EQ(Listing(), (std::vector<std::string>{"none", "quitter", "short.flight.json"}))
        << "no partial video, no frames folder";
  }
}

TEST_F(PlayVideoTest, OnlyTheFormatsItMakes) {
  const std::string flight = "play " + Quoted(dir_ / "short.flight.json");
  for (const std::string& arguments :
       {"--video " + Quoted(dir_ / "short.avi"), "--video " + Quoted(dir_ / "short.mp4.part"),
        "--video " + Quoted(dir_ / "short.mp4") + " --video-quality fast",
        std::string("--video-quality good")}) {
    SCOPED_TRACE(arguments);
    const auto run = RunPanel(flight + " " + arguments, PanelStderr::Merge);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("--video"), std::string::npos) << run.output;
  }
  EXPECT_EQ(Listing(), std::vector<std::string>{"short.flight.json"});
}

}  // namespace

// The demo's 150 s carrier approach (flights/carrier_approach.flight.json)
// filmed and drawn by `kestrovan-panel play`, as a user runs it, on the
// 1600 x 1000 main panel:
// - BM_Video/mp4|webm|gif: --video at the default quality (and mp4 at
//   draft and best);
// - BM_Frames: --out, a PNG a second (150 frames);
// - BM_FlightAlone: the flight with no pictures, the yardstick.
// Counters: "x_realtime" (the flight's 150 s over the run's wall time),
// "ms_a_frame" (frames written: 2700 for a video, 150 PNGs), "bench_MB" (the
// bench's own peak resident memory), "ffmpeg_MB" (ffmpeg's), "disk_MB" (the
// most the output folder held while the run went on) beside "output_MB"
// (what was left). Run it under `taskset -c 0-3` for four cores.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kFlightSeconds = 150;
constexpr int kCycles = 2700;

// A process's peak resident memory so far, in MB (0 once it is gone).
double PeakMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// The children of a process (ffmpeg, for the bench).
std::vector<pid_t> Children(pid_t pid) {
  std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  for (pid_t child; list >> child;) children.push_back(child);
  return children;
}

double FolderMegabytes(const fs::path& folder) {
  std::error_code error;
  uintmax_t bytes = 0;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file(error)) bytes += it->file_size(error);
  return double(bytes) / 1e6;
}

struct Run {
  double seconds = 0;
  double bench_mb = 0;
  double ffmpeg_mb = 0;
  double disk_mb = 0;
  double output_mb = 0;
  bool ok = false;
};

// One run of play with `options`, its output in a fresh folder.
Run Play(const std::vector<std::string>& options, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::vector<std::string> argv = {KESTROVAN_PANEL_PATH, "play",
                                   KESTROVAN_SOURCE_DIR "/flights/carrier_approach.flight.json"};
  argv.insert(argv.end(), options.begin(), options.end());
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) return run;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    run.bench_mb = std::max(run.bench_mb, PeakMegabytes(pid));
    for (pid_t child : Children(pid)) run.ffmpeg_mb = std::max(run.ffmpeg_mb, PeakMegabytes(child));
    run.disk_mb = std::max(run.disk_mb, FolderMegabytes(folder));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.output_mb = FolderMegabytes(folder);
  run.disk_mb = std::max(run.disk_mb, run.output_mb);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  fs::remove_all(folder);
  return run;
}

void Report(benchmark::State& state, const Run& run, int frames) {
  if (!run.ok) state.SkipWithError("play failed");
  state.SetIterationTime(run.seconds);
  state.counters["x_realtime"] = kFlightSeconds / run.seconds;
  if (frames > 0) state.counters["ms_a_frame"] = run.seconds * 1000 / frames;
  state.counters["bench_MB"] = run.bench_mb;
  state.counters["ffmpeg_MB"] = run.ffmpeg_mb;
  state.counters["disk_MB"] = run.disk_mb;
  state.counters["output_MB"] = run.output_mb;
}

fs::path Scratch() {
  return fs::temp_directory_path() / ("kestrovan-video-bench-" + std::to_string(getpid()));
}

void BM_Video(benchmark::State& state, const char* extension, const char* quality) {
  for (auto _ : state) {
    const Run run = Play({"--video", (Scratch() / ("approach." + std::string(extension))).string(),
                          "--video-quality", quality},
                         Scratch());
    Report(state, run, kCycles);
  }
}
BENCHMARK_CAPTURE(BM_Video, mp4, "mp4", "good")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Video, mp4_draft, "mp4", "draft")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Video, mp4_best, "mp4", "best")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Video, webm, "webm", "good")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Video, gif, "gif", "good")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_Frames(benchmark::State& state) {
  for (auto _ : state)
    Report(state, Play({"--out", (Scratch() / "frames").string()}, Scratch()), 150);
}
BENCHMARK(BM_Frames)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

void BM_FlightAlone(benchmark::State& state) {
  for (auto _ : state) Report(state, Play({}, Scratch()), 0);
}
BENCHMARK(BM_FlightAlone)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

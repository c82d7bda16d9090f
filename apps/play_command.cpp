// kestrovan-panel play: flies a timeline file on the bench and checks it.
//
//   kestrovan-panel play FLIGHT.flight.json [--panel FILE | --no-panel] [--window N]
//                        [--out DIR] [--png-every N] [--video FILE.mp4] [--night]
//                        [--daylight LEVEL|clock] [--instrument-lights LEVEL] [--flood LEVEL]
//                        [--feed udp:[ADDRESS:]PORT]
//
// The panel (the built-in cockpit unless --panel names one) is placed first,
// so the timeline's entries reach its gauges as "Window00.gauge26" and so
// on. Every cycle: keyframed variables, the cycle's actions, the update
// cycle, the cycle's expectations. Exit status 1 with the list of what did
// not hold when an expectation fails, so a flight file is a regression test;
// 2 for bad usage or a timeline that cannot be read.
//
// Implements: timelines, expectations, PNG frames of one window, a video of
// it with the gauges' sound track mixed on the simulated clock (the ffmpeg
// program, found on PATH), a progress bar on a terminal, a live FlightGear
// feed over the keyframes (then cycles run at 18 a second of wall time; the
// socket listens on loopback unless an address is given). Not yet: recording.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apps/commands.h"
#include "apps/lighting_options.h"
#include "apps/verb_command_line.h"
#include "host/engine.h"
#include "host/flights/flight_player.h"
#include "host/flights/flightgear_feed.h"
#include "host/flights/sound_track.h"
#include "host/render/image_file.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "panels/panel_source.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct PlayOptions {
  std::string timeline;
  std::optional<std::string> panel;
  bool no_panel = false;
  int window = 0;
  std::optional<fs::path> out;
  int png_every = 0;
  std::optional<fs::path> video;
  std::optional<std::string> feed;
  std::optional<std::string> feed_map;
  host::render::LightingSettings lighting;
};

// The command line into the options; a usage error is reported and its
// status returned.
std::optional<int> Parse(VerbCommandLine& command_line, VerbArguments arguments,
                         PlayOptions& options) {
  CLI::App& app = command_line.app();
  std::optional<std::string> out, video;
  LightingOptions lighting;
  app.add_option("flight", options.timeline, "the timeline file")
      ->required()
      ->type_name("FLIGHT.flight.json");
  app.add_option("--panel", options.panel, "panel file (default: the built-in cockpit)")
      ->type_name("FILE");
  app.add_flag("--no-panel", options.no_panel, "fly only the timeline's own placements");
  app.add_option("--window", options.window, "the window frames and videos show (default 0)")
      ->check(WholeNumber())
      ->check(CLI::Range(0, 99));
  app.add_option("--out", out, "write a PNG frame every --png-every cycles here")->type_name("DIR");
  app.add_option("--png-every", options.png_every, "cycles between frames (default 18)")
      ->check(WholeNumber())
      ->check(CLI::Range(1, 1000000));
  app.add_option("--video", video, "film the flight with its sound (ffmpeg)")
      ->type_name("FILE.mp4");
  lighting.AddTo(app);
  app.add_option("--feed", options.feed, "a live FlightGear feed over the keyframes")
      ->type_name("udp:[ADDRESS:]PORT");
  app.add_option("--feed-map", options.feed_map, "your own feed rows (docs/flightgear/README.md)")
      ->type_name("FILE");
  if (const auto status = command_line.Parse(arguments)) return status;
  if (out) options.out = *out;
  if (video) options.video = *video;
  std::string lighting_error;
  const auto settings = lighting.Settings(&lighting_error);
  if (!settings) return command_line.UsageError(lighting_error);
  options.lighting = *settings;
  if (options.feed_map && !options.feed)
    return command_line.UsageError("--feed-map goes with --feed");
  if (options.no_panel && options.panel)
    return command_line.UsageError("--panel and --no-panel exclude each other");
  if (options.png_every > 0 && !options.out)
    return command_line.UsageError("--png-every goes with --out");
  if (options.out && options.png_every == 0) options.png_every = 18;  // a frame a second
  if (options.no_panel && (options.out || options.video))
    return command_line.UsageError("frames and videos draw the panel: leave out --no-panel");
  return std::nullopt;
}

int Usage(const std::string& message) {
  std::cerr << "kestrovan-panel play: " << message
            << "\nRun 'kestrovan-panel play --help' for its options.\n";
  return kExitUsage;
}

// A bar on a terminal, nothing elsewhere.
class Progress {
 public:
  explicit Progress(int total) : total_(total), shown_(isatty(STDERR_FILENO) && total >= 36) {}
  void Update(int done) {
    if (!shown_ || (done % 9 != 0 && done != total_)) return;
    constexpr int kWidth = 40;
    const int filled = done * kWidth / total_;
    std::fprintf(stderr, "\r  [%s%s] %d/%d cycles", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(kWidth - filled), '.').c_str(), done, total_);
    if (done == total_) std::fprintf(stderr, "\n");
  }

 private:
  int total_;
  bool shown_;
};

// Runs a program with these arguments (no shell between), waiting for it.
bool RunProgram(const std::vector<std::string>& argv, std::string* error) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    *error = std::string("cannot start ") + argv[0] + " (is it installed?)";
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = argv[0] + std::string(" failed");
    return false;
  }
  return true;
}

std::string FrameName(int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06d.png", frame);
  return name;
}

int Fly(const std::string& module_path, const PlayOptions& options,
        const host::flights::Timeline& timeline) {
  host::Engine engine(module_path);
  std::unique_ptr<host::render::PictureStore> pictures;
  std::unique_ptr<host::render::FontCache> fonts;
  std::unique_ptr<host::render::PanelScene> scene;
  std::optional<host::PanelFile> panel;
  if (!options.no_panel) {
    panel = panels::LoadPanelOrDefault(options.panel);
    if (panel->Window(options.window) == nullptr)
      return Usage(panel->path + " has no window " + std::to_string(options.window));
    pictures = std::make_unique<host::render::PictureStore>(
        host::render::ModulePictures(engine.ModuleHandle()));
    fonts = std::make_unique<host::render::FontCache>();
    scene = std::make_unique<host::render::PanelScene>(engine, *panel, *pictures, *fonts);
  }
  host::flights::FlightPlayer player(engine, timeline);
  std::optional<host::flights::FeedLayout> feed_layout;
  std::unique_ptr<host::flights::FeedSocket> feed;
  bool feed_troubled = false;
  if (options.feed) {
    try {
      feed_layout = options.feed_map ? host::flights::FeedLayout::WithMapFile(*options.feed_map)
                                     : host::flights::FeedLayout();
      feed = std::make_unique<host::flights::FeedSocket>(*options.feed, *feed_layout);
    } catch (const host::flights::FeedMapError& error) {
      return Usage(std::string("--feed-map: ") + error.what());
    } catch (const std::runtime_error& error) {
      return Usage(std::string("--feed: ") + error.what());
    }
    player.BeforeUpdate([&feed, &feed_troubled](host::Engine& fed) {
      if (auto values = feed->Drain())
        for (const auto& [token, value] : *values) fed.SetVariable(token, value);
      // Said once when trouble begins, not every cycle it lasts.
      const std::string trouble = host::flights::FeedTrouble(*feed, feed->Status());
      if (!trouble.empty() && !feed_troubled)
        std::cerr << "kestrovan-panel play: " << trouble << '\n';
      feed_troubled = !trouble.empty();
    });
    std::printf("  feed     listening on %s (port %u), %zu fields a line\n", options.feed->c_str(),
                feed->Port(), feed_layout->Fields().size());
  }
  auto next_tick = std::chrono::steady_clock::now();

  std::error_code fs_error;
  const fs::path frames_dir =
      options.video ? fs::path(options.video->string() + ".frames") : fs::path();
  for (const auto& dir : {options.out ? *options.out : fs::path(), frames_dir}) {
    if (dir.empty()) continue;
    fs::create_directories(dir, fs_error);
    if (fs_error) {
      std::cerr << "kestrovan-panel play: " << dir.string() << ": " << fs_error.message() << '\n';
      return kExitFailed;
    }
  }
  auto write_frame = [&](const fs::path& file) {
    std::string error;
    if (!host::render::WritePng(scene->Window(options.window).surface(), file.string(), &error))
      throw host::EngineError(error);
  };

  std::printf("kestrovan-panel play: %s%s%s, %d cycles (%.1f s)\n", timeline.path.c_str(),
              timeline.title.empty() ? "" : ": ", timeline.title.c_str(), timeline.cycles,
              timeline.cycles / 18.0);
  Progress progress(timeline.cycles);
  int pngs = 0;
  while (!player.Done()) {
    const int cycle = player.NextCycle();
    if (feed) {  // live: one cycle per eighteenth of a second
      next_tick += std::chrono::microseconds(host::kCyclePeriodUs);
      std::this_thread::sleep_until(next_tick);
    }
    player.Step();
    // The dimmer as the options set it, once the flight's first keys are in.
    if (cycle == 0) host::render::ApplyInstrumentDimmer(options.lighting, engine.Variables());
    const bool png = options.out && cycle % options.png_every == 0;
    if (png || options.video)
      scene->Render(options.window,
                    host::render::ResolveLighting(options.lighting, engine.Variables()));
    if (png) {
      write_frame(*options.out / FrameName(cycle));
      ++pngs;
    }
    if (options.video) write_frame(frames_dir / FrameName(cycle));
    progress.Update(cycle + 1);
  }
  if (options.out)
    std::printf("  frames   %d PNG of window %d in %s\n", pngs, options.window,
                options.out->string().c_str());
  std::printf("  sounds   %zu played\n", player.Plays().size());
  if (feed)
    std::printf("  feed     %llu lines, %llu could not be read\n",
                static_cast<unsigned long long>(feed->Lines()),
                static_cast<unsigned long long>(feed->BadLines()));

  if (options.video) {
    host::flights::SoundTrack track(engine.ModuleHandle());
    track.Mix(player.Plays(), uint64_t(timeline.cycles) * host::kCyclePeriodUs);
    const fs::path wave = frames_dir / "sound.wav";
    std::string error;
    if (!track.WriteWav(wave.string(), &error) ||
        !RunProgram(
            {"ffmpeg",     "-y",          "-loglevel", "error",
             "-framerate", "18",          "-i",        (frames_dir / "frame_%06d.png").string(),
             "-i",         wave.string(), "-c:v",      "libx264",
             "-pix_fmt",   "yuv420p",     "-vf",       "pad=ceil(iw/2)*2:ceil(ih/2)*2",
             "-c:a",       "aac",         "-shortest", options.video->string()},
            &error)) {
      std::cerr << "kestrovan-panel play: video: " << error << '\n';
      return kExitFailed;
    }
    fs::remove_all(frames_dir, fs_error);
    std::printf("  video    %s, %d frames at 18 a second, sound track of %zu plays%s\n",
                options.video->string().c_str(), timeline.cycles, player.Plays().size(),
                track.Skipped() ? " (some could not be decoded)" : "");
  }

  const auto& failures = player.Failures();
  if (failures.empty()) {
    std::printf("  checks   %zu expectations held\n", timeline.expectations.size());
    return kExitOk;
  }
  std::fflush(stdout);
  std::cerr << "kestrovan-panel play: " << failures.size() << " expectation(s) did not hold:\n"
            << host::flights::DescribeFailures(failures);
  return kExitFailed;
}

}  // namespace

int RunPlayCommand(VerbArguments arguments) {
  VerbCommandLine command_line("play",
                               "Flies a timeline file on the bench, checks its expectations, and "
                               "writes frames or a video of the panel (docs/flights.md).");
  PlayOptions options;
  if (const auto status = Parse(command_line, arguments, options)) return *status;
  try {
    const host::flights::Timeline timeline = host::flights::LoadTimeline(options.timeline);
    return Fly(command_line.ModulePath(), options, timeline);
  } catch (const host::flights::TimelineError& error) {
    std::cerr << "kestrovan-panel play: " << error.what() << '\n';
    return kExitUsage;
  } catch (const host::PanelFileError& error) {
    std::cerr << "kestrovan-panel play: " << error.what() << '\n';
    return kExitUsage;
  } catch (const host::EngineError& error) {
    std::cerr << "kestrovan-panel play: " << error.what() << '\n';
    return kExitFailed;
  }
}

// kestrovan-panel play: flies a timeline file on the bench and checks it.
//
//   kestrovan-panel play FLIGHT.flight.json [--panel FILE | --no-panel] [--window N]
//                        [--out DIR] [--png-every N] [--night]
//                        [--daylight LEVEL|clock] [--instrument-lights LEVEL] [--flood LEVEL]
//                        [--video FILE.mp4|FILE.webm|FILE.gif] [--video-quality draft|good|best]
//                        [--feed udp:[ADDRESS:]PORT [--feed-capture FILE] | --feed file:CAPTURE]
//                        [--feed-map FILE]
//
// The panel (the built-in cockpit unless --panel names one) is placed first,
// so the timeline's entries reach its gauges as "Window00.gauge26" and so
// on. Every cycle: keyframed variables, the cycle's actions, the update
// cycle, the cycle's expectations. Exit status 1 with the list of what did
// not hold when an expectation fails, so a flight file is a regression test;
// 2 for bad usage or a timeline that cannot be read.
//
// Implements: timelines, expectations, PNG frames of one window (written on
// threads of their own while the flight goes on), a video of it with the
// gauges' sound track mixed on the simulated clock, made by the ffmpeg
// program (found on PATH) while the flight is drawn, with nothing but the
// video written and nothing left of it when the run fails or is stopped
// with Ctrl-C, progress on a terminal (one summary line elsewhere), a live FlightGear
// feed over the keyframes (then cycles run at 18 a second of wall time; the
// socket listens on loopback unless an address is given), or a capture of
// one replayed at the cycles it was received (as fast as the cycles run).
// Not yet: recording.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
#include "host/flights/video_encoder.h"
#include "host/render/image_file.h"
#include "host/render/image_writer.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "panels/default_panel.h"
#include "panels/panel_source.h"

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
  host::flights::VideoFormat video_format = host::flights::VideoFormat::Mp4;
  host::flights::VideoQuality video_quality = host::flights::VideoQuality::Good;
  std::optional<std::string> feed;
  std::optional<std::string> feed_map;
  std::optional<std::string> feed_capture;
  host::render::LightingSettings lighting;
};

// The command line into the options; a usage error is reported and its
// status returned.
std::optional<int> Parse(VerbCommandLine& command_line, VerbArguments arguments,
                         PlayOptions& options) {
  CLI::App& app = command_line.app();
  std::optional<std::string> out, video, quality;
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
  app.add_option("--video", video,
                 "film the flight (ffmpeg): .mp4 (H.264, AAC), .webm (VP9, Opus), .gif (no sound)")
      ->type_name("FILE.mp4");
  app.add_option("--video-quality", quality,
                 "draft (fastest), good (default) or best (slowest, smallest for its quality)")
      ->type_name("LEVEL");
  lighting.AddTo(app);
  app.add_option("--feed", options.feed,
                 "a live FlightGear feed over the keyframes, or a capture of one again")
      ->type_name("udp:[ADDRESS:]PORT|file:CAPTURE");
  app.add_option("--feed-capture", options.feed_capture,
                 "write the feed's lines with their cycles, for --feed file:")
      ->type_name("FILE");
  app.add_option("--feed-map", options.feed_map, "your own feed rows (docs/flightgear/README.md)")
      ->type_name("FILE");
  if (const auto status = command_line.Parse(arguments)) return status;
  if (out) options.out = *out;
  if (video) {
    const auto format = host::flights::VideoFormatOf(*video);
    if (!format)
      return command_line.UsageError("--video makes FILE.mp4, FILE.webm or FILE.gif, not " +
                                     *video);
    options.video = *video;
    options.video_format = *format;
  }
  if (quality) {
    const auto level = host::flights::VideoQualityNamed(*quality);
    if (!level) return command_line.UsageError("--video-quality is draft, good or best");
    if (!video) return command_line.UsageError("--video-quality goes with --video");
    options.video_quality = *level;
  }
  std::string lighting_error;
  const auto settings = lighting.Settings(&lighting_error);
  if (!settings) return command_line.UsageError(lighting_error);
  options.lighting = *settings;
  if (options.feed_map && !options.feed)
    return command_line.UsageError("--feed-map goes with --feed");
  if (options.feed_capture && (!options.feed || options.feed->rfind("udp:", 0) != 0))
    return command_line.UsageError("--feed-capture goes with --feed udp:...");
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

constexpr int kExitInterrupted = 128 + SIGINT;

// Ctrl-C (or a TERM) while files are being made: the flight stops at the
// end of its cycle, so that what was half made can be removed.
volatile std::sig_atomic_t interrupted = 0;
void Interrupt(int) { interrupted = 1; }

class InterruptCatcher {
 public:
  InterruptCatcher() {
    struct sigaction action{};
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &old_int_);
    sigaction(SIGTERM, &action, &old_term_);
  }
  ~InterruptCatcher() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGTERM, &old_term_, nullptr);
  }

 private:
  struct sigaction old_int_{};
  struct sigaction old_term_{};
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// On a terminal, a line redrawn a few times a second: how much of the
// flight is done, how fast, and the time left. Nothing elsewhere (the
// summary lines say what was done).
class Progress {
 public:
  // `what` is done, `unit` counted: "filming", "frames".
  Progress(std::string what, std::string unit, int total)
      : what_(std::move(what)),
        unit_(std::move(unit)),
        total_(total),
        shown_(isatty(STDERR_FILENO) && total >= 36) {}
  void Update(int done) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (done != total_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const double seconds = SecondsSince(start_);
    const double rate = seconds > 0 ? done / seconds : 0;
    std::fprintf(stderr, "\r  %-8s %d/%d %s", what_.c_str(), done, total_, unit_.c_str());
    // The rate once it means something, and the time left at that rate.
    if (seconds >= 0.5) std::fprintf(stderr, ", %.0f a second", rate);
    if (seconds >= 0.5 && done < total_)
      std::fprintf(stderr, ", %.0f s left ", (total_ - done) / rate);
    std::fprintf(stderr, "%12s", "");
    if (done == total_) End();
  }
  void End() {
    if (shown_ && !ended_) std::fprintf(stderr, "\n");
    ended_ = true;
  }

 private:
  std::string what_;
  std::string unit_;
  int total_;
  bool shown_;
  bool ended_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_{};
};

const char* VideoFormatName(host::flights::VideoFormat format) {
  switch (format) {
    case host::flights::VideoFormat::Mp4:
      return "H.264 and AAC";
    case host::flights::VideoFormat::WebM:
      return "VP9 and Opus";
    case host::flights::VideoFormat::Gif:
      return "GIF, no sound";
  }
  return "";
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
  std::unique_ptr<host::flights::FeedCapture> replayed_feed;
  std::ofstream capture;
  bool feed_troubled = false;
  if (options.feed) {
    try {
      feed_layout = options.feed_map ? host::flights::FeedLayout::WithMapFile(*options.feed_map)
                                     : host::flights::FeedLayout();
      if (options.feed->rfind("file:", 0) == 0)
        replayed_feed =
            std::make_unique<host::flights::FeedCapture>(options.feed->substr(5), *feed_layout);
      else
        feed = std::make_unique<host::flights::FeedSocket>(*options.feed, *feed_layout);
    } catch (const host::flights::FeedMapError& error) {
      return Usage(error.what());
    } catch (const std::runtime_error& error) {
      return Usage(std::string("--feed: ") + error.what());
    }
    if (options.feed_capture) {
      capture.open(*options.feed_capture);
      if (!capture) return Usage("--feed-capture: cannot write " + *options.feed_capture);
      capture << "# FlightGear's lines as kestrovan-panel play received them: the cycle each\n"
                 "# was applied before, a tab, the line. play --feed file:THIS flies them again.\n"
              << host::flights::FeedCapture::FieldsLine(*feed_layout) << '\n';
    }
    if (replayed_feed) {
      // The hook runs inside the cycle's step, which has already counted it.
      player.BeforeUpdate([&replayed_feed, &player](host::Engine& fed) {
        if (auto values = replayed_feed->At(player.NextCycle() - 1))
          for (const auto& [token, value] : *values) fed.SetVariable(token, value);
      });
    } else {
      feed->OnLine([&capture, &player](std::string_view line) {  // read in the cycle's step
        if (capture.is_open()) capture << player.NextCycle() - 1 << '\t' << line << '\n';
      });
      player.BeforeUpdate([&feed, &feed_troubled](host::Engine& fed) {
        if (auto values = feed->Drain())
          for (const auto& [token, value] : *values) fed.SetVariable(token, value);
        // Said once when trouble begins, not every cycle it lasts.
        const std::string trouble = host::flights::FeedTrouble(*feed, feed->Status());
        if (!trouble.empty() && !feed_troubled)
          std::cerr << "kestrovan-panel play: " << trouble << '\n';
        feed_troubled = !trouble.empty();
      });
      std::printf("  feed     listening on %s (port %u), %zu fields a line\n",
                  options.feed->c_str(), feed->Port(), feed_layout->Fields().size());
    }
  }
  auto next_tick = std::chrono::steady_clock::now();

  if (options.out) {
    std::error_code error;
    fs::create_directories(*options.out, error);
    if (error) {
      std::cerr << "kestrovan-panel play: " << options.out->string() << ": " << error.message()
                << '\n';
      return kExitFailed;
    }
  }
  std::unique_ptr<host::render::ImageWriter> png_writer;
  if (options.out)
    png_writer =
        std::make_unique<host::render::ImageWriter>(host::render::DefaultImageWriterThreads());
  std::unique_ptr<host::flights::VideoEncoder> encoder;
  std::optional<host::flights::SoundTrack> track;
  if (options.video) {
    const host::render::PixelSize size = scene->Window(options.window).size();
    const bool sound = options.video_format != host::flights::VideoFormat::Gif;
    encoder = std::make_unique<host::flights::VideoEncoder>(
        *options.video,
        host::flights::VideoSettings{.format = options.video_format,
                                     .quality = options.video_quality,
                                     .width = size.width,
                                     .height = size.height,
                                     .sound_rate = sound ? host::flights::kTrackRate : 0});
    encoder->StopWaitingWhen(&interrupted);
    if (sound) track.emplace(engine.ModuleHandle());
  }
  std::optional<InterruptCatcher> catcher;
  if (options.out || options.video) catcher.emplace();

  std::printf("kestrovan-panel play: %s%s%s, %d cycles (%.1f s)\n", timeline.path.c_str(),
              timeline.title.empty() ? "" : ": ", timeline.title.c_str(), timeline.cycles,
              timeline.cycles / 18.0);
  std::fflush(stdout);
  const auto started = std::chrono::steady_clock::now();
  Progress progress(options.video ? "filming"
                    : options.out ? "drawing"
                                  : "flying",
                    options.video ? "frames" : "cycles", timeline.cycles);
  int pngs = 0;
  size_t plays_mixed = 0;
  while (!player.Done() && !interrupted) {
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
      png_writer->Write(scene->Window(options.window).surface(), host::render::ImageFormat::Png,
                        (*options.out / FrameName(cycle)).string());
      ++pngs;
    }
    if (encoder) {
      // The sound up to the end of this cycle is final now: it goes first,
      // so that ffmpeg never waits for sound behind a picture.
      bool taken = true;
      if (track) {
        for (; plays_mixed < player.Plays().size(); ++plays_mixed)
          track->Add(player.Plays()[plays_mixed]);
        taken = encoder->AddSound(track->MixUntil(uint64_t(cycle + 1) * host::kCyclePeriodUs));
      }
      if (!taken || !encoder->AddFrame(scene->Window(options.window).surface())) break;
    }
    progress.Update(cycle + 1);
  }
  progress.End();
  if (interrupted) {
    std::fflush(stdout);
    std::cerr << "kestrovan-panel play: interrupted at cycle " << player.NextCycle();
    if (encoder) {
      encoder->Abandon();
      std::cerr << ": " << options.video->string() << " not made, its partial file removed";
    }
    std::string ignored;
    if (png_writer) {
      png_writer->Finish(&ignored);
      std::cerr << (encoder ? "; " : ": ") << png_writer->Written() << " frames written in "
                << options.out->string();
    }
    std::cerr << '\n';
    return kExitInterrupted;
  }
  if (png_writer) {
    std::string error;
    if (!png_writer->Finish(&error)) throw host::EngineError(error);
    std::printf("  frames   %d PNG of window %d in %s (%.1f s)\n", pngs, options.window,
                options.out->string().c_str(), SecondsSince(started));
  }
  std::printf("  sounds   %zu played\n", player.Plays().size());
  if (feed || replayed_feed)
    std::printf(
        "  feed     %llu lines, %llu could not be read\n",
        static_cast<unsigned long long>(feed ? feed->Lines() : replayed_feed->Lines()),
        static_cast<unsigned long long>(feed ? feed->BadLines() : replayed_feed->BadLines()));

  if (encoder) {
    encoder->Finish();  // a failure throws, the partial file removed
    const size_t frames = encoder->FramesTaken();
    const double seconds = SecondsSince(started);
    std::printf(
        "  video    %s (%s), %zu frames at 18 a second (%.1f s) made in %.1f s, %.0f "
        "frames a second%s\n",
        options.video->string().c_str(), VideoFormatName(options.video_format), frames,
        frames / 18.0, seconds, seconds > 0 ? frames / seconds : 0.0,
        track && track->Skipped() ? ", some sounds could not be decoded" : "");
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
    const host::flights::Timeline timeline =
        host::flights::LoadTimeline(options.timeline, panels::BuiltInFlights());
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
  } catch (const host::flights::VideoError& error) {
    std::cerr << "kestrovan-panel play: video: " << error.what() << "; " << options.video->string()
              << " not made (nothing of it left)\n";
    return kExitFailed;
  }
}

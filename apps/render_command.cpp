// kestrovan-panel render: one frame of a panel window, or of a single gauge,
// after a number of update cycles, written as PNG.
//
//   kestrovan-panel render [--module PATH] [--panel FILE] [--window N | --vcockpit N]
//                          [--gauge NAME [--params STR] [--width W [--height H]]]
//                          [--flight [FILE] [--at CYCLE|SECONDSs]] [--set TOKEN=VALUE ...]
//                          [--cycles N] [--night]
//                          [--daylight LEVEL|clock] [--instrument-lights LEVEL] [--flood LEVEL]
//                          [--screen WxH] -o out.png|out.jpg
//
// Without --panel the built-in cockpit is drawn; without --window its main
// panel (window 0); with --vcockpit a texture of the 3D cockpit, flat at its
// pixel size; with --screen the whole screen of that size with every
// shown window at its place; -o x.jpg writes JPEG. Gauges of other
// libraries are drawn as boxes and listed once on standard error. --flight
// flies a timeline (without a file the built-in carrier approach) on the
// panel through the cycle of --at (default: short final, the demo's
// pictures) and draws the frame `play` draws after that cycle; --set then
// overrides the flight's values at that cycle. Exit status 2 for bad usage
// and bad panel files (the message names the file and line).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/commands.h"
#include "apps/lighting_options.h"
#include "apps/verb_command_line.h"
#include "host/engine.h"
#include "host/flights/flight_player.h"
#include "host/render/gauge_render.h"
#include "host/render/image_file.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "host/render/variable_assignment.h"
#include "panels/default_panel.h"
#include "panels/panel_source.h"

namespace {

// Upper end of the --cycles range: 100000 is accepted, and 100001 is a usage error before the
// module is loaded.
constexpr int kMaxCycles = 100000;

struct RenderOptions {
  std::optional<std::string> panel;
  int window = 0;
  std::optional<int> vcockpit;
  std::optional<std::string> gauge;
  std::optional<std::string> params;
  std::optional<int> width;
  std::optional<int> height;
  // --flight: the timeline file, empty for the built-in approach.
  std::optional<std::string> flight;
  std::optional<std::string> at;  // "2150" or "119.4s"
  std::vector<host::render::VariableAssignment> sets;
  int cycles = 1;
  host::render::LightingSettings lighting;
  std::optional<host::render::PixelSize> screen;
  std::string output;
  host::render::ImageFormat format = host::render::ImageFormat::Png;
};

// "1920x1080".
std::optional<host::render::PixelSize> ScreenSize(const std::string& text) {
  // Splits at the first x and requires each number to fill its side exactly. For "1920x1080" the x
  // is at index 4, so the first read must stop there and the second, starting at index 5, must
  // stop at the end of the text. "1920x1080x2" is refused because the second read stops at the
  // next x, and "x1080" because the first side is empty.
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int width = 0, height = 0;
  const char* end = text.data() + text.size();
  const auto w = std::from_chars(text.data(), text.data() + x, width);
  const auto h = std::from_chars(text.data() + x + 1, end, height);
  // from_chars accepts a minus sign, so "-5x600" parses and is turned away by the lower bound. A
  // number too large for an int comes back as an error code, not as a wrapped value.
  if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() || h.ptr != end ||
      width < 1 || height < 1 || width > 8192 || height > 8192)
    return std::nullopt;
  return host::render::PixelSize{width, height};
}

// A usage error found once the module is loaded (a gauge it does not have),
// in the shape of the command line's own.
int LateUsageError(const std::string& message) {
  std::cerr << "kestrovan-panel render: " << message
            << "\nRun 'kestrovan-panel render --help' for its options.\n";
  return kExitUsage;
}

// The command line into the options; a usage error is reported and its
// status returned.
std::optional<int> ParseOptions(VerbCommandLine& command_line, VerbArguments arguments,
                                RenderOptions& options) {
  CLI::App& app = command_line.app();
  std::vector<std::string> sets;
  std::string screen;
  LightingOptions lighting;
  app.add_option("--panel", options.panel, "panel file (default: the built-in cockpit)")
      ->type_name("FILE");
  app.add_option("--window", options.window, "the panel window to draw (default 0)")
      ->check(WholeNumber())
      ->check(CLI::Range(0, 99));
  app.add_option("--vcockpit", options.vcockpit,
                 "draw the texture [VCockpitNN] of the 3D cockpit, flat")
      ->check(WholeNumber())
      ->check(CLI::Range(0, host::kMaxPanelSectionNumber));
  app.add_option("--gauge", options.gauge, "draw this gauge alone")->type_name("NAME");
  app.add_option("--params", options.params, "the gauge's parameter string")->type_name("STR");
  app.add_option("--width", options.width, "the gauge's width in pixels")
      ->check(WholeNumber())
      ->check(CLI::Range(1, 8192));
  app.add_option("--height", options.height, "its height (default: its proportions)")
      ->check(WholeNumber())
      ->check(CLI::Range(1, 8192));
  app.add_option("--flight", options.flight,
                 "fly a timeline first (without a file: the built-in carrier approach)")
      ->expected(0, 1)
      ->type_name("[FILE.flight.json]");
  app.add_option("--at", options.at,
                 "the flight's cycle to draw after, or seconds with an s (default: short "
                 "final, cycle 2150)")
      ->type_name("CYCLE|SECONDSs");
  app.add_option("--set", sets, "a variable by token or catalogue name (over the flight's)")
      ->type_name("TOKEN=VALUE");
  app.add_option("--cycles", options.cycles, "update cycles before the frame (default 1)")
      ->check(WholeNumber())
      ->check(CLI::Range(0, kMaxCycles));
  lighting.AddTo(app);
  app.add_option("--screen", screen, "draw the whole screen of this size with its shown windows")
      ->type_name("WxH");
  app.add_option("-o,--output", options.output, "the picture to write: PNG, or JPEG for .jpg")
      ->required()
      ->type_name("FILE.png");
  if (const auto status = command_line.Parse(arguments)) return status;

  std::string lighting_error;
  const auto settings = lighting.Settings(&lighting_error);
  if (!settings) return command_line.UsageError(lighting_error);
  options.lighting = *settings;
  const auto format = host::render::ImageFormatOf(options.output);
  if (!format)
    return command_line.UsageError("-o writes FILE.png or FILE.jpg, not " + options.output);
  options.format = *format;
  if (app.count("--flight") > 0 && !options.flight) options.flight = "";
  if (options.at && !options.flight) return command_line.UsageError("--at goes with --flight");
  if (options.flight && app.count("--cycles") > 0)
    return command_line.UsageError("--cycles goes without --flight: --at says which cycle");
  for (const std::string& assignment : sets) {
    std::string error;
    const auto parsed = host::render::ParseVariableAssignment(assignment, &error);
    if (!parsed) return command_line.UsageError("--set: " + error);
    options.sets.push_back(*parsed);
  }
  if (!screen.empty() && !(options.screen = ScreenSize(screen)))
    return command_line.UsageError(
        "--screen needs WIDTHxHEIGHT, each 1 to 8192, such as 1920x1080");
  const bool window_given = app.count("--window") > 0;
  if (options.params && !options.gauge)
    return command_line.UsageError("--params goes with --gauge");
  if ((options.width || options.height) && !options.gauge)
    return command_line.UsageError(
        "--width and --height go with --gauge (a panel file sizes its gauges)");
  if (options.height && !options.width) return command_line.UsageError("--height needs --width");
  if (options.vcockpit && window_given)
    return command_line.UsageError("--vcockpit draws a texture, --window a window: give one");
  if (options.screen && (options.gauge || window_given || options.vcockpit))
    return command_line.UsageError(
        "--screen draws the whole screen: leave out --gauge, --window and --vcockpit");
  if (options.gauge && (options.panel || window_given || options.vcockpit))
    return command_line.UsageError(
        "--gauge draws one gauge alone: leave out --panel, --window and --vcockpit");
  return std::nullopt;
}

void ApplySets(host::Engine& engine, const RenderOptions& options) {
  for (const host::render::VariableAssignment& set : options.sets)
    engine.SetVariable(set.token, set.value);
}

// "2150" is a cycle, "119.4s" seconds (18 cycles a second, the nearest
// cycle); none for anything else or outside the flight.
std::optional<int> CycleOf(const std::string& text, int cycles) {
  const bool seconds = !text.empty() && text.back() == 's';
  const std::string number = seconds ? text.substr(0, text.size() - 1) : text;
  double value = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value);
  if (number.empty() || error != std::errc() || stop != end || !std::isfinite(value))
    return std::nullopt;
  if (!seconds && value != std::floor(value)) return std::nullopt;
  const double cycle = seconds ? std::round(value * 18) : value;
  if (!(cycle >= 0 && cycle < cycles)) return std::nullopt;
  return int(cycle);
}

// What the frame shows: the state after --cycles update cycles, or after
// the cycle of --at of the flight.
struct Flown {
  std::optional<int> usage_error;  // the status to exit with
  std::string what;                // "2 cycle(s)", "cycle 2150 (119.4 s) of ..."
};

// Runs --cycles update cycles after the dimmer and --set; or flies the
// --flight timeline through the cycle of --at as `play` does (the dimmer
// once the flight's first keys are in), --set over the flight's values at
// that cycle. `first_frame` draws what play draws after the first cycle:
// the renderer keeps what has not moved since its first frame in layers,
// so the same first frame makes the same last one. The placements are made.
Flown RunCycles(host::Engine& engine, const RenderOptions& options,
                const std::function<void()>& first_frame = {}) {
  if (!options.flight) {
    host::render::ApplyInstrumentDimmer(options.lighting, engine.Variables());
    ApplySets(engine, options);
    engine.Cycle(options.cycles);
    return {.what = std::to_string(options.cycles) + " cycle(s)"};
  }
  const host::flights::Timeline timeline =
      options.flight->empty()
          ? host::flights::ParseTimeline(panels::CarrierApproachFlight(),
                                         panels::kCarrierApproachFlightName,
                                         panels::BuiltInFlights())
          : host::flights::LoadTimeline(*options.flight, panels::BuiltInFlights());
  const std::optional<int> at =
      options.at ? CycleOf(*options.at, timeline.cycles)
                 : std::optional<int>(std::min(panels::kShortFinalCycle, timeline.cycles - 1));
  if (!at)
    return {.usage_error = LateUsageError(
                "--at: '" + *options.at + "' is not a cycle of the flight (0 to " +
                std::to_string(timeline.cycles - 1) + ") nor seconds within it (such as 1.5s)")};
  host::flights::FlightPlayer player(engine, timeline);
  player.BeforeUpdate([&](host::Engine& flown) {
    if (player.NextCycle() - 1 == *at) ApplySets(flown, options);
  });
  player.Step();
  host::render::ApplyInstrumentDimmer(options.lighting, engine.Variables());
  if (first_frame && *at > 0) first_frame();
  player.RunThrough(*at);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", *at / 18.0);
  return {.what = "cycle " + std::to_string(*at) + " (" + seconds + " s) of " + timeline.path};
}

// Called once the PNG is written. Missing pictures do not change the exit status: the callers
// return kExitOk after this.
void ReportMissingPictures(const host::render::PictureStore& pictures) {
  const auto& problems = pictures.problems();
  if (problems.empty()) return;
  // Standard output is buffered apart from standard error; without the flush this list could
  // appear ahead of the "wrote" line printed before it.
  std::fflush(stdout);
  std::cerr << "kestrovan-panel render: " << problems.size() << " picture(s) could not be drawn:";
  // With 10 problems the heading says 10, eight of them are listed and the dots follow; with
  // exactly eight there are no dots.
  for (size_t i = 0; i < problems.size() && i < 8; ++i) std::cerr << "\n  " << problems[i];
  if (problems.size() > 8) std::cerr << "\n  ...";
  std::cerr << '\n';
}

int RenderGauge(host::Engine& engine, host::render::PictureStore& pictures,
                host::render::FontCache& fonts, const RenderOptions& options) {
  if (engine.Module().FindGauge(*options.gauge) == nullptr)
    return LateUsageError(engine.Module().NoGaugeMessage(*options.gauge));
  host::Placement& placement =
      engine.Place("gauge", *options.gauge, options.params ? options.params->c_str() : nullptr);
  // A flight clicks the cockpit's switches: the built-in cockpit is placed
  // as `play` places it, though only the gauge is drawn.
  std::optional<host::PanelFile> panel;
  std::optional<host::render::PanelScene> scene;
  if (options.flight)
    scene.emplace(engine, panel.emplace(panels::LoadPanelOrDefault(std::nullopt)), pictures, fonts);
  const Flown flown = RunCycles(engine, options);
  if (flown.usage_error) return *flown.usage_error;
  const host::render::GaugeRenderResult drawn = host::render::RenderGaugePng(
      engine, placement, pictures, fonts,
      {.width = options.width,
       .height = options.height,
       .lighting = host::render::ResolveLighting(options.lighting, engine.Variables()),
       .png = options.output,
       .format = options.format});
  std::printf("wrote %s: %s, %d x %d pixels (its own size %d x %d), %zu elements, %s\n",
              options.output.c_str(), options.gauge->c_str(), drawn.placed.width,
              drawn.placed.height, drawn.background.width, drawn.background.height,
              placement.View().elements.size(), flown.what.c_str());
  ReportMissingPictures(pictures);
  return kExitOk;
}

// "panel.cfg has no [Window00]; it has [VCockpit01] (--vcockpit 1), ...".
std::string MissingSurface(const host::PanelFile& panel, const RenderOptions& options) {
  host::PanelWindow asked{.number = options.vcockpit.value_or(options.window),
                          .vcockpit = options.vcockpit.has_value()};
  std::string has;
  for (const auto* list : {&panel.windows, &panel.vcockpits})
    for (const host::PanelWindow& surface : *list)
      has += (has.empty() ? "" : ", ") + surface.Label() + " (" +
             (surface.vcockpit ? "--vcockpit " : "--window ") + std::to_string(surface.number) +
             ")";
  return panel.path + " has no " + asked.Label() +
         (has.empty() ? "; it has no [WindowNN] nor [VCockpitNN] section: is it a panel file?"
                      : "; it has " + has) +
         " (kestrovan-panel panel " + panel.path + " shows what it holds)";
}

// Once per run: the other builds of the module that gauges came from, the
// gauges shown as boxes, and what could not be shown.
void ReportScene(const host::Engine& engine, const host::render::PanelScene& scene) {
  for (const host::ModuleHost* module : engine.ExtraModules())
    std::cerr << "kestrovan-panel render: gauges placed from " << module->Path() << '\n';
  // An empty description means there is nothing to say about boxed gauges, so no line is printed
  // for it.
  const std::string boxed = host::DescribeOtherLibraries(scene.BoxedLibraries());
  if (!boxed.empty()) std::cerr << "kestrovan-panel render: " << boxed << '\n';
  for (const std::string& problem : scene.Problems())
    std::cerr << "kestrovan-panel render: " << problem << '\n';
}

int RenderWindow(host::Engine& engine, host::render::PictureStore& pictures,
                 host::render::FontCache& fonts, const RenderOptions& options) {
  const host::PanelFile panel = panels::LoadPanelOrDefault(options.panel);
  const std::vector<std::string> warnings = host::SummarisePanelWarnings(panel);
  for (const std::string& warning : warnings)
    std::cerr << "kestrovan-panel render: " << warning << '\n';
  if (!warnings.empty())
    std::cerr << "kestrovan-panel render: 'kestrovan-panel panel " << panel.path
              << " --verbose' lists them\n";
  const host::PanelWindow* window =
      options.vcockpit ? panel.VCockpit(*options.vcockpit) : panel.Window(options.window);
  if (window == nullptr) {
    std::cerr << "kestrovan-panel render: " << MissingSurface(panel, options) << '\n';
    return kExitUsage;
  }
  const int number = panel.SurfaceNumber(*window);
  const int screen_width = options.screen ? options.screen->width : 1024;
  // A flight reaches every window's gauges, as in `play`.
  host::render::PanelScene scene(
      engine, panel, pictures, fonts,
      options.screen || options.flight ? std::nullopt : std::optional<int>(number), screen_width);
  ReportScene(engine, scene);
  const Flown flown = RunCycles(engine, options, [&] {
    if (!options.screen)
      scene.Render(number, host::render::ResolveLighting(options.lighting, engine.Variables()));
  });
  if (flown.usage_error) return *flown.usage_error;
  const host::render::Lighting lighting =
      host::render::ResolveLighting(options.lighting, engine.Variables());
  std::string error;
  if (options.screen) {
    cairo_surface_t* screen = scene.RenderScreen(*options.screen, lighting);
    if (!host::render::WriteImage(screen, options.format, options.output, &error)) {
      std::cerr << "kestrovan-panel render: " << error << '\n';
      return kExitFailed;
    }
    std::printf("wrote %s: %s, the screen %d x %d pixels with %zu window(s) shown, %s%s\n",
                options.output.c_str(), panel.path.c_str(), options.screen->width,
                options.screen->height, scene.ScreenWindows().size(), flown.what.c_str(),
                lighting.IsDark() ? ", at night" : "");
    ReportMissingPictures(pictures);
    return kExitOk;
  }
  scene.Render(number, lighting);
  host::render::WindowRenderer& drawn = scene.Window(number);
  if (!host::render::WriteImage(scene.Surface(number), options.format, options.output, &error)) {
    std::cerr << "kestrovan-panel render: " << error << '\n';
    return kExitFailed;
  }
  const std::string what =
      window->vcockpit ? window->Name()
                       : "window " + std::to_string(options.window) + " \"" + window->title + "\"";
  std::printf("wrote %s: %s %s, %d x %d pixels, %zu gauges, %s%s\n", options.output.c_str(),
              panel.path.c_str(), what.c_str(), drawn.size().width, drawn.size().height,
              drawn.placement_count(), flown.what.c_str(), lighting.IsDark() ? ", at night" : "");
  ReportMissingPictures(pictures);
  return kExitOk;
}

}  // namespace

int RunRenderCommand(VerbArguments arguments) {
  VerbCommandLine command_line(
      "render",
      "One frame of a panel window, of the whole screen, or of one "
      "gauge alone, after a number of update cycles, written as PNG (or JPEG).");
  RenderOptions options;
  if (const auto status = ParseOptions(command_line, arguments, options)) return *status;
  return [&] {
    try {
      host::Engine engine(command_line.ModulePath());
      host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
      host::render::FontCache fonts;
      return options.gauge ? RenderGauge(engine, pictures, fonts, options)
                           : RenderWindow(engine, pictures, fonts, options);
    } catch (const host::PanelFileError& error) {
      std::cerr << "kestrovan-panel render: " << error.what() << '\n';
      return kExitUsage;
    } catch (const host::flights::TimelineError& error) {  // --flight
      std::cerr << "kestrovan-panel render: " << error.what() << '\n';
      return kExitUsage;
    } catch (const host::EngineError& error) {
      std::cerr << "kestrovan-panel render: " << error.what() << '\n';
      return kExitFailed;
    }
  }();
}

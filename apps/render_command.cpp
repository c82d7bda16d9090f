// kestrovan-panel render: one frame of a panel window, or of a single gauge,
// after a number of update cycles, written as PNG.
//
//   kestrovan-panel render [--module PATH] [--panel FILE] [--window N]
//                          [--gauge NAME [--params STR] [--width W [--height H]]]
//                          [--flight] [--set TOKEN=VALUE ...] [--cycles N] [--night]
//                          [--screen WxH] -o out.png
//
// Without --panel the built-in cockpit is drawn; without --window its main
// panel (window 0); with --screen the whole screen of that size with every
// shown window at its place. Gauges of other libraries are drawn as boxes
// and listed once on standard error. --flight starts from the demo's carrier approach, and
// --set changes variables after it. Exit status 2 for bad usage and bad
// panel files (the message names the file and line).
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/bench_options.h"
#include "apps/commands.h"
#include "host/engine.h"
#include "host/render/gauge_render.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "host/render/variable_assignment.h"
#include "panels/flight_state.h"
#include "panels/panel_source.h"

namespace {

constexpr int kMaxCycles = 100000;

struct RenderOptions {
  std::optional<std::string> panel;
  int window = 0;
  std::optional<std::string> gauge;
  std::optional<std::string> params;
  std::optional<int> width;
  std::optional<int> height;
  bool flight = false;
  std::vector<host::render::VariableAssignment> sets;
  int cycles = 1;
  host::render::Lighting lighting = host::render::Lighting::Day;
  std::optional<host::render::PixelSize> screen;
  std::string output;
};

// "1920x1080".
std::optional<host::render::PixelSize> ScreenSize(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int width = 0, height = 0;
  const char* end = text.data() + text.size();
  const auto w = std::from_chars(text.data(), text.data() + x, width);
  const auto h = std::from_chars(text.data() + x + 1, end, height);
  if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() || h.ptr != end ||
      width < 1 || height < 1 || width > 8192 || height > 8192)
    return std::nullopt;
  return host::render::PixelSize{width, height};
}

int UsageError(const std::string& message) {
  std::cerr << "kestrovan-panel render: " << message << "\n"
            << "usage: kestrovan-panel render [--panel FILE] [--window N] [--gauge NAME "
               "[--params STR] [--width W [--height H]]] [--flight] [--set TOKEN=VALUE ...] "
               "[--cycles N] [--night] [--screen WxH] -o out.png\n";
  return kExitUsage;
}

std::optional<int> WholeNumber(const std::string& text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return number;
}

// Parses the options after --module was taken; on error prints it and
// returns none.
std::optional<RenderOptions> ParseOptions(const std::vector<std::string>& args, int* status) {
  RenderOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    auto number = [&](int minimum, int maximum) -> std::optional<int> {
      const std::optional<std::string> text = value();
      std::optional<int> n = text ? WholeNumber(*text) : std::nullopt;
      if (!n || *n < minimum || *n > maximum) {
        *status = UsageError(arg + " needs a whole number from " + std::to_string(minimum) +
                             " to " + std::to_string(maximum));
        return std::nullopt;
      }
      return n;
    };
    auto text = [&]() -> std::optional<std::string> {
      std::optional<std::string> v = value();
      if (!v) *status = UsageError(arg + " needs a value");
      return v;
    };
    if (arg == "--panel") {
      if (!(options.panel = text())) return std::nullopt;
    } else if (arg == "--window") {
      const auto n = number(0, 99);
      if (!n) return std::nullopt;
      options.window = *n;
    } else if (arg == "--gauge") {
      if (!(options.gauge = text())) return std::nullopt;
    } else if (arg == "--params") {
      if (!(options.params = text())) return std::nullopt;
    } else if (arg == "--width") {
      if (!(options.width = number(1, 8192))) return std::nullopt;
    } else if (arg == "--height") {
      if (!(options.height = number(1, 8192))) return std::nullopt;
    } else if (arg == "--set") {
      const std::optional<std::string> assignment = text();
      if (!assignment) return std::nullopt;
      std::string error;
      const auto parsed = host::render::ParseVariableAssignment(*assignment, &error);
      if (!parsed) {
        *status = UsageError("--set: " + error);
        return std::nullopt;
      }
      options.sets.push_back(*parsed);
    } else if (arg == "--cycles") {
      const auto n = number(0, kMaxCycles);
      if (!n) return std::nullopt;
      options.cycles = *n;
    } else if (arg == "--screen") {
      const std::optional<std::string> size = text();
      if (!size) return std::nullopt;
      if (!(options.screen = ScreenSize(*size))) {
        *status = UsageError("--screen needs WIDTHxHEIGHT, each 1 to 8192, such as 1920x1080");
        return std::nullopt;
      }
    } else if (arg == "--night") {
      options.lighting = host::render::Lighting::Night;
    } else if (arg == "--flight") {
      options.flight = true;
    } else if (arg == "-o" || arg == "--output") {
      const std::optional<std::string> path = text();
      if (!path) return std::nullopt;
      options.output = *path;
    } else {
      *status = UsageError("unexpected argument '" + arg + "'");
      return std::nullopt;
    }
  }
  if (options.output.empty()) {
    *status = UsageError("-o out.png is required");
    return std::nullopt;
  }
  if (options.params && !options.gauge) {
    *status = UsageError("--params goes with --gauge");
    return std::nullopt;
  }
  if ((options.width || options.height) && !options.gauge) {
    *status = UsageError("--width and --height go with --gauge (a panel file sizes its gauges)");
    return std::nullopt;
  }
  if (options.height && !options.width) {
    *status = UsageError("--height needs --width");
    return std::nullopt;
  }
  if (options.screen && (options.gauge || options.window != 0)) {
    *status = UsageError("--screen draws the whole screen: leave out --gauge and --window");
    return std::nullopt;
  }
  if (options.gauge && (options.panel || options.window != 0)) {
    *status = UsageError("--gauge draws one gauge alone: leave out --panel and --window");
    return std::nullopt;
  }
  return options;
}

void SetVariables(host::Engine& engine, const RenderOptions& options) {
  if (options.flight) {
    for (const panels::FlightVariable& v : panels::CarrierApproachState())
      engine.SetVariable(v.token, v.value);
  }
  for (const host::render::VariableAssignment& set : options.sets)
    engine.SetVariable(set.token, set.value);
}

void ReportMissingPictures(const host::render::PictureStore& pictures) {
  const auto& problems = pictures.problems();
  if (problems.empty()) return;
  std::fflush(stdout);
  std::cerr << "kestrovan-panel render: " << problems.size() << " picture(s) could not be drawn:";
  for (size_t i = 0; i < problems.size() && i < 8; ++i) std::cerr << "\n  " << problems[i];
  if (problems.size() > 8) std::cerr << "\n  ...";
  std::cerr << '\n';
}

int RenderGauge(host::Engine& engine, host::render::PictureStore& pictures,
                host::render::FontCache& fonts, const RenderOptions& options) {
  if (engine.Module().FindGauge(*options.gauge) == nullptr)
    return UsageError("no gauge named '" + *options.gauge + "'");
  host::Placement& placement =
      engine.Place("gauge", *options.gauge, options.params ? options.params->c_str() : nullptr);
  engine.Cycle(options.cycles);
  const host::render::GaugeRenderResult drawn =
      host::render::RenderGaugePng(engine, placement, pictures, fonts,
                                   {.width = options.width,
                                    .height = options.height,
                                    .lighting = options.lighting,
                                    .png = options.output});
  std::printf("wrote %s: %s, %d x %d pixels (its own size %d x %d), %zu elements, %d cycle(s)\n",
              options.output.c_str(), options.gauge->c_str(), drawn.placed.width,
              drawn.placed.height, drawn.background.width, drawn.background.height,
              placement.View().elements.size(), options.cycles);
  ReportMissingPictures(pictures);
  return kExitOk;
}

// Once per run: the gauges shown as boxes, and the bitmaps that could not be shown.
void ReportScene(const host::render::PanelScene& scene) {
  const std::string boxed = host::DescribeOtherLibraries(scene.BoxedLibraries());
  if (!boxed.empty()) std::cerr << "kestrovan-panel render: " << boxed << '\n';
  for (const std::string& problem : scene.Problems())
    std::cerr << "kestrovan-panel render: " << problem << '\n';
}

int RenderWindow(host::Engine& engine, host::render::PictureStore& pictures,
                 host::render::FontCache& fonts, const RenderOptions& options) {
  const host::PanelFile panel = panels::LoadPanelOrDefault(options.panel);
  for (const std::string& warning : panel.warnings)
    std::cerr << "kestrovan-panel render: warning: " << warning << '\n';
  const host::PanelWindow* window = panel.Window(options.window);
  if (window == nullptr) {
    std::cerr << "kestrovan-panel render: " << panel.path << " has no [Window"
              << (options.window < 10 ? "0" : "") << options.window << "]\n";
    return kExitUsage;
  }
  for (const std::string& warning : panel.warnings)
    std::cerr << "kestrovan-panel render: warning: " << warning << '\n';
  const int screen_width = options.screen ? options.screen->width : 1024;
  host::render::PanelScene scene(
      engine, panel, pictures, fonts,
      options.screen ? std::nullopt : std::optional<int>(options.window), screen_width);
  ReportScene(scene);
  engine.Cycle(options.cycles);
  std::string error;
  if (options.screen) {
    cairo_surface_t* screen = scene.RenderScreen(*options.screen, options.lighting);
    if (!host::render::WritePng(screen, options.output, &error)) {
      std::cerr << "kestrovan-panel render: " << error << '\n';
      return kExitFailed;
    }
    std::printf("wrote %s: %s, the screen %d x %d pixels with %zu window(s) shown, %d cycle(s)%s\n",
                options.output.c_str(), panel.path.c_str(), options.screen->width,
                options.screen->height, scene.ScreenWindows().size(), options.cycles,
                options.lighting == host::render::Lighting::Night ? ", at night" : "");
    ReportMissingPictures(pictures);
    return kExitOk;
  }
  scene.Render(options.window, options.lighting);
  host::render::WindowRenderer& drawn = scene.Window(options.window);
  if (!host::render::WritePng(scene.Surface(options.window), options.output, &error)) {
    std::cerr << "kestrovan-panel render: " << error << '\n';
    return kExitFailed;
  }
  std::printf("wrote %s: %s window %d \"%s\", %d x %d pixels, %zu gauges, %d cycle(s)%s\n",
              options.output.c_str(), panel.path.c_str(), options.window, window->title.c_str(),
              drawn.size().width, drawn.size().height, drawn.placement_count(), options.cycles,
              options.lighting == host::render::Lighting::Night ? ", at night" : "");
  ReportMissingPictures(pictures);
  return kExitOk;
}

}  // namespace

int RunRenderCommand(VerbArguments arguments) {
  const auto module = TakeBenchOptions(arguments, "render");
  if (!module) return kExitUsage;
  int usage_status = kExitUsage;
  const std::optional<RenderOptions> options = ParseOptions(module->rest, &usage_status);
  if (!options) return usage_status;
  return [&] {
    try {
      host::Engine engine(module->module_path);
      host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
      host::render::FontCache fonts;
      SetVariables(engine, *options);
      return options->gauge ? RenderGauge(engine, pictures, fonts, *options)
                            : RenderWindow(engine, pictures, fonts, *options);
    } catch (const host::PanelFileError& error) {
      std::cerr << "kestrovan-panel render: " << error.what() << '\n';
      return kExitUsage;
    } catch (const host::EngineError& error) {
      std::cerr << "kestrovan-panel render: " << error.what() << '\n';
      return kExitFailed;
    }
  }();
}

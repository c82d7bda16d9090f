// kestrovan-panel demo: the bench's main job on its built-in defaults. Loads
// the module, places the built-in cockpit, flies the last seconds of a
// carrier approach into 140 kt at 600 ft, and draws the main panel to
// out/cockpit.png (and the other windows beside it), saying what it did.
//
//   kestrovan-panel demo [--module PATH] [--night] [--out DIRECTORY]
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "apps/bench_options.h"
#include "apps/commands.h"
#include "host/engine.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "panels/flight_state.h"
#include "panels/panel_source.h"
#include "platform/sound_control.h"

namespace {

namespace fs = std::filesystem;

// The short flight: this many update cycles (18 a second, as the
// simulator's panels run), from a little higher and faster than the end state.
constexpr int kFlightCycles = 36;
constexpr double kCyclesPerSecond = 18;
struct Drift {
  int32_t token;
  double start_offset;  // added to the end value at the first cycle
};
constexpr Drift kDrifts[] = {
    {74, 120},     // altitude, feet
    {73, 36.6},    // altitude, metres
    {614, 152.4},  // radio altitude, metres: down through 1000 ft for its call
    {61, 6},       // airspeed, knots
    {84, 2},       // heading
    {83, 2},       // compass heading
    {80, 2},       // bank
    {31, 0.3},     // NAV1 distance, nm
    {35, 0.3},     // NAV2 distance, nm
    {40, -8},      // localiser deviation
    {850, 0.2},    // glide slope deviation
    {557, -2},     // time of day, seconds
    {604, -2},     // running time, seconds
};

// The navigation display's source selector, right half: compass -> ILS.
constexpr int32_t kSelectorClockwiseX = 360;
constexpr int32_t kSelectorClockwiseY = 300;
// The radio altimeter's DH knob: a right click switches it on.
constexpr int32_t kDhKnobX = 285;
constexpr int32_t kDhKnobY = 270;

// The pilot's clicks before the flight, in order: the navigation display on
// the ship's ILS, the autopilot selector two marks clockwise (OFF -> MACH ->
// BARO, capturing the height), the autopilot engaged from its light switch,
// and the radio altimeter switched on so that it reads and calls its heights.
struct DemoClick {
  int gauge;  // gauge number in the main window
  int32_t x, y;
  const char* what;
  host::MouseButton button = host::MouseButton::Left;
};
constexpr DemoClick kDemoClicks[] = {
    {26, kSelectorClockwiseX, kSelectorClockwiseY, "navigation display source selector, clockwise"},
    {0, 110, 90, "autopilot selector to MACH"},
    {0, 110, 90, "autopilot selector to BARO"},
    {2, 40, 40, "autopilot light switch, engage"},
    {29, kDhKnobX, kDhKnobY, "radio altimeter DH knob, right button: on", host::MouseButton::Right},
};

std::string FileNameOf(const host::PanelWindow& window) {
  if (window.number == 0) return "cockpit.png";
  std::string name;
  for (char c : window.title.empty() ? "window" + std::to_string(window.number) : window.title)
    name += std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : '_';
  return name + ".png";
}

double Milliseconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int RunDemoCommand(VerbArguments arguments) {
  const auto module = TakeBenchOptions(arguments, "demo");
  if (!module) return kExitUsage;
  host::render::Lighting lighting = host::render::Lighting::Day;
  fs::path out_directory = "out";
  for (size_t i = 0; i < module->rest.size(); ++i) {
    const std::string& arg = module->rest[i];
    if (arg == "--night") {
      lighting = host::render::Lighting::Night;
    } else if (arg == "--out" && i + 1 < module->rest.size()) {
      out_directory = module->rest[++i];
    } else {
      std::cerr << "kestrovan-panel demo: unexpected argument '" << arg << "'\n"
                << "usage: kestrovan-panel demo [--module PATH] [--night] [--out DIRECTORY]\n";
      return kExitUsage;
    }
  }
  return [&] {
    try {
      host::Engine engine(module->module_path);
      host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
      host::render::FontCache fonts;
      const host::PanelFile panel = panels::LoadPanelOrDefault(std::nullopt);

      std::map<int32_t, double> end_state;
      for (const panels::FlightVariable& v : panels::CarrierApproachState()) {
        end_state[v.token] = v.value;
        engine.SetVariable(v.token, v.value);
      }
      auto fly = [&](double progress) {  // 0 at the first cycle, 1 at the last
        for (const Drift& drift : kDrifts)
          engine.SetVariable(drift.token,
                             end_state[drift.token] + (1 - progress) * drift.start_offset);
      };
      fly(0);

      host::render::PanelScene scene(engine, panel, pictures, fonts);
      std::printf("kestrovan-panel demo: a carrier approach on the built-in cockpit\n");
      std::printf("  module   %s (%zu gauges)\n", engine.Module().Path().c_str(),
                  engine.Gauges().size());
      std::printf("  panel    %s: %zu windows, %zu placements\n", panel.path.c_str(),
                  panel.windows.size(), scene.NewPlacements().size());

      for (const DemoClick& demo_click : kDemoClicks) {
        const std::string id = host::render::PanelPlacementId(0, demo_click.gauge);
        if (engine.TryFind(id) == nullptr) continue;
        host::MouseInput click{.x = demo_click.x, .y = demo_click.y, .button = demo_click.button};
        const host::MouseResult result = engine.Mouse(id, click);
        std::printf("  click    %s (%d action%s)\n", demo_click.what, result.actions,
                    result.actions == 1 ? "" : "s");
      }

      for (int cycle = 0; cycle < kFlightCycles; ++cycle) {
        fly(double(cycle) / (kFlightCycles - 1));
        engine.Cycle();
      }
      std::printf(
          "  flight   %zu variables, %d update cycles (%.1f s): %g ft at %g kt down to "
          "%g ft at %g kt, gear, hook and flaps down\n",
          end_state.size(), kFlightCycles, kFlightCycles / kCyclesPerSecond,
          end_state[74] + kDrifts[0].start_offset, end_state[61] + kDrifts[3].start_offset,
          end_state[74], end_state[61]);
      std::printf("  events   %zu key events and %zu window toggles from the gauges\n",
                  engine.Record().Events().size(), engine.Record().WindowToggles().size());
      const std::vector<platform::SoundPlayRecord> plays = platform::SoundPlayLog();
      std::printf("  sounds   %zu played on %s%s%s\n", plays.size(),
                  platform::DescribeSoundOutput(platform::SelectedSoundOutput()).c_str(),
                  plays.empty() ? "" : ": ", plays.empty() ? "" : plays.front().source.c_str());

      std::error_code error;
      fs::create_directories(out_directory, error);
      if (error) {
        std::cerr << "kestrovan-panel demo: " << out_directory.string() << ": " << error.message()
                  << '\n';
        return kExitFailed;
      }
      for (const host::PanelWindow& window : panel.windows) {
        const auto start = std::chrono::steady_clock::now();
        scene.Render(window.number, lighting);
        const auto drawn = std::chrono::steady_clock::now();
        const host::render::FrameStats again = scene.Render(window.number, lighting);
        const auto redrawn = std::chrono::steady_clock::now();
        const fs::path file = out_directory / FileNameOf(window);
        host::render::WindowRenderer& renderer = scene.Window(window.number);
        std::string write_error;
        if (!host::render::WritePng(renderer.surface(), file.string(), &write_error)) {
          std::cerr << "kestrovan-panel demo: " << write_error << '\n';
          return kExitFailed;
        }
        std::printf(
            "  wrote    %-32s %4d x %-4d %-20s %2zu gauges, drawn in %.1f ms (unchanged "
            "frame: %d redrawn, %.2f ms)\n",
            file.string().c_str(), renderer.size().width, renderer.size().height,
            window.title.c_str(), renderer.placement_count(), Milliseconds(drawn - start),
            again.placements_drawn, Milliseconds(redrawn - drawn));
      }
      const auto& problems = pictures.problems();
      if (!problems.empty())
        std::printf("  missing  %zu pictures could not be drawn (first: %s)\n", problems.size(),
                    problems.front().c_str());
      std::printf("  pictures %zu decoded, each once\n", pictures.decoded_count());
      platform::WaitForSoundsToFinish(2000000);
      return kExitOk;
    } catch (const host::PanelFileError& error) {
      std::cerr << "kestrovan-panel demo: " << error.what() << '\n';
      return kExitUsage;
    } catch (const host::EngineError& error) {
      std::cerr << "kestrovan-panel demo: " << error.what() << '\n';
      return kExitFailed;
    }
  }();
}

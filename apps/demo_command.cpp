// kestrovan-panel demo: the bench's main job on its built-in defaults. Loads
// the module, places the built-in cockpit, flies the built-in carrier
// approach (flights/carrier_approach.flight.json: 3000 ft to the wire with
// gear, hook, flaps, the height calls and the autopilot's disconnect), draws
// the panel windows on short final to out/cockpit.png and beside it, and
// checks the flight's expectations, saying what it did.
//
//   kestrovan-panel demo [--module PATH] [--night] [--daylight LEVEL|clock]
//                        [--instrument-lights LEVEL] [--flood LEVEL] [--out DIRECTORY]
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "apps/commands.h"
#include "apps/lighting_options.h"
#include "apps/verb_command_line.h"
#include "host/engine.h"
#include "host/flights/flight_player.h"
#include "host/flights/timeline.h"
#include "host/render/image_file.h"
#include "host/render/image_writer.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "panels/default_panel.h"
#include "panels/panel_source.h"
#include "platform/sound_control.h"

namespace {

namespace fs = std::filesystem;

// Turns cycle counts into seconds for the report lines, 36 cycles being 2.0 s. It is a double so
// that the division keeps its fraction; the flight itself does not use it.
constexpr double kCyclesPerSecond = 18;

// Window 0 is the main picture and has a fixed name, whatever its title. The others go by title,
// lower-cased, with an underscore for each character that is not a letter or digit: "Radio Stack"
// gives radio_stack.png, and window 3 without a title gives window3.png.
std::string FileNameOf(const host::PanelWindow& window) {
  if (window.number == 0) return "cockpit.png";
  std::string name;
  // Both arms of the choice come out as one temporary string, which the loop keeps alive until it
  // ends.
  for (char c : window.title.empty() ? "window" + std::to_string(window.number) : window.title)
    name += std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : '_';
  return name + ".png";
}

// Keeps the fraction, as an unchanged frame may take well under a millisecond: 2500 microseconds
// give 2.5.
double Milliseconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

// Settles the options before anything is loaded, so bad usage ends with status 2 without touching
// the module. After that the order matters: place the panel, fly to short final, draw and write
// the windows, fly the rest, then judge the flight. One player does both parts of the flight, so
// the second goes on from the state the pictures show.
int RunDemoCommand(VerbArguments arguments) {
  VerbCommandLine command_line("demo",
                               "Flies the built-in carrier approach on the built-in cockpit, "
                               "draws its windows on short final and checks the flight.");
  LightingOptions lighting_options;
  std::string out = "out";
  lighting_options.AddTo(command_line.app());
  command_line.app()
      .add_option("--out", out, "where the pictures go (default out/)")
      ->type_name("DIRECTORY");
  if (const auto status = command_line.Parse(arguments)) return *status;
  std::string lighting_error;
  // Only after Parse, which fills the fields this reads.
  const auto lighting_settings = lighting_options.Settings(&lighting_error);
  if (!lighting_settings) return command_line.UsageError(lighting_error);
  const fs::path out_directory = out;
  return [&] {
    try {
      // Locals go in reverse order, so the player and the scene are gone before the fonts,
      // pictures, panel and engine they were made from. Keep the engine first.
      host::Engine engine(command_line.ModulePath());
      host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
      host::render::FontCache fonts;
      const host::PanelFile panel = panels::LoadPanelOrDefault(std::nullopt);

      const host::flights::Timeline flight = host::flights::ParseTimeline(
          panels::CarrierApproachFlight(), panels::kCarrierApproachFlightName);
      // The gauges are placed before the player is made, so that the flight's entries can reach
      // them by window and gauge.
      host::render::PanelScene scene(engine, panel, pictures, fonts);
      std::printf("kestrovan-panel demo: %s on the built-in cockpit\n", flight.title.c_str());
      std::printf("  module   %s (%zu gauges)\n", engine.Module().Path().c_str(),
                  engine.Gauges().size());
      std::printf("  panel    %s: %zu windows, %zu placements\n", panel.path.c_str(),
                  panel.windows.size(), scene.NewPlacements().size());

      // The pictures are taken on short final, the autopilot still engaged;
      // then the flight goes on to the wire and its checks.
      host::flights::FlightPlayer player(engine, flight);
      // The dimmer as the options set it, once the flight's first keys are
      // in (it keys the panel lights off at its start).
      player.Step();
      host::render::ApplyInstrumentDimmer(*lighting_settings, engine.Variables());
      player.RunThrough(panels::kShortFinalCycle);
      // Resolved only now because it reads the engine's variables, which must stand at short
      // final. The engine is not stepped until every window is drawn, so one lighting serves them
      // all and the pictures show the same moment.
      const host::render::Lighting lighting =
          host::render::ResolveLighting(*lighting_settings, engine.Variables());
      // With an error code the call does not throw a filesystem error, which neither handler below
      // would catch. A directory that is already there is no error.
      std::error_code error;
      fs::create_directories(out_directory, error);
      if (error) {
        std::cerr << "kestrovan-panel demo: " << out_directory.string() << ": " << error.message()
                  << '\n';
        return kExitFailed;
      }
      // Each window is written while the next is drawn.
      host::render::ImageWriter writer(host::render::DefaultImageWriterThreads());
      for (const host::PanelWindow& window : panel.windows) {
        const auto start = std::chrono::steady_clock::now();
        scene.Render(window.number, lighting);
        const auto drawn = std::chrono::steady_clock::now();
        // Drawn a second time with nothing stepped in between, to measure what an unchanged frame
        // costs. The file is handed over only after both clock readings, so neither time includes
        // writing it.
        const host::render::FrameStats again = scene.Render(window.number, lighting);
        const auto redrawn = std::chrono::steady_clock::now();
        const fs::path file = out_directory / FileNameOf(window);
        host::render::WindowRenderer& renderer = scene.Window(window.number);
        writer.Write(scene.Surface(window.number), host::render::ImageFormat::Png, file.string());
        std::printf(
            "  wrote    %-32s %4d x %-4d %-20s %2zu gauges, drawn in %.1f ms (unchanged "
            "frame: %d redrawn, %.2f ms)\n",
            file.string().c_str(), renderer.size().width, renderer.size().height,
            window.title.c_str(), renderer.placement_count(), Milliseconds(drawn - start),
            again.placements_drawn, Milliseconds(redrawn - drawn));
      }
      std::string write_error;
      // A picture that could not be written is reported here, not at its Write call. Asking before
      // the flight goes on ends the demo with status 1 without flying the rest.
      if (!writer.Finish(&write_error)) {
        std::cerr << "kestrovan-panel demo: " << write_error << '\n';
        return kExitFailed;
      }
      // The counts and checks below cover the flight up to the wire, so they are read only after
      // this.
      player.Run();
      std::printf(
          "  flight   %zu variables, %zu actions, %d update cycles (%.1f s), pictures at "
          "cycle %d (%.1f s)\n",
          flight.variables.size(), flight.actions.size(), flight.cycles,
          flight.cycles / kCyclesPerSecond, panels::kShortFinalCycle,
          panels::kShortFinalCycle / kCyclesPerSecond);
      std::printf("  events   %llu key events and %zu window toggles from the gauges\n",
                  static_cast<unsigned long long>(engine.Record().EventCount()),
                  engine.Record().WindowToggles().size());
      std::printf("  sounds   %zu played on %s (clicks and the height calls)\n",
                  player.Plays().size(),
                  platform::DescribeSoundOutput(platform::SelectedSoundOutput()).c_str());
      if (!player.Failures().empty()) {
        // Standard output may be buffered, so it is flushed first to keep the report above the
        // failures when both streams go to the same place.
        std::fflush(stdout);
        std::cerr << "kestrovan-panel demo: the flight's checks did not hold:\n"
                  << host::flights::DescribeFailures(player.Failures());
        return kExitFailed;
      }
      std::printf("  checks   %zu expectations held (height calls, gear, hook, flaps, autopilot)\n",
                  flight.expectations.size());
      // Pictures that could not be drawn are only mentioned; the exit status stays 0.
      const auto& problems = pictures.problems();
      if (!problems.empty())
        std::printf("  missing  %zu pictures could not be drawn (first: %s)\n", problems.size(),
                    problems.front().c_str());
      std::printf("  pictures %zu decoded, each once\n", pictures.decoded_count());
      // main shuts the sound output down once the verb returns, so the last sounds are waited for
      // here.
      platform::WaitForSoundsToFinish(2000000);
      return kExitOk;
    } catch (const host::PanelFileError& error) {
      std::cerr << "kestrovan-panel demo: " << error.what() << '\n';
      // A panel that cannot be read counts as bad usage, as in the play and panel verbs; an engine
      // error is a failure, status 1.
      return kExitUsage;
    } catch (const host::EngineError& error) {
      std::cerr << "kestrovan-panel demo: " << error.what() << '\n';
      return kExitFailed;
    }
  }();
}

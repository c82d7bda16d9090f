// kestrovan-panel serve: the live cockpit in the browser.
//
//   kestrovan-panel serve [--panel FILE] [--listen [ADDRESS:]PORT]
//                         [--flight [FILE.flight.json] | --still] [--night] [--module PATH]
//
// Loads the module, places the panel (the built-in cockpit unless --panel
// names one) in the carrier approach's flight state, runs the update cycle
// at 18 a second and serves the page that shows it live, at
// http://127.0.0.1:8080/ unless --listen says otherwise (port 0 picks a free
// one; the URL printed says which). By default the demo flight swings every
// needle; --flight FILE flies a timeline instead, --still keeps the state.
// Ctrl-C ends it.
//
// Implements: the page (web/) with every window, mouse, cursors, tooltips,
// sound, variables, events, failures, day/night, pause and step (see
// host/server/). Not yet: several views of different sizes at once.
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "apps/bench_options.h"
#include "apps/commands.h"
#include "host/engine.h"
#include "host/flights/timeline.h"
#include "host/render/module_pictures.h"
#include "host/server/cockpit_session.h"
#include "host/server/web_server.h"
#include "panels/flight_state.h"
#include "panels/panel_source.h"

namespace {

constexpr const char* kUsage =
    "usage: kestrovan-panel serve [--panel FILE] [--listen [ADDRESS:]PORT] "
    "[--flight [FILE.flight.json] | --still] [--night] [--module PATH]\n";

struct ServeOptions {
  std::optional<std::string> panel;
  host::server::ListenAddress listen;
  host::server::FlightKind flight = host::server::FlightKind::Demo;
  std::optional<std::string> timeline;
  bool night = false;
};

int Usage(const std::string& message) {
  std::cerr << "kestrovan-panel serve: " << message << '\n' << kUsage;
  return kExitUsage;
}

// The radio altimeter's DH knob (right button: on), so that it calls its
// heights as the demo flight swings through them.
constexpr const char* kRadioAltimeterOn =
    R"({"cmd":"mouse","id":"Window00.gauge29","x":285,"y":270,"button":"right"})";

int Serve(const BenchOptions& module, const ServeOptions& options) {
  host::Engine engine(module.module_path);
  for (const panels::FlightVariable& v : panels::CarrierApproachState())
    engine.SetVariable(v.token, v.value);
  host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  const host::PanelFile panel = panels::LoadPanelOrDefault(options.panel);

  host::server::FlightChoice flight{.kind = options.flight};
  if (options.timeline) flight.timeline = host::flights::LoadTimeline(*options.timeline);
  host::server::CockpitSession cockpit(engine, panel, pictures, fonts, std::move(flight));
  if (options.flight == host::server::FlightKind::Demo && engine.TryFind("Window00.gauge29"))
    cockpit.Handle(kRadioAltimeterOn);
  if (options.night) cockpit.Handle(R"({"cmd":"lighting","night":true})");

  boost::asio::io_context io(1);
  std::optional<host::server::WebServer> server;
  try {
    server.emplace(io, options.listen, cockpit, engine.ModuleHandle());
  } catch (const std::runtime_error& error) {
    std::cerr << "kestrovan-panel serve: " << error.what() << '\n';
    return kExitFailed;
  }
  const std::string shown_address =
      options.listen.address.find(':') != std::string::npos ? "[" + options.listen.address + "]"
                                                            : options.listen.address;
  std::printf("kestrovan-panel serve: %s, %zu windows, %s\n", panel.path.c_str(),
              panel.windows.size(),
              options.flight == host::server::FlightKind::Still  ? "still"
              : options.flight == host::server::FlightKind::Demo ? "demo flight"
                                                                 : options.timeline->c_str());
  std::printf("  open     http://%s:%u/   (Ctrl-C ends it)\n", shown_address.c_str(),
              unsigned(server->Port()));
  std::fflush(stdout);

  // The update cycle: 18 a second of wall time, on the server's thread. A
  // click that acted brings the next cycle forward (but never closer than
  // half a period to the last), so the page shows its answer sooner; the
  // cycles after it keep the period.
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(host::kCyclePeriodUs);
  boost::asio::steady_timer timer(io);
  Clock::time_point next = Clock::now() + period;
  Clock::time_point last = Clock::now();
  std::function<void()> wait;
  auto tick = [&](const boost::system::error_code& error) {
    if (error) return;  // cancelled: brought forward, or stopping
    last = Clock::now();
    server->Tick();
    next += period;
    if (next < last - std::chrono::milliseconds(500)) next = last;  // fell far behind: no burst
    wait();
  };
  wait = [&] {
    timer.expires_at(next);
    timer.async_wait(tick);
  };
  server->OnInput([&] {
    const Clock::time_point soonest = std::max(Clock::now(), last + period / 2);
    if (soonest >= next) return;
    next = soonest;
    wait();  // cancels the wait pending
  });
  wait();

  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](const boost::system::error_code&, int) {
    timer.cancel();
    server->Stop();
    io.stop();
  });
  io.run();
  std::printf("kestrovan-panel serve: stopped after %lld cycles\n",
              static_cast<long long>(cockpit.Cycles()));
  return kExitOk;
}

}  // namespace

int RunServeCommand(VerbArguments arguments) {
  const auto module = TakeBenchOptions(arguments, "serve");
  if (!module) return kExitUsage;
  ServeOptions options;
  const std::vector<std::string>& args = module->rest;
  bool flight_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--panel" || arg == "--listen") {
      if (!has_value) return Usage(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--panel") {
        options.panel = value;
      } else {
        std::string error;
        const auto listen = host::server::ParseListen(value, &error);
        if (!listen) return Usage(error);
        options.listen = *listen;
      }
    } else if (arg == "--flight") {
      flight_given = true;
      if (has_value && !args[i + 1].empty() && args[i + 1][0] != '-') {
        options.flight = host::server::FlightKind::Timeline;
        options.timeline = args[++i];
      }
    } else if (arg == "--still") {
      options.flight = host::server::FlightKind::Still;
    } else if (arg == "--night") {
      options.night = true;
    } else {
      return Usage("unexpected argument '" + arg + "'");
    }
  }
  if (flight_given && options.flight == host::server::FlightKind::Still)
    return Usage("--flight and --still exclude each other");

  const int status = [&] {
    try {
      return Serve(*module, options);
    } catch (const host::flights::TimelineError& error) {
      std::cerr << "kestrovan-panel serve: " << error.what() << '\n';
      return kExitUsage;
    } catch (const host::PanelFileError& error) {
      std::cerr << "kestrovan-panel serve: " << error.what() << '\n';
      return kExitUsage;
    } catch (const host::EngineError& error) {
      std::cerr << "kestrovan-panel serve: " << error.what() << '\n';
      return kExitFailed;
    }
  }();
  host::render::ReleaseFontLibraries();
  return status;
}

// kestrovan-panel serve: the live cockpit in the browser.
//
//   kestrovan-panel serve [--panel FILE] [--listen [ADDRESS:]PORT]
//                         [--flight [FILE.flight.json] | --still] [--night] [--watch]
//                         [--feed udp:[ADDRESS:]PORT [--feed-map FILE]] [--module PATH]
//                         [--key-file FILE] [--view-only-key] [--require-key] [--start-now]
//
// Loads the module, places the panel (the built-in cockpit unless --panel
// names one) in the carrier approach's flight state, runs the update cycle
// at 18 a second and serves the page that shows it live, at
// http://127.0.0.1:8080/ unless --listen says otherwise (port 0 picks a free
// one; the URL printed says which). By default the demo motion swings every
// needle; --flight flies the built-in carrier approach
// (flights/carrier_approach.flight.json), --flight FILE another timeline,
// --still keeps the state; --watch loads the module again whenever its file
// is rebuilt, and the panel file (--panel) whenever it changes. Ctrl-C ends
// it.
//
// A flight (the demo motion or a timeline) starts when the first page
// connects, so that its beginning is seen, or at once with --start-now (a
// script that only posts commands). A timeline's expectations are reported
// on standard error as the flight reaches them (held, or failed with what
// was expected and what was read), with a summary line at its end.
//
// On loopback anyone on this machine may fly the panel, as before. On any
// other address (or with --require-key) the server asks a key of every page:
// a new random one each start unless --key-file gives one, printed once in
// the address to open (and drawn as a QR code for a tablet to scan);
// --view-only-key makes a second key, printed in its own address, that
// watches but changes nothing.
//
// Implements: the page (web/) with every window, mouse, cursors, tooltips,
// sound, variables, events, failures, day/night, pause and step (see
// host/server/). Not yet: several views of different sizes at once.
#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "apps/commands.h"
#include "apps/terminal_qr.h"
#include "apps/verb_command_line.h"
#include "host/engine.h"
#include "host/flights/flightgear_feed.h"
#include "host/flights/timeline.h"
#include "host/render/module_pictures.h"
#include "host/server/cockpit_session.h"
#include "host/server/web_server.h"
#include "panels/approach_state.h"
#include "panels/default_panel.h"
#include "panels/panel_source.h"

namespace {

struct ServeOptions {
  std::optional<std::string> panel;
  host::server::ListenAddress listen;
  host::server::FlightKind flight = host::server::FlightKind::Demo;
  std::optional<std::string> timeline;  // none with --flight: the built-in approach
  bool night = false;
  bool watch = false;
  std::optional<std::string> feed;
  std::optional<std::string> feed_map;
  std::optional<std::string> key_file;
  bool view_only_key = false;
  bool require_key = false;
  bool start_now = false;
  host::server::AccessKeys keys;  // chosen from the three above
};

// The keys the server asks for: none on loopback unless a key option is
// given. Throws std::runtime_error with the reason when the key file will
// not do or no random key can be made.
host::server::AccessKeys ChooseKeys(const ServeOptions& options) {
  host::server::AccessKeys keys;
  const bool asked = options.require_key || options.key_file || options.view_only_key;
  if (!asked && host::server::IsLoopbackAddress(options.listen.address)) return keys;
  if (options.key_file) {
    std::ifstream file(*options.key_file, std::ios::binary);
    if (!file.is_open())
      throw std::runtime_error("--key-file " + *options.key_file + ": cannot be opened");
    std::string text(4096, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    if (file.bad())
      throw std::runtime_error("--key-file " + *options.key_file + ": cannot be read");
    text.resize(size_t(file.gcount()));
    std::string error;
    const auto key = host::server::KeyFromFileText(text, &error);
    if (!key) throw std::runtime_error("--key-file " + *options.key_file + ": " + error);
    keys.full = *key;
  } else {
    keys.full = host::server::MakeKey();
  }
  if (options.view_only_key) keys.view_only = host::server::MakeKey();
  return keys;
}

// A message quoting a file's bytes, with its control characters written
// as \xNN: an ESC from the file must not reach the terminal.
std::string Printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(byte));
    shown += escaped;
  }
  return shown;
}

// When the module file was last written, or none while it cannot be read
// (a build writing it).
std::optional<std::filesystem::file_time_type> WrittenAt(const std::string& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error || std::filesystem::file_size(path, error) == 0 || error) return std::nullopt;
  return time;
}

// The radio altimeter's DH knob (right button: on), so that it calls its
// heights as the demo flight swings through them.
constexpr const char* kRadioAltimeterOn =
    R"({"cmd":"mouse","id":"Window00.gauge29","x":285,"y":270,"button":"right"})";

int Serve(const std::string& module_path, const ServeOptions& options) {
  host::Engine engine(module_path);
  // A timeline flies from what it keys, as `play` flies it, so that its
  // expectations hold or fail here as they do there; the demo motion and a
  // still cockpit show the approach's state.
  if (options.flight != host::server::FlightKind::Timeline)
    panels::SetVariables(engine, panels::CarrierApproachVariables(module_path));
  auto pictures = std::make_unique<host::render::PictureStore>(
      host::render::ModulePictures(engine.ModuleHandle()));
  host::render::FontCache fonts;
  const host::PanelFile panel = panels::LoadPanelOrDefault(options.panel);

  host::server::FlightChoice flight{.kind = options.flight, .wait_for_start = !options.start_now};
  if (options.flight == host::server::FlightKind::Demo)
    flight.demo_commands.push_back(kRadioAltimeterOn);
  if (options.flight == host::server::FlightKind::Timeline)
    flight.timeline = options.timeline
                          ? host::flights::LoadTimeline(*options.timeline, panels::BuiltInFlights())
                          : host::flights::ParseTimeline(panels::CarrierApproachFlight(),
                                                         panels::kCarrierApproachFlightName);
  host::server::CockpitSession cockpit(engine, panel, *pictures, fonts, std::move(flight));
  // What the flight reports, as it happens; the file's words quoted safely.
  cockpit.OnFlightReport([](const std::string& line) {
    std::fprintf(stderr, "kestrovan-panel serve: %s\n", Printable(line).c_str());
  });
  std::optional<host::flights::FeedLayout> feed_layout;
  std::optional<host::flights::FeedSocket> feed;
  if (options.feed) {
    try {
      feed_layout = options.feed_map ? host::flights::FeedLayout::WithMapFile(*options.feed_map)
                                     : host::flights::FeedLayout();
      feed.emplace(*options.feed, *feed_layout);
    } catch (const host::flights::FeedMapError& error) {
      std::cerr << "kestrovan-panel serve: --feed-map: " << error.what() << '\n';
      return kExitUsage;
    } catch (const std::runtime_error& error) {
      std::cerr << "kestrovan-panel serve: --feed: " << error.what() << '\n';
      return kExitUsage;
    }
    cockpit.AttachFeed(*feed);
  }
  if (options.night) cockpit.Handle(R"({"cmd":"lighting","night":true,"instruments":1})");

  boost::asio::io_context io(1);
  std::optional<host::server::WebServer> server;
  try {
    server.emplace(io, options.listen, cockpit, engine.ModuleHandle(), options.keys);
  } catch (const std::runtime_error& error) {
    std::cerr << "kestrovan-panel serve: " << error.what() << '\n';
    return kExitFailed;
  }
  // A restart loads the module afresh: the waves are read through it.
  cockpit.OnModuleLoaded([&] { server->SetModule(engine.ModuleHandle()); });
  const std::string shown_address = options.listen.address.find(':') != std::string::npos
                                        ? "[" + options.listen.address + "]"
                                        : options.listen.address;
  std::printf(
      "kestrovan-panel serve: %s, %zu windows, %s\n", panel.path.c_str(), panel.windows.size(),
      options.feed && options.flight == host::server::FlightKind::Still ? "flown by FlightGear"
      : options.flight == host::server::FlightKind::Still               ? "still"
      : options.flight == host::server::FlightKind::Demo                ? "demo flight"
      : options.timeline                                                ? options.timeline->c_str()
                                                                        : "the carrier approach");
  if (feed)
    std::printf(
        "  feed     FlightGear on udp:%s:%u, %zu fields a line (docs/flightgear/README.md)\n",
        feed->Address().c_str(), unsigned(feed->Port()), feed_layout->Fields().size());
  // The keys go to stdout only, in the addresses the user asked for.
  const std::string page = "http://" + shown_address + ":" + std::to_string(server->Port()) + "/";
  const host::server::AccessKeys& keys = server->Keys();
  if (keys.Required()) {
    const std::string url = page + "?key=" + keys.full;
    std::printf("  open     %s   (Ctrl-C ends it)\n", url.c_str());
    if (!keys.view_only.empty())
      std::printf("  watch    %s?key=%s   (view only)\n", page.c_str(), keys.view_only.c_str());
    std::printf("  key      a page without it gets no state and sends no command\n%s",
                TerminalQrCode(url).c_str());
  } else {
    std::printf("  open     %s   (Ctrl-C ends it)\n", page.c_str());
  }
  if (cockpit.Waiting()) std::printf("  flight   starts when the first page connects\n");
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
  std::string feed_trouble;
  std::function<void()> wait;
  auto tick = [&](const boost::system::error_code& error) {
    if (error) return;  // cancelled: brought forward, or stopping
    last = Clock::now();
    if (cockpit.Waiting() && server->Pages() > 0) cockpit.Start();
    server->Tick();
    if (feed) {  // said once when it begins, as the page's bar says it while it lasts
      std::string trouble = host::flights::FeedTrouble(*feed, feed->Status());
      if (!trouble.empty() && feed_trouble.empty())
        std::fprintf(stderr, "kestrovan-panel serve: feed: %s\n", trouble.c_str());
      feed_trouble = std::move(trouble);
    }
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

  // --watch: a rebuilt module is loaded while the bench runs; the pages keep
  // their connections and get the new gauges whole. A file that does not
  // load leaves the running module as it is.
  boost::asio::steady_timer watch_timer(io);
  std::optional<std::filesystem::file_time_type> written = WrittenAt(engine.ModulePath());
  std::optional<std::filesystem::file_time_type> panel_written =
      options.panel ? WrittenAt(*options.panel) : std::nullopt;
  std::function<void()> watch = [&] {
    watch_timer.expires_after(std::chrono::milliseconds(500));
    watch_timer.async_wait([&](const boost::system::error_code& error) {
      if (error) return;
      const auto now = WrittenAt(engine.ModulePath());
      if (now && now != written) {
        written = now;
        try {
          const host::ReloadResult reloaded = engine.Reload();
          auto fresh = std::make_unique<host::render::PictureStore>(
              host::render::ModulePictures(engine.ModuleHandle()));
          cockpit.ModuleReloaded(*fresh);
          pictures = std::move(fresh);  // the old store goes after the scene that used it
          server->SetModule(engine.ModuleHandle());
          cockpit.Notice("module reloaded: " + reloaded.module_path);
          std::printf("  reload   %s: %zu placements made again%s\n", reloaded.module_path.c_str(),
                      reloaded.placed.size(), reloaded.failed.empty() ? "" : " (some refused)");
        } catch (const host::EngineError& failure) {
          cockpit.Notice(std::string("the rebuilt module was not loaded: ") + failure.what());
          std::fprintf(stderr, "kestrovan-panel serve: reload: %s\n", failure.what());
        }
        std::fflush(stdout);
      }
      const auto panel_now = options.panel ? WrittenAt(*options.panel) : std::nullopt;
      if (panel_now && panel_now != panel_written) {
        panel_written = panel_now;
        try {
          const host::PanelFile changed = panels::LoadPanelOrDefault(options.panel);
          cockpit.PanelReloaded(changed);
          cockpit.Notice("panel reloaded: " + changed.path);
          std::printf("  reload   %s: %zu windows placed again\n", changed.path.c_str(),
                      changed.windows.size());
        } catch (const host::PanelFileError& failure) {
          const std::string shown = Printable(failure.what());
          cockpit.Notice("the changed panel was not loaded: " + shown);
          std::fprintf(stderr, "kestrovan-panel serve: reload: %s (the panel shown stays)\n",
                       shown.c_str());
        } catch (const host::EngineError& failure) {
          const std::string shown = Printable(failure.what());  // may quote the file's names
          cockpit.Notice("the changed panel was not placed: " + shown);
          std::fprintf(stderr, "kestrovan-panel serve: reload: %s\n", shown.c_str());
        }
        std::fflush(stdout);
      }
      watch();
    });
  };
  if (options.watch) watch();

  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  bool interrupted = false;
  signals.async_wait([&](const boost::system::error_code& error, int) {
    interrupted = !error;
    timer.cancel();
    watch_timer.cancel();
    server->Stop();
    io.stop();
  });
  io.run();
  std::printf("kestrovan-panel serve: stopped after %lld cycles\n",
              static_cast<long long>(cockpit.Cycles()));
  // A timeline stopped before its end: where its expectations stood.
  if (const auto summary = cockpit.FlightSummary(); summary && !cockpit.FlightDone()) {
    std::fflush(stdout);
    std::fprintf(stderr, "kestrovan-panel serve: stopped before the flight's end: %s\n",
                 summary->c_str());
  }
  return interrupted ? 128 + SIGINT : kExitOk;
}

}  // namespace

int RunServeCommand(VerbArguments arguments) {
  VerbCommandLine command_line("serve",
                               "The live cockpit in the browser: the panel runs at 18 cycles a "
                               "second and a page shows it (Ctrl-C ends it).");
  ServeOptions options;
  std::string listen;
  std::optional<std::string> timeline;
  bool still = false;
  CLI::App& app = command_line.app();
  app.add_option("--panel", options.panel, "panel file (default: the built-in cockpit)")
      ->type_name("FILE");
  app.add_option("--listen", listen, "where the page is served (default 127.0.0.1:8080)")
      ->type_name("[ADDRESS:]PORT");
  app.add_option("--flight", timeline,
                 "fly a timeline (without a file: the built-in carrier approach)")
      ->expected(0, 1)
      ->type_name("[FILE.flight.json]");
  app.add_flag("--still", still, "keep the flight state still");
  app.add_flag("--night", options.night, "the cockpit at night");
  app.add_flag("--watch", options.watch,
               "load the module again whenever its file is rebuilt, and the panel file when "
               "it changes");
  app.add_option("--feed", options.feed, "a live FlightGear flies the panel")
      ->type_name("udp:[ADDRESS:]PORT");
  app.add_option("--feed-map", options.feed_map, "your own feed rows (docs/flightgear/README.md)")
      ->type_name("FILE");
  app.add_option("--key-file", options.key_file,
                 "the key pages need beyond loopback (its first line; default: a new random one)")
      ->type_name("FILE");
  app.add_flag("--view-only-key", options.view_only_key,
               "make a second key, for pages that watch but change nothing");
  app.add_flag("--require-key", options.require_key,
               "ask for a key on loopback too (as --key-file and --view-only-key do)");
  app.add_flag("--start-now", options.start_now,
               "start the flight at once, not when the first page connects");
  if (const auto status = command_line.Parse(arguments)) return *status;
  if (!listen.empty()) {
    std::string error;
    const auto address = host::server::ParseListen(listen, &error);
    if (!address) return command_line.UsageError("--listen: " + error);
    options.listen = *address;
  }
  try {
    options.keys = ChooseKeys(options);
  } catch (const std::runtime_error& error) {
    return command_line.UsageError(error.what());
  }
  const bool flight_given = app.count("--flight") > 0;
  if (flight_given && still)
    return command_line.UsageError("--flight and --still exclude each other");
  if (options.feed_map && !options.feed)
    return command_line.UsageError("--feed-map goes with --feed");
  if (still || (options.feed && !flight_given)) options.flight = host::server::FlightKind::Still;
  if (flight_given) {
    options.flight = host::server::FlightKind::Timeline;
    if (timeline && !timeline->empty()) options.timeline = *timeline;
  }
  const int status = [&] {
    try {
      return Serve(command_line.ModulePath(), options);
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
  return status;
}

// kestrovan-panel script [--module PATH] [--record FILE.flight.json]: the
// JSON-lines control protocol on stdin and stdout (docs/protocol.md). Runs
// until the end of input, or Ctrl-C (exit status 130). --record writes what
// the session did to the gauges as a timeline file (docs/flights.md) that
// `play` replays: whole, when the session ends either way, or not at all.
#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "apps/commands.h"
#include "apps/verb_command_line.h"
#include "host/base/file_replacing.h"
#include "host/engine.h"
#include "host/engine_error.h"
#include "host/flights/flight_recorder.h"
#include "host/protocol/script_session.h"
#include "panels/panel_source.h"
#include "platform/sound_control.h"

namespace {

constexpr int kExitInterrupted = 128 + SIGINT;

// Ctrl-C or a TERM ends the session as the end of input does: the read
// waiting for the next line is interrupted (no SA_RESTART).
volatile std::sig_atomic_t interrupted = 0;
void Interrupt(int) { interrupted = 1; }

void CatchInterrupts() {
#ifdef _WIN32
  // The console's Ctrl-C ends the wait for input there on its own.
  std::signal(SIGINT, Interrupt);
  std::signal(SIGTERM, Interrupt);
#else
  struct sigaction action{};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
#endif
}

}  // namespace

int RunScriptCommand(VerbArguments arguments) {
  VerbCommandLine command_line(
      "script", "The JSON-lines control protocol on standard input and output (docs/protocol.md).");
  std::optional<std::string> record;
  command_line.app()
      .add_option("--record", record, "write what the session did as a timeline file")
      ->type_name("FILE.flight.json");
  if (const auto status = command_line.Parse(arguments)) return *status;
  host::FileReplacing record_file;
  if (record) {  // fail now, not after the session
    std::string why;
    if (!record_file.Open(*record, &why))
      return command_line.UsageError("--record: cannot write " + *record + ": " + why);
  }
  CatchInterrupts();
  try {
    host::Engine engine(command_line.ModulePath());
    host::ScriptSession session(engine, panels::LoadPanelOrDefault);
    host::flights::FlightRecorder recorder;
    if (record) session.ObserveCommands([&](const auto& command) { recorder.Command(command); });
    session.Run(std::cin, std::cout);
    if (interrupted) std::cerr << "kestrovan-panel script: interrupted: the session ends here\n";
    if (!std::cout && !interrupted) {  // Run stopped at the reply it could not write
      std::cerr << "kestrovan-panel script: cannot write to standard output: "
                << std::strerror(errno) << '\n';
      return kExitFailed;
    }
    if (record) {
      std::string why;
      if (!record_file.Commit(recorder.Timeline("recorded by kestrovan-panel script"), &why)) {
        std::cerr << "kestrovan-panel script: --record: cannot write " << *record << ": " << why
                  << " (nothing written)\n";
        return kExitFailed;
      }
      const int cycles = recorder.WrittenCycles();
      std::cerr << "kestrovan-panel script: recorded " << cycles
                << (cycles == 1 ? " cycle" : " cycles") << " to " << *record
                << (recorder.Cycles() == 0 ? " (the session ran none; a timeline has at least one)"
                                           : "")
                << '\n';
    }
    if (interrupted) return kExitInterrupted;
    // Let the last clicks play out before the gauges unload and release them.
    platform::WaitForSoundsToFinish(2000000);
    return kExitOk;
  } catch (const host::EngineError& error) {
    std::cerr << "kestrovan-panel script: " << error.what() << '\n';
    return kExitFailed;
  }
}

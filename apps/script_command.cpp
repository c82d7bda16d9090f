// kestrovan-panel script [--module PATH]: the JSON-lines control protocol
// on stdin and stdout (docs/protocol.md). Runs until the end of input.
#include <cerrno>
#include <cstring>
#include <iostream>

#include "apps/bench_options.h"
#include "apps/commands.h"
#include "host/engine.h"
#include "host/engine_error.h"
#include "host/script_session.h"
#include "panels/panel_source.h"
#include "platform/sound_control.h"

int RunScriptCommand(VerbArguments arguments) {
  const auto options = TakeBenchOptions(arguments, "script");
  if (!options) return kExitUsage;
  if (!options->rest.empty()) {
    std::cerr << "kestrovan-panel script: unexpected argument '" << options->rest[0] << "'\n";
    return kExitUsage;
  }
  try {
    host::Engine engine(options->module_path);
    host::ScriptSession session(engine, panels::LoadPanelOrDefault);
    session.Run(std::cin, std::cout);
    if (!std::cout) {  // Run stopped at the reply it could not write
      std::cerr << "kestrovan-panel script: cannot write to standard output: "
                << std::strerror(errno) << '\n';
      return kExitFailed;
    }
    // Let the last clicks play out before the gauges unload and release them.
    platform::WaitForSoundsToFinish(2000000);
    return kExitOk;
  } catch (const host::EngineError& error) {
    std::cerr << "kestrovan-panel script: " << error.what() << '\n';
    return kExitFailed;
  }
}

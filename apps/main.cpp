// kestrovan-panel: the panel bench. The first argument names a verb; each
// verb lives in its own apps/<verb>_command.cpp and has one line below.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "apps/bench_options.h"
#include "apps/commands.h"
#include "platform/sound_control.h"

namespace {

struct Verb {
  const char* name;
  const char* summary;
  int (*run)(VerbArguments arguments);
};

constexpr Verb kVerbs[] = {
    {"list", "list the module's gauges with width and background size", RunListCommand},
    {"script", "run the JSON-lines control protocol on stdin/stdout", RunScriptCommand},
    {"render", "draw a panel window or one gauge to a PNG file", RunRenderCommand},
    {"demo", "fly the built-in carrier approach and draw the cockpit to out/", RunDemoCommand},
    {"play", "fly a timeline file, check its expectations, write frames or a video", RunPlayCommand},
    {"serve", "serve the live cockpit to a browser (HTTP and WebSocket)", RunServeCommand},
    {"feed-protocol", "print the FlightGear protocol file of the live feed", RunFeedProtocolCommand},
};

void PrintUsage(std::ostream& out) {
  out << "usage: kestrovan-panel VERB [--module PATH] [ARGUMENTS]\n\nverbs:\n";
  for (const Verb& verb : kVerbs) {
    std::string name = verb.name;
    name.resize(std::max<size_t>(name.size() + 1, 10), ' ');
    out << "  " << name << verb.summary << '\n';
  }
  out << "\noptions of the verbs that load the module:\n" << BenchOptionsHelp();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (arguments.empty()) {
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  const std::string& name = arguments[0];
  if (name == "help" || name == "--help" || name == "-h") {
    PrintUsage(std::cout);
    return kExitOk;
  }
  for (const Verb& verb : kVerbs) {
    if (name == verb.name) {
      const int status = verb.run(VerbArguments(arguments).subspan(1));
      // Completes a wave file being written and closes the audio device.
      platform::ShutdownSoundOutput();
      return status;
    }
  }
  std::cerr << "kestrovan-panel: unknown verb '" << name << "'\n\n";
  PrintUsage(std::cerr);
  return kExitUsage;
}

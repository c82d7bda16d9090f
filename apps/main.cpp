// kestrovan-panel: the panel bench. The first argument names a verb; each
// verb lives in its own apps/<verb>_command.cpp and has one line below.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
    {"play", "fly a timeline file, check its expectations, write frames or a video",
     RunPlayCommand},
    {"feed-protocol", "print the FlightGear protocol file of the live feed",
     RunFeedProtocolCommand},
    {"serve", "serve the live cockpit to a browser (HTTP and WebSocket)", RunServeCommand},
};

// What every verb does at its end: the font libraries let go of their
// caches (every cairo object of the verb is gone by now), and output that
// could not be written is an error, not a silent success.
int FinishVerb(const char* verb, int status) {
  ReleaseVerbResources();
  if (status != kExitOk) return status;  // the verb said what went wrong
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int reason = errno;
  std::cout.flush();
  if (!flushed || std::ferror(stdout) || !std::cout) {
    std::cerr << "kestrovan-panel " << verb << ": cannot write to standard output"
              << (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string()) << '\n';
    return kExitFailed;
  }
  return status;
}

void PrintUsage(std::ostream& out) {
  out << "usage: kestrovan-panel VERB [--module PATH] [ARGUMENTS]\n\nverbs:\n";
  for (const Verb& verb : kVerbs) {
    std::string name = verb.name;
    name.resize(std::max<size_t>(name.size() + 1, 10), ' ');
    out << "  " << name << verb.summary << '\n';
  }
  out << "\n'kestrovan-panel VERB --help' lists a verb's options, and --version the bench's\n"
         "and the module's versions.\n";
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
  // Into a file or a pipe, the output is written out at the end, where a
  // write error can still say why.
  if (!::isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IOFBF, size_t{1} << 20);
  for (const Verb& verb : kVerbs) {
    if (name == verb.name) {
      const int status = verb.run(VerbArguments(arguments).subspan(1));
      // Completes a wave file being written and closes the audio device.
      platform::ShutdownSoundOutput();
      return FinishVerb(verb.name, status);
    }
  }
  std::cerr << "kestrovan-panel: unknown verb '" << name << "'\n\n";
  PrintUsage(std::cerr);
  return kExitUsage;
}

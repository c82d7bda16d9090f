// kestrovan-panel: the panel bench. The first argument names a verb; each
// verb lives in its own apps/<verb>_command.cpp and has one line below.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/bench_options.h"
#include "apps/commands.h"
#include "apps/verb_command_line.h"
#include "host/base/name_suggestions.h"
#include "platform/sound_control.h"

namespace {

struct Verb {
  const char* name;
  const char* summary;
  int (*run)(VerbArguments arguments);  // null: not in this build
};

// The Windows bench leaves out what draws (cairo) and what listens on
// POSIX sockets; its help lists only the verbs it has.
#if defined(_WIN32)
#define DRAWING_VERB(run) nullptr
#else
#define DRAWING_VERB(run) run
#endif

constexpr Verb kVerbs[] = {
    {"list", "list the module's gauges with width and background size", RunListCommand},
    {"describe", "what a gauge holds: elements, mouse areas, variables, events, parameters",
     RunDescribeCommand},
    {"script", "run the JSON-lines control protocol on stdin/stdout", RunScriptCommand},
    {"panel", "check a panel file: what the bench makes of each window and gauge line",
     DRAWING_VERB(RunPanelCommand)},
    {"render", "draw a panel window or one gauge to a PNG file", DRAWING_VERB(RunRenderCommand)},
    {"demo", "fly the built-in carrier approach and draw the cockpit to out/",
     DRAWING_VERB(RunDemoCommand)},
    {"play", "fly a timeline file, check its expectations, write frames or a video",
     DRAWING_VERB(RunPlayCommand)},
    {"feed-protocol", "print the FlightGear protocol file of the live feed",
     DRAWING_VERB(RunFeedProtocolCommand)},
    {"serve", "serve the live cockpit to a browser (HTTP and WebSocket)",
     DRAWING_VERB(RunServeCommand)},
};

// kestrovan-panel --version [--module PATH]: the bench's version and the module's.
int RunVersion(VerbArguments arguments) {
  VerbCommandLine command_line("--version", "The bench's version and the module's.");
  if (const auto status = command_line.Parse(arguments)) return *status;
  std::cout << VersionText(command_line.ModulePath()) << '\n';
  return kExitOk;
}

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
    if (verb.run == nullptr) continue;
    std::string name = verb.name;
    name.resize(std::max<size_t>(name.size() + 1, 15), ' ');
    out << "  " << name << verb.summary << '\n';
  }
  out << "\n'kestrovan-panel VERB --help' lists a verb's options, and\n"
         "'kestrovan-panel --version' the bench's and the module's versions.\n";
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
  if (name == "--version")
    return FinishVerb("--version", RunVersion(VerbArguments(arguments).subspan(1)));
  // Into a file or a pipe, the output is written out at the end, where a
  // write error can still say why.
  if (!::isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IOFBF, size_t{1} << 20);
  for (const Verb& verb : kVerbs) {
    if (name == verb.name && verb.run == nullptr) {
      std::cerr << "kestrovan-panel " << name
                << ": not in the Windows bench (use the Linux bench)\n";
      return kExitUsage;
    }
    if (name == verb.name) {
      const int status = verb.run(VerbArguments(arguments).subspan(1));
      // Completes a wave file being written and closes the audio device.
      platform::ShutdownSoundOutput();
      return FinishVerb(verb.name, status);
    }
  }
  std::vector<std::string_view> names;
  for (const Verb& verb : kVerbs)
    if (verb.run != nullptr) names.emplace_back(verb.name);
  std::cerr << "kestrovan-panel: unknown verb '" << name << "'" << host::DidYouMean(name, names)
            << "\n\n";
  PrintUsage(std::cerr);
  return kExitUsage;
}

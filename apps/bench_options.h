// The options every verb that loads the gauge module shares: which module,
// which sound output, and how the bench presents itself to the module (main
// window class, program name, resource language).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/commands.h"

// The module next to this program's build tree, else the one it was built with.
std::string DefaultModulePath();

struct BenchOptions {
  std::string module_path;
  std::vector<std::string> rest;  // arguments not taken here, in order
};

// Takes --module PATH, --audio device|none|wav:FILE|record|off,
// --main-window-class NAME, --program-name PATH and --language fr|en out of
// `arguments` (also in the --name=value form) and applies the platform
// settings at once. On a bad option, prints the error and returns none (the
// caller exits with kExitUsage).
std::optional<BenchOptions> TakeBenchOptions(VerbArguments arguments, const char* verb);

// The help text of those options.
const char* BenchOptionsHelp();

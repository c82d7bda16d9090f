// The --module PATH option shared by the verbs that load the gauge module.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/commands.h"

// The module next to this program's build tree, else the one it was built with.
std::string DefaultModulePath();

struct ModuleOptions {
  std::string module_path;
  std::vector<std::string> rest;  // arguments not taken here, in order
};

// Takes "--module PATH" and "--module=PATH" out of `arguments`. On a missing
// path, prints the error and returns none (the caller exits with kExitUsage).
std::optional<ModuleOptions> TakeModuleOption(VerbArguments arguments, const char* verb);

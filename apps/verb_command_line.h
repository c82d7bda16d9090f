// One verb's command line, read by CLI11: the verb's own options and, for
// the verbs that load the module, the options they all share (--module,
// --audio, --main-window-class, --program-name, --language). Every verb
// answers `--help` with its usage and `--version` with the bench's version
// and the module's (exit 0), and every usage error has one shape:
//
//   kestrovan-panel render: --window: Value 120 not in range 0 to 99
//   Run 'kestrovan-panel render --help' for its options.
//
// with exit status 2. Numbers and ranges are checked by CLI11's validators,
// in one place per option.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "apps/commands.h"

class VerbCommandLine {
 public:
  VerbCommandLine(const char* verb, const char* description, bool loads_module = true);

  CLI::App& app() { return app_; }

  // Parses the arguments after the verb and, when it loads the module,
  // applies the shared options to the platform. Returns the status to exit
  // with now (help, version, a usage error), or none to go on.
  std::optional<int> Parse(VerbArguments arguments);

  // A usage error found after parsing (options that exclude each other),
  // in the shape of the others; returns kExitUsage.
  int UsageError(const std::string& message) const;

  // The module to load: --module, else the one beside the bench.
  const std::string& ModulePath() const { return module_path_; }

 private:
  std::string verb_;
  bool loads_module_;
  CLI::App app_;
  std::string module_path_;
  std::string audio_, window_class_, program_name_, language_;
};

// A whole number as written: digits with an optional minus, nothing else
// (checked before a range, so "1.5" and "0x10" are refused as such).
CLI::Validator WholeNumber();

// "kestrovan-panel 1.0.0", and the module's own version when it has one.
std::string VersionText(const std::string& module_path);

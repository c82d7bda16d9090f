/*
 * Takes --module out of a verb's arguments and hands the rest back in order. Without the option,
 * the path comes from a search around the executable, then from the build-time default.
 */
#include "apps/module_option.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kModuleFileName = "Kestrovan_Instr.gau";

fs::path ExecutableDirectory() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  // An empty path tells DefaultModulePath to skip the search and return the built-in path.
  return error ? fs::path() : self.parent_path();
}

}  // namespace

std::string DefaultModulePath() {
  const fs::path built_at = KESTROVAN_DEFAULT_MODULE_PATH;
  const fs::path directory = ExecutableDirectory();
  if (!directory.empty()) {
    // build/apps/kestrovan-panel next to build/Kestrovan_Instr.gau, or an
    // installed copy beside its module.
    for (const fs::path& candidate :
         {directory.parent_path() / kModuleFileName, directory / kModuleFileName}) {
      std::error_code error;
      // The first match wins, so the parent directory's module is preferred over one beside the
      // executable.
      if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
  }
  return built_at.string();
}

std::optional<ModuleOptions> TakeModuleOption(VerbArguments arguments, const char* verb) {
  ModuleOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--module") {
      if (i + 1 >= arguments.size()) {
        std::cerr << "kestrovan-panel " << verb << ": --module needs a path\n";
        return std::nullopt;
      }
      options.module_path = arguments[++i];
    } else if (argument.rfind("--module=", 0) == 0) {
      // "--module=" is 9 characters long, so "--module=a.gau" leaves "a.gau".
      options.module_path = argument.substr(9);
      if (options.module_path.empty()) {
        std::cerr << "kestrovan-panel " << verb << ": --module needs a path\n";
        return std::nullopt;
      }
    } else {
      options.rest.push_back(argument);
    }
  }
  // Reached with an empty path when the option was absent, since "--module=" has already failed
  // above.
  if (options.module_path.empty()) options.module_path = DefaultModulePath();
  return options;
}

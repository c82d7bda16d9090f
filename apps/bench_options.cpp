/*
 * Splits a verb's command line into a module path and the arguments left for the verb, and applies
 * the other shared options on the way. Option values are first collected, then handed to the
 * sound, window class, program name and language setters, which are not part of the returned
 * options. A verb therefore calls TakeBenchOptions before it loads the module, as demo does.
 * Without --module, the path is looked for around the running executable, with a path fixed at
 * build time as the last resort.
 */
#include "apps/bench_options.h"

#include <filesystem>
#include <iostream>

#include "host/main_window.h"
#include "platform/program_file.h"
#include "platform/resources.h"
#include "platform/sound_control.h"

#if defined(_WIN32)
#include <windows.h>  // after ours: its macros would rename our wave constants
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kModuleFileName = "Kestrovan_Instr.gau";

fs::path ExecutableDirectory() {
#if defined(_WIN32)
  char self[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
  // GetModuleFileNameA returns the buffer size when the path was cut off, so a full buffer counts
  // as a failure just as 0 does. Either gives an empty path, which makes DefaultModulePath skip
  // its search.
  return length > 0 && length < sizeof self ? fs::path(self).parent_path() : fs::path();
#else
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
#endif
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
      // With the error_code overload, a candidate that cannot be examined counts as absent instead
      // of throwing.
      if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
  }
  return built_at.string();
}

const char* BenchOptionsHelp() {
  return "  --module PATH             the gauge module to load (default: the built Kestrovan_Instr.gau)\n"
         "  --audio OUTPUT            device, none (silent), wav:FILE, record (default) or off\n"
         "  --main-window-class NAME  class of the bench's main window (default FS98MAIN)\n"
         "  --program-name PATH       program file name the module sees\n"
         "  --language fr|en          resource language of the pictures (default fr)\n";
}

std::optional<BenchOptions> TakeBenchOptions(VerbArguments arguments, const char* verb) {
  static constexpr const char* kValued[] = {"--module", "--audio", "--main-window-class",
                                            "--program-name", "--language"};
  BenchOptions options;
  std::string audio, window_class, program_name, language;
  auto fail = [&](const std::string& message) -> std::optional<BenchOptions> {
    std::cerr << "kestrovan-panel " << verb << ": " << message << '\n';
    return std::nullopt;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const char* taken = nullptr;
    std::string value;
    for (const char* name : kValued) {
      // Both spellings work: "--audio none" moves i on past the value, "--audio=none" is cut after
      // the 8 characters of "--audio=".
      const std::string prefix = std::string(name) + "=";
      if (argument == name) {
        if (i + 1 >= arguments.size()) return fail(std::string(name) + " needs a value");
        taken = name;
        value = arguments[++i];
      } else if (argument.rfind(prefix, 0) == 0) {
        taken = name;
        value = argument.substr(prefix.size());
      }
      if (taken) break;
    }
    if (!taken) {
      options.rest.push_back(argument);
      continue;
    }
    // Refusing empty values here lets an empty string further down mean that the option was not
    // given.
    if (value.empty()) return fail(std::string(taken) + " needs a value");
    const std::string name = taken;
    // A repeated option overwrites the earlier value, so the last one wins.
    if (name == "--module") options.module_path = value;
    if (name == "--audio") audio = value;
    if (name == "--main-window-class") window_class = value;
    if (name == "--program-name") program_name = value;
    if (name == "--language") language = value;
  }
  if (options.module_path.empty()) options.module_path = DefaultModulePath();
  // Nothing is applied until the whole line has been read, so a missing value found in the loop
  // leaves the process settings untouched.
  if (!audio.empty()) {
    std::string error;
    const auto choice = platform::ParseSoundOutputOption(audio, &error);
    if (!choice || !platform::SelectSoundOutput(*choice, &error)) return fail("--audio: " + error);
  }
  if (!window_class.empty()) host::SetMainWindowClass(window_class);
  if (!program_name.empty()) platform::SetProgramFilePath(program_name);
  if (language == "fr")
    platform::SetPreferredResourceLanguage(platform::LANGUAGE_FRENCH);
  else if (language == "en")
    platform::SetPreferredResourceLanguage(platform::LANGUAGE_US_ENGLISH);
  else if (!language.empty())
    return fail("--language must be fr or en, not '" + language + "'");
  return options;
}

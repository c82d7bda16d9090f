/*
 * Wraps a CLI11 parser so that the verbs share module options, help, version output and the form
 * of usage errors. The constructor registers the shared options, the verb adds its own through
 * app(), and Parse then reads the arguments and passes the shared choices to the platform. Parse
 * must therefore run before the module is loaded, and ModulePath() has its default only after
 * Parse has succeeded.
 */
#include "apps/verb_command_line.h"

#include <iostream>
#include <vector>

#include "apps/bench_options.h"
#include "host/main_window.h"
#include "platform/module_loader.h"
#include "platform/program_file.h"
#include "platform/resources.h"
#include "platform/sound_control.h"
#include "platform/version_info.h"

namespace {

// CLI11 prints its messages as "The following argument was not expected:
// ..."; ours say which verb they are for.
std::string VerbLine(const std::string& verb) { return "kestrovan-panel " + verb; }

}  // namespace

VerbCommandLine::VerbCommandLine(const char* verb, const char* description, bool loads_module)
    : verb_(verb), loads_module_(loads_module), app_(description, VerbLine(verb)) {
  // The callback keeps this object's address, as the options below keep those of its members, so
  // the object must stay where it was built. During parsing the path may still be empty, which
  // VersionText replaces with the default module.
  app_.set_version_flag("--version",
                        [this] { return VersionText(loads_module_ ? ModulePath() : ""); });
  if (!loads_module) return;
  app_.add_option("--module", module_path_, "the gauge module to load (default: the built one)")
      ->type_name("PATH");
  app_.add_option("--audio", audio_, "sound output: device, none, wav:FILE, record (default), off")
      ->type_name("OUTPUT");
  app_.add_option("--main-window-class", window_class_,
                  "class of the bench's main window (default FS98MAIN)")
      ->type_name("NAME");
  app_.add_option("--program-name", program_name_, "program file name the module sees")
      ->type_name("PATH");
  app_.add_option("--language", language_, "resource language of the pictures (default fr)")
      ->check(CLI::IsMember({"fr", "en"}));
}

int VerbCommandLine::UsageError(const std::string& message) const {
  std::cerr << VerbLine(verb_) << ": " << message << "\nRun '" << VerbLine(verb_)
            << " --help' for its options.\n";
  return kExitUsage;
}

std::optional<int> VerbCommandLine::Parse(VerbArguments arguments) {
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  // CLI11 reports help and version by throwing, with types derived from ParseError. They must be
  // caught first, or --help would end as a usage error.
  try {
    app_.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    std::cout << app_.help();
    return kExitOk;
  } catch (const CLI::CallForVersion& version) {
    std::cout << version.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what());
  }
  // "--module=" and the like: an option given must have a value.
  for (const CLI::Option* option : app_.get_options()) {
    // The minimum count leaves out flags and options whose value may be omitted, such as one
    // declared with expected(0, 1).
    for (const std::string& result : option->results())
      if (result.empty() && option->get_expected_min() > 0)
        return UsageError(option->get_name() + " needs a value");
  }
  if (!loads_module_) return std::nullopt;
  if (module_path_.empty()) module_path_ = DefaultModulePath();
  if (!audio_.empty()) {
    std::string error;
    const auto choice = platform::ParseSoundOutputOption(audio_, &error);
    // The output is selected only if the text was understood; whichever of the two steps fails
    // supplies the error text.
    if (!choice || !platform::SelectSoundOutput(*choice, &error))
      return UsageError("--audio: " + error);
  }
  if (!window_class_.empty()) host::SetMainWindowClass(window_class_);
  if (!program_name_.empty()) platform::SetProgramFilePath(program_name_);
  // Without --language the text is empty, neither line applies and the platform's own preference
  // stays.
  if (language_ == "fr") platform::SetPreferredResourceLanguage(platform::LANGUAGE_FRENCH);
  if (language_ == "en") platform::SetPreferredResourceLanguage(platform::LANGUAGE_US_ENGLISH);
  return std::nullopt;
}

CLI::Validator WholeNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Skips one leading minus: "-12" is checked from index 1 and passes, while "-" and an
        // empty text have no digits left and are refused. An empty result tells CLI11 that the
        // value is valid. Magnitude is not looked at here.
        const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
        if (text.size() == start ||
            text.find_first_not_of("0123456789", start) != std::string::npos)
          return "'" + text + "' is not a whole number";
        return {};
      },
      "", "whole number");
}

std::string VersionText(const std::string& module_path) {
  std::string text = "kestrovan-panel " KESTROVAN_BENCH_VERSION;
  const std::string path = module_path.empty() ? DefaultModulePath() : module_path;
  std::string error;
  const platform::ModuleHandle module = platform::LoadModule(path, &error);
  // A module that does not load still yields a text, with the loader's message in it, so --version
  // exits with kExitOk even then.
  if (module == 0) return text + "\nmodule " + path + ": " + error;
  std::optional<platform::VersionInfo> version;
  if (const platform::ModuleResource* resource =
          platform::FindModuleResource(module, platform::RESOURCE_TYPE_VERSION, 1))
    version = platform::ParseVersionInfo(platform::ResourceBytes(resource));
  text += "\nmodule " + path;
  if (version) {
    const auto& v = version->file_version;
    text += ": " + version->Text("FileDescription") + " " + std::to_string(v[0]) + "." +
            std::to_string(v[1]) + "." + std::to_string(v[2]) + "." + std::to_string(v[3]);
  } else {
    text += ": no version resource";
  }
  // Unloaded last, after the version resource has been read, whether or not there was one.
  platform::UnloadModule(module);
  return text;
}

// Which top-level window owns the module's sound devices.
#include <string>
#include <string_view>

#include "platform/program_file.h"
#include "sound/sound.h"

namespace {

// "C:\FS9\FS9.exe" -> "FS9"; folders may be separated either way.
std::string_view ProgramBaseName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const size_t dot = path.rfind('.');
  if (dot != std::string_view::npos) path = path.substr(0, dot);
  return path;
}

}  // namespace

HostWindow FindHostWindow() {
  const std::string path = platform::ProgramFilePath();
  const std::string_view name = ProgramBaseName(path);
  // Combat Flight Simulator (a "C" name, or "2" as the fourth character, as
  // in "CFS2") calls its main window MSCFSMAIN; Flight Simulator FS98MAIN.
  const bool combat = (name.size() >= 4 && name[3] == '2') || (!name.empty() && name[0] == 'C');
  return platform::FindTopLevelWindow(combat ? "MSCFSMAIN" : "FS98MAIN");
}

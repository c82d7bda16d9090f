// The running program's file name on Windows: GetModuleFileNameA of the
// process (null module), unless the bench set another name. A module sees
// the name the bench set because the bench answers the module's own
// GetModuleFileNameA calls (platform/win32/sound_watch.cpp).

#include "platform/program_file.h"

// Windows headers last: their macros (WAVE_FORMAT_PCM) would rename ours.
#include <windows.h>

namespace platform {
namespace {

std::string& NameSetting() {
  static std::string name;
  return name;
}

}  // namespace

std::string ProgramFilePath() {
  if (!NameSetting().empty()) return NameSetting();
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  return std::string(path, length < sizeof path ? length : 0);
}

void SetProgramFilePath(const std::string& path) { NameSetting() = path; }

}  // namespace platform

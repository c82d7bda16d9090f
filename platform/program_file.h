// The running program's file name, as the operating system reports it for
// the process. The bench may present itself under another name (the
// simulator's own program name decides which window class the module's
// sound layer looks for).
#pragma once

#include <string>

namespace platform {

// The full path of the running program: the name set last, else the
// executable's own path.
std::string ProgramFilePath();

// Makes ProgramFilePath report `path` (folders and extension included, as
// in "C:\\FS9\\FS9.exe" or "/opt/bench/kestrovan-panel"); empty restores the
// executable's own path.
void SetProgramFilePath(const std::string& path);

}  // namespace platform

/*
 * Reports the program's path, preferring a name set by the host over the executable's own; a mutex
 * guards that name.
 */
#include "platform/program_file.h"

#include <unistd.h>

#include <mutex>

namespace platform {
namespace {

std::mutex lock;
std::string presented_path;

std::string ExecutablePath() {
  char buffer[4096];
  // readlink adds no terminator, so the string is built from the returned length; failure gives an
  // empty path.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::string ProgramFilePath() {
  {
    std::lock_guard<std::mutex> hold(lock);
    if (!presented_path.empty()) return presented_path;
  }
  return ExecutablePath();
}

void SetProgramFilePath(const std::string& path) {
  std::lock_guard<std::mutex> hold(lock);
  presented_path = path;
}

}  // namespace platform

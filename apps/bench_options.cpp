#include "apps/bench_options.h"

#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kModuleFileName = "Kestrovan_Instr.gau";

fs::path ExecutableDirectory() {
#if defined(_WIN32)
  char self[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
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
      if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
  }
  return built_at.string();
}

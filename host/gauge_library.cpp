/*
 * Finds the library file of a gauge line by trying candidate paths in order and returning the
 * first regular file. FindGaugeLibrary turns backslashes into slashes, asks FindIn about the
 * panel's folder, then about the module's folder unless the name has a folder or the gauge is
 * ours.
 */
#include "host/gauge_library.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace host {
namespace {

namespace fs = std::filesystem;

bool EndsWithLibraryExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".gau" || extension == ".dll";
}

// `library` in `folder`, as the simulator tries it.
std::optional<std::string> FindIn(const fs::path& folder, const std::string& library) {
  // A panel path without a folder has an empty parent, which stands for the current folder.
  const fs::path base = (folder.empty() ? fs::path(".") : folder) / library;
  const std::string names[] = {base.string(), base.string() + ".gau", base.string() + ".dll"};
  const bool as_written = EndsWithLibraryExtension(library);
  // "Foo.gau" is tried as it is; "Foo" is tried as Foo.gau, then Foo.dll, never bare.
  for (size_t i = as_written ? 0 : 1; i < (as_written ? 1 : 3); ++i) {
    std::error_code error;
    if (fs::is_regular_file(names[i], error)) return names[i];
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindGaugeLibrary(const PanelFile& panel, const PanelGauge& gauge,
                                            const std::string& module_path) {
  if (!panel.from_file) return std::nullopt;
  std::string library = gauge.library_path;
  std::replace(library.begin(), library.end(), '\\', '/');  // written on Windows
  if (std::optional<std::string> beside = FindIn(fs::path(panel.path).parent_path(), library))
    return beside;
  if (library.find('/') != std::string::npos || gauge.Ours()) return std::nullopt;
  return FindIn(fs::path(module_path).parent_path(), library);
}

}  // namespace host

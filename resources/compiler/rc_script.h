// The resource script subset that both this compiler and windres accept:
//
//   // and /* */ comments; #include "file" (other directives are refused)
//   LANGUAGE primary, sub             language of the resources that follow
//   id-or-name BITMAP "file.bmp"      the bitmap file without its file header
//   id-or-name TYPE "file"            any other type (WAVE): the file as it is
//   id VERSIONINFO                    fixed fields, then BEGIN BLOCK ... END
//
// Ids are numbers; names are words, stored in upper case. Files are looked
// for in the search folders in order; a file that is in none of them, or a
// resource given twice, stops the compile with the script's file and line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace rc {

struct CompileResult {
  std::vector<platform::ModuleResource> resources;  // in script order
  std::vector<std::filesystem::path> inputs;        // every script and file read
};

// Throws CompileError.
CompileResult CompileScript(const std::filesystem::path& script,
                            const std::vector<std::filesystem::path>& search_folders);

struct CompileError {
  std::string message;  // "resources/x.rc:12: file 'a.bmp' not found in: ..."
};

}  // namespace rc

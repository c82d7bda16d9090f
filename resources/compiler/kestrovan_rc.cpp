// kestrovan-rc: compiles a resource script into a resource file (.res).
//
//   kestrovan-rc [-I folder]... [--depfile FILE] -o OUT.res SCRIPT.rc
//
// Files named by the script are looked for in the -I folders in order. The
// depfile lists every script and file read, so the build recompiles when
// any of them changes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/resource_file.h"
#include "resources/compiler/rc_script.h"

namespace fs = std::filesystem;

namespace {

std::string DepfileEscape(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

int Usage() {
  std::cerr << "usage: kestrovan-rc [-I folder]... [--depfile FILE] -o OUT.res SCRIPT.rc\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> folders;
  std::string output, depfile, script;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "-I" || arg == "-o" || arg == "--depfile") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "-I") folders.emplace_back(value);
      if (arg == "-o") output = value;
      if (arg == "--depfile") depfile = value;
    } else if (arg.starts_with("-I") && arg.size() > 2) {
      folders.emplace_back(arg.substr(2));
    } else if (!arg.starts_with("-") && script.empty()) {
      script = arg;
    } else {
      return Usage();
    }
  }
  if (output.empty() || script.empty()) return Usage();

  try {
    const rc::CompileResult result = rc::CompileScript(script, folders);
    const std::vector<uint8_t> file = platform::WriteResourceFile(result.resources);
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out) {
      std::cerr << "kestrovan-rc: cannot write " << output << "\n";
      return 1;
    }
    if (!depfile.empty()) {
      std::ofstream dep(depfile);
      dep << DepfileEscape(output) << ":";
      for (const fs::path& input : result.inputs)
        dep << " \\\n  " << DepfileEscape(fs::absolute(input).string());
      dep << "\n";
    }
  } catch (const rc::CompileError& e) {
    std::cerr << "kestrovan-rc: " << e.message << "\n";
    fs::remove(output);
    return 1;
  }
  return 0;
}

// Compares the replies of two benches to one session, line by line:
//
//   kestrovan-compare-replies SESSION LINUX_REPLIES WINDOWS_REPLIES
//
// Every reply must be the same JSON value on both sides (same keys in the
// same order, same numbers, same texts). The table below lists the fields
// that may differ and why; a difference anywhere else fails, and the first
// ones are printed with their line, command and field. Lines are compared
// as they stand: a carriage return at a line's end is a difference. Exit 0 when the
// replies agree, 1 when they do not, 2 for unreadable input.
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// Fields that may differ between the platforms: a command, a field path
// (with * for any array index) and the reason.
struct AllowedDifference {
  const char* command;
  const char* path;
  const char* reason;
};

// None: both benches answer every command of the session alike, byte for
// byte (the Windows bench writes bare line feeds, as the Linux one).
constexpr std::array<AllowedDifference, 0> kAllowed{};

std::vector<std::string> ReadLines(const std::string& path, bool* ok) {
  std::ifstream in(path);
  *ok = static_cast<bool>(in);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    lines.push_back(line);
  }
  return lines;
}

std::string Generic(const std::string& path) {
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '[') {
      out += "[*]";
      i = path.find(']', i);
      if (i == std::string::npos) break;
    } else {
      out += path[i];
    }
  }
  return out;
}

const AllowedDifference* Allowed(const std::string& command, const std::string& path) {
  for (const AllowedDifference& a : kAllowed) {
    if (command == a.command && Generic(path) == a.path) return &a;
  }
  return nullptr;
}

// Collects the paths where a and b differ.
void Diff(const json& a, const json& b, const std::string& path, std::vector<std::string>* out) {
  if (a.type() != b.type() && !(a.is_number() && b.is_number())) {
    out->push_back(path);
    return;
  }
  if (a.is_object()) {
    std::vector<std::string> keys_a, keys_b;
    for (auto it = a.begin(); it != a.end(); ++it) keys_a.push_back(it.key());
    for (auto it = b.begin(); it != b.end(); ++it) keys_b.push_back(it.key());
    if (keys_a != keys_b) {
      out->push_back(path + " (keys)");
      return;
    }
    for (const std::string& key : keys_a) Diff(a[key], b[key], path + "." + key, out);
  } else if (a.is_array()) {
    if (a.size() != b.size()) {
      out->push_back(path + " (length)");
      return;
    }
    for (size_t i = 0; i < a.size(); ++i)
      Diff(a[i], b[i], path + "[" + std::to_string(i) + "]", out);
  } else if (a != b) {
    out->push_back(path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: kestrovan-compare-replies SESSION LINUX_REPLIES WINDOWS_REPLIES\n";
    return 2;
  }
  bool ok_session = false, ok_linux = false, ok_windows = false;
  const auto session = ReadLines(argv[1], &ok_session);
  const auto linux_replies = ReadLines(argv[2], &ok_linux);
  const auto windows_replies = ReadLines(argv[3], &ok_windows);
  if (!ok_session || !ok_linux || !ok_windows) {
    std::cerr << "kestrovan-compare-replies: cannot read the session or the replies\n";
    return 2;
  }
  if (linux_replies.size() != session.size() || windows_replies.size() != session.size()) {
    std::cerr << "kestrovan-compare-replies: " << session.size() << " commands, "
              << linux_replies.size() << " Linux replies, " << windows_replies.size()
              << " Windows replies\n";
    return 1;
  }
  size_t identical = 0, allowed = 0, failures = 0;
  for (size_t i = 0; i < session.size(); ++i) {
    if (linux_replies[i] == windows_replies[i]) {
      ++identical;
      continue;
    }
    std::string command = "?";
    try {
      command = json::parse(session[i]).value("cmd", "?");
    } catch (const json::exception&) {
    }
    std::vector<std::string> paths;
    try {
      Diff(json::parse(linux_replies[i]), json::parse(windows_replies[i]), "", &paths);
    } catch (const json::exception&) {
      paths.push_back("(not JSON)");
    }
    if (paths.empty()) paths.push_back("(same value, written differently)");
    bool all_allowed = true;
    for (const std::string& path : paths) all_allowed = all_allowed && Allowed(command, path);
    if (all_allowed) {
      ++allowed;
      continue;
    }
    if (++failures <= 20) {
      std::cerr << "line " << i + 1 << " (" << command << "): differs at";
      for (size_t p = 0; p < paths.size() && p < 6; ++p) std::cerr << ' ' << paths[p];
      std::cerr << "\n  command: " << session[i].substr(0, 200)
                << "\n  linux:   " << linux_replies[i].substr(0, 400)
                << "\n  windows: " << windows_replies[i].substr(0, 400) << '\n';
    }
  }
  std::printf("compared %zu replies: %zu identical, %zu with allowed differences, %zu differ\n",
              session.size(), identical, allowed, failures);
  for (const AllowedDifference& a : kAllowed)
    std::printf("  allowed: %s %s: %s\n", a.command, a.path, a.reason);
  return failures == 0 ? 0 : 1;
}

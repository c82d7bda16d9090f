// The protocol line handler: each input line is one command to a session
// on the real module. Commands that would touch the file system or run
// long are tamed first (render writes to /dev/null and loads no panel file,
// reload finds no module file; cycles, holds and sizes are kept small);
// everything else goes as it came, malformed JSON and NUL bytes included.
// Placements are unloaded after each input so that memory stays bounded.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "host/engine.h"
#include "host/panel_file.h"
#include "host/protocol/script_session.h"
#include "host/render/thread_pool.h"
#include "tests/fuzz/reply_check.h"

namespace {

using json = nlohmann::ordered_json;

host::PanelFile SmallPanel(const std::optional<std::string>&) {
  return host::ParsePanelFile(
      "[Window00]\nsize_mm=120,120\ngauge00=Kestrovan_Instr!Airspeed, 0, 0, 60\n"
      "gauge01=Kestrovan_Instr!Registration, 60, 0, 60, 20, fF-FUZZ\n",
      "fuzz.cfg");
}

struct Session {
  host::Engine engine{KESTROVAN_MODULE_PATH};
  host::ScriptSession session{engine, SmallPanel};
};

Session& TheSession() {
  static Session* session = new Session;
  return *session;
}

void Cap(json& command, const char* name, double highest) {
  auto it = command.find(name);
  if (it != command.end() && it->is_number() && it->get<double>() > highest) *it = highest;
}

// Whether the line could hold a command or field that Tame changes. Without
// a backslash every JSON string appears in the line as it reads, quotes and
// all, so a line that has none of the quoted names cannot need taming; most
// lines are spared a parse and a dump of their own.
bool MayNeedTaming(const std::string& line) {
  if (line.find('\\') != std::string::npos) return true;
  for (const char* name :
       {"\"render\"", "\"reload\"", "\"n\"", "\"ms\"", "\"width\"", "\"height\""})
    if (line.find(name) != std::string::npos) return true;
  return false;
}

std::string Tame(const std::string& line) {
  if (line.find('\0') != std::string::npos || !MayNeedTaming(line)) return line;
  json command = json::parse(line, nullptr, false);
  if (!command.is_object()) return line;
  if (command.value("cmd", json()) == "render") {
    command["png"] = "/dev/null";
    command.erase("panel");
  }
  // A reload that succeeds loads a fresh copy of the module and closes the
  // one before, whose coverage counters libFuzzer goes on reading (and a
  // path from the input could load any library on the machine): reloads
  // are sent a module file that does not exist, so that what they check
  // first and how they fail are fuzzed. Reloading itself is unit-tested.
  if (command.value("cmd", json()) == "reload" &&
      (!command.contains("module") || command["module"].is_string()))
    command["module"] = "/nonexistent/fuzz-reload.gau";
  Cap(command, "n", 20);
  Cap(command, "ms", 1000);
  Cap(command, "width", 128);
  Cap(command, "height", 128);
  return command.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// Frames are drawn on the calling thread: `make fuzz` already runs a fuzzer
// process on every core, and drawing threads would only contend with them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host::render::SetDefaultDrawingThreads(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Session& s = TheSession();
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(lines, line);) {
    const std::string reply = s.session.HandleLine(Tame(line));
    // Every reply is one JSON object that says "ok" first.
    if (!IsOneReplyObject(reply)) __builtin_trap();
    // An exception the handler did not expect is a fault, even though it is caught.
    if (reply.rfind(R"({"ok":false,"error":"internal error)", 0) == 0) __builtin_trap();
  }
  for (const std::string& id : s.engine.PlacementIds()) s.engine.Unload(id);
  s.engine.Record().TakeEvents();
  s.engine.Record().TakeWindowToggles();
  return 0;
}

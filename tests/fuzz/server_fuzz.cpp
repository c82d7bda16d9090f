// The live cockpit's handling of what a browser sends: the input's first
// six lines are a request (method, target, Host, Origin, Sec-Fetch-Site, an
// upgrade flag; "-" for a header left out) decided by the request rules,
// and every line after them is a command from the page to a cockpit of the
// real module (a small panel, a still flight). Commands come between the
// cockpit's cycles as a page sends them, several to a cycle: a line whose
// length is a multiple of 4 is followed by a cycle (drawn when it is a
// multiple of 8), and the input ends with a drawn cycle.
// The listen-address reader gets the first line as well.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/engine.h"
#include "host/panel_file.h"
#include "host/render/fonts.h"
#include "host/render/module_pictures.h"
#include "host/render/picture_store.h"
#include "host/render/thread_pool.h"
#include "host/server/cockpit_session.h"
#include "host/server/request_rules.h"
#include "host/server/web_assets.h"
#include "tests/fuzz/reply_check.h"

namespace {

using host::server::Route;

constexpr uint16_t kPort = 8080;

struct Cockpit {
  host::Engine engine{KESTROVAN_MODULE_PATH};
  host::PanelFile panel = host::ParsePanelFile(
      "[Window00]\nsize_mm=120,120\ngauge00=Kestrovan_Instr!Airspeed, 0, 0, 60\n"
      "gauge01=OtherMaker!Switch, 60, 0, 30\n"
      "[Window01]\nsize_mm=80,40\nident=10\nvisible=0\n"
      "gauge00=Kestrovan_Instr!Registration, 0, 0, 80, 40, fF-FUZZ\n",
      "fuzz.cfg");
  host::render::PictureStore pictures{host::render::ModulePictures(engine.ModuleHandle())};
  host::render::FontCache fonts;
  host::server::CockpitSession session{
      engine, panel, pictures, fonts,
      host::server::FlightChoice{.kind = host::server::FlightKind::Still,
                                 .fresh_module_on_restart = false}};
};

Cockpit& TheCockpit() {
  static Cockpit* cockpit = new Cockpit;  // kept for the whole run, as a server's is
  return *cockpit;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<std::string_view> Header(std::string_view line) {
  if (line == "-") return std::nullopt;
  return line;
}

void CheckRequest(const std::vector<std::string_view>& lines) {
  auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string_view(); };
  const host::server::RequestFacts request{.method = line(0),
                                           .target = line(1),
                                           .host = line(2),
                                           .origin = Header(line(3)),
                                           .fetch_site = Header(line(4)),
                                           .websocket_upgrade = line(5) == "1"};
  const host::server::Decision decision = host::server::Decide(request, kPort);
  if (decision.route == Route::Refused) {
    if (decision.status < 400 || decision.status > 499 || decision.reason.empty()) __builtin_trap();
    return;
  }
  // Nothing is served to a Host that is not this server's.
  if (!host::server::HostAllowed(request.host, kPort)) __builtin_trap();
  if (decision.route == Route::Asset && host::server::FindWebAsset(decision.asset) == nullptr)
    __builtin_trap();
  // What changes state never answers another site's page.
  if ((decision.route == Route::Command || decision.route == Route::Push) && request.origin &&
      !host::server::OriginAllowed(*request.origin, request.host))
    __builtin_trap();

  std::string error;
  if (!host::server::ParseListen(line(0), &error) && error.empty()) __builtin_trap();
}

}  // namespace

// Frames are drawn on the calling thread: `make fuzz` already runs a fuzzer
// process on every core, and drawing threads would only contend with them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host::render::SetDefaultDrawingThreads(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> lines =
      Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckRequest(lines);
  Cockpit& cockpit = TheCockpit();
  for (size_t i = 6; i < lines.size(); ++i) {
    const std::string reply = cockpit.session.Handle(lines[i]);
    if (!IsOneReplyObject(reply)) __builtin_trap();
    if (reply.rfind(R"({"ok":false,"error":"internal error)", 0) == 0) __builtin_trap();
    if (lines[i].size() % 4 == 0) cockpit.session.Tick(lines[i].size() % 8 == 0);
  }
  cockpit.session.Tick(true);
  // A recording left running would grow for the rest of the run.
  cockpit.session.Handle(R"({"cmd":"record","on":false})");
  cockpit.engine.Record().TakeEvents();
  cockpit.engine.Record().TakeWindowToggles();
  return 0;
}

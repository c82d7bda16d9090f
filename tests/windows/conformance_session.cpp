// Writes the conformance session that the Linux and the Windows benches must
// answer alike, line by line: a JSON-lines script of the control protocol
// made from the module's own records, so that it grows with every gauge.
//
//   kestrovan-conformance-session --module PATH --panel panels/cockpit.cfg > session.jsonl
//
// The session: every gauge placed (with the parameter strings the cockpit
// gives it, and once more with odd ones), cycled and shown; every token of
// the catalogue swept together and one by one through ordinary and odd
// values (huge, tiny, negative, beyond 32 bits); every child mouse area of
// every gauge clicked with each button it takes, held where it repeats,
// dragged where it drags, each followed by "events" and "sounds"; every
// failure system that an element names failed and restored; a descent with
// the radio altimeter's height calls on; the calculator's
// answer set; everything unloaded at the end. "render" is left out: only
// the Linux bench draws.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "frame/element.h"
#include "frame/gauge_header.h"
#include "frame/mouse_area.h"
#include "host/catalogue/token_catalogue.h"
#include "host/engine.h"
#include "host/mouse_router.h"

namespace {

using json = nlohmann::ordered_json;

void Emit(const json& command) { std::cout << command.dump() << '\n'; }

// "Kestrovan_Instr!Name, x, y, w[, h][, params]": the parameter strings the
// cockpit gives each gauge.
std::map<std::string, std::set<std::string>> PanelParameters(const std::string& path) {
  std::map<std::string, std::set<std::string>> found;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t bang = line.find("Kestrovan_Instr!");
    if (bang == std::string::npos) continue;
    std::vector<std::string> fields;
    std::string field;
    for (char c : line.substr(bang + 16)) {
      if (c == ',') {
        fields.push_back(field);
        field.clear();
      } else if (c != ' ' && c != '\t' && c != '\r') {
        field += c;
      }
    }
    fields.push_back(field);
    for (size_t i = 1; i < fields.size(); ++i) {
      const bool number =
          !fields[i].empty() && fields[i].find_first_not_of("0123456789-") == std::string::npos;
      if (!number && !fields[i].empty() && fields[i].rfind("//", 0) != 0)
        found[fields[0]].insert(fields[i]);
    }
  }
  return found;
}

size_t AreaCount(const MouseArea* list) {
  size_t count = 0;
  while (list && count < 4096 && list[count].kind != AREA_END) ++count;
  return list ? count + 1 : 0;
}

// A point where the walk finds child `index`, or none when other children
// cover it wholly.
std::optional<std::pair<int32_t, int32_t>> PointOnChild(const MouseArea* list, size_t count,
                                                        std::optional<host::PictureSize> size,
                                                        size_t index) {
  // The child's rectangle: offset by each enclosing parent's corner.
  int64_t ox = 0, oy = 0;
  std::vector<std::pair<int64_t, int64_t>> stack;
  for (size_t i = 0; i < index; ++i) {
    if (list[i].kind == AREA_PARENT) {
      stack.push_back({ox, oy});
      ox += list[i].x;
      oy += list[i].y;
    } else if (list[i].kind == AREA_PARENT_END && !stack.empty()) {
      std::tie(ox, oy) = stack.back();
      stack.pop_back();
    }
  }
  const MouseArea& a = list[index];
  const int64_t x0 = ox + a.x, y0 = oy + a.y;
  const int64_t w = std::max<int64_t>(a.width, 1), h = std::max<int64_t>(a.height, 1);
  std::vector<std::pair<int64_t, int64_t>> tries = {{x0 + w / 2, y0 + h / 2}};
  for (int64_t gy = 0; gy < 8; ++gy)
    for (int64_t gx = 0; gx < 8; ++gx) tries.push_back({x0 + w * gx / 8, y0 + h * gy / 8});
  for (auto [x, y] : tries) {
    const host::MouseHit hit =
        host::FindMouseArea(list, count, size, static_cast<int32_t>(x), static_cast<int32_t>(y));
    if (hit.child && *hit.child == index)
      return std::pair<int32_t, int32_t>{static_cast<int32_t>(x), static_cast<int32_t>(y)};
  }
  return std::nullopt;
}

void CollectFailures(const Element* element, std::set<int32_t>* systems, int depth = 0) {
  if (element == nullptr || depth > 16) return;
  for (int i = 0; element->failures && i < 16 && element->failures[i].system != 0; ++i)
    systems->insert(element->failures[i].system);
  for (int i = 0; element->children && i < 16 && element->children[i]; ++i)
    CollectFailures(element->children[i], systems, depth + 1);
}

// Values every token takes in turn: ordinary ones, the edges of the integer
// conversions, and the odd ones a host may send.
const double kSweep[] = {0,
                         1,
                         -1,
                         0.5,
                         2,
                         3.75,
                         10,
                         45,
                         89.99,
                         90,
                         179.5,
                         180,
                         270,
                         359.9,
                         360,
                         720.25,
                         1000,
                         12345.678,
                         65535,
                         65536,
                         -65536,
                         2147483647,
                         2147483648.0,
                         -2147483649.0,
                         4294967295.0,
                         4294967296.0,
                         1e9,
                         -1e9,
                         1e15,
                         1e300,
                         -1e300,
                         1e-300,
                         -0.0};

}  // namespace

int main(int argc, char** argv) {
  std::string module_path, panel_path;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--module") module_path = argv[i + 1];
    if (name == "--panel") panel_path = argv[i + 1];
  }
  if (module_path.empty()) {
    std::cerr << "usage: kestrovan-conformance-session --module PATH [--panel FILE]\n";
    return 2;
  }
  host::Engine engine(module_path);
  const auto parameters =
      panel_path.empty() ? decltype(PanelParameters("")){} : PanelParameters(panel_path);

  Emit({{"cmd", "gauges"}});
  Emit({{"cmd", "variables"}});
  // Every gauge placed, with its cockpit parameters and with odd ones.
  std::vector<std::string> ids;
  std::set<int32_t> failure_systems;
  int number = 0;
  // Parameter strings first, each placement unloaded before the next: a
  // gauge type's sound objects are shared by its placements, and the first
  // unload releases them for all.
  for (const GaugeHeader* gauge : engine.Gauges()) {
    const std::string name = gauge->name;
    const std::string id = "g" + std::to_string(++number);
    ids.push_back(id);
    int variant = 0;
    auto it = parameters.find(name);
    std::set<std::string> strings = it == parameters.end() ? std::set<std::string>{} : it->second;
    strings.insert("");
    strings.insert("x;;=,9999999999999,engine:-3 t c p");
    for (const std::string& text : strings) {
      const std::string variant_id = id + "p" + std::to_string(++variant);
      Emit({{"cmd", "place"}, {"gauge", name}, {"id", variant_id}, {"params", text}});
      Emit({{"cmd", "cycle"}, {"n", 2}});
      Emit({{"cmd", "show"}, {"id", variant_id}});
      Emit({{"cmd", "unload"}, {"id", variant_id}});
    }
    if (gauge->elements) CollectFailures(gauge->elements[0], &failure_systems);
  }
  // Then every gauge for the rest of the session.
  for (size_t i = 0; i < ids.size(); ++i)
    Emit({{"cmd", "place"}, {"gauge", engine.Gauges()[i]->name}, {"id", ids[i]}});
  Emit({{"cmd", "place"}, {"gauge", "No_Such_Gauge"}, {"id", "bad"}});
  Emit({{"cmd", "cycle"}});
  for (const std::string& id : ids) Emit({{"cmd", "show"}, {"id", id}});
  Emit({{"cmd", "events"}});
  Emit({{"cmd", "sounds"}});

  // Every token together through the sweep, then one by one.
  const auto catalogue = host::TokenCatalogue();
  for (double value : kSweep) {
    json vars = json::object();
    for (const host::TokenInfo& token : catalogue) vars[std::to_string(token.token)] = value;
    Emit({{"cmd", "set"}, {"vars", vars}});
    Emit({{"cmd", "cycle"}, {"n", 3}});
    for (const std::string& id : ids) Emit({{"cmd", "show"}, {"id", id}});
    Emit({{"cmd", "events"}});
  }
  for (const host::TokenInfo& token : catalogue) {
    for (double value : {-7.25, 33.5, 1e12}) {
      Emit({{"cmd", "set"}, {"vars", {{std::to_string(token.token), value}}}});
      Emit({{"cmd", "cycle"}});
    }
  }
  for (const std::string& id : ids) Emit({{"cmd", "show"}, {"id", id}});
  // Back to a calm state for the clicks.
  {
    json vars = json::object();
    for (const host::TokenInfo& token : catalogue) vars[std::to_string(token.token)] = 1;
    Emit({{"cmd", "set"}, {"vars", vars}});
    Emit({{"cmd", "cycle"}, {"n", 2}});
  }
  Emit({{"cmd", "calculator"}, {"text", "KESTREL 7"}});

  // Every child area of every gauge, with each action it takes.
  size_t gauge_index = 0;
  for (const GaugeHeader* gauge : engine.Gauges()) {
    const std::string& id = ids[gauge_index++];
    const MouseArea* list = gauge->mouse_areas;
    const size_t count = AreaCount(list);
    const auto size = engine.BackgroundSize(*gauge);
    for (size_t i = 0; i + 1 < count; ++i) {
      if (list[i].kind != AREA_CHILD) continue;
      const auto point = PointOnChild(list, count, size, i);
      if (!point) continue;
      const auto [x, y] = *point;
      const uint32_t flags = list[i].mouse_flags;
      Emit({{"cmd", "mouse"}, {"id", id}, {"x", x}, {"y", y}, {"action", "move"}});
      Emit({{"cmd", "mouse"}, {"id", id}, {"x", x}, {"y", y}});
      Emit({{"cmd", "mouse"}, {"id", id}, {"x", x}, {"y", y}});  // twice quickly: one click sounds
      Emit({{"cmd", "sounds"}});
      Emit({{"cmd", "cycle"}, {"n", 4}});
      Emit({{"cmd", "mouse"}, {"id", id}, {"x", x}, {"y", y}, {"button", "right"}});
      if (flags & MOUSE_REPEAT)
        Emit({{"cmd", "mouse"}, {"id", id}, {"x", x}, {"y", y}, {"action", "hold"}, {"ms", 700}});
      if (flags & MOUSE_LEFT_DRAG)
        Emit({{"cmd", "mouse"},
              {"id", id},
              {"x", x + 3},
              {"y", y - 2},
              {"action", "drag"},
              {"from_x", x},
              {"from_y", y}});
      Emit({{"cmd", "cycle"}, {"n", 2}});
      Emit({{"cmd", "show"}, {"id", id}});
      Emit({{"cmd", "events"}});
      Emit({{"cmd", "sounds"}});
    }
    // Outside the gauge, and at odd coordinates.
    Emit({{"cmd", "mouse"}, {"id", id}, {"x", -5}, {"y", 100000}});
    Emit({{"cmd", "mouse"}, {"id", id}, {"x", 1e300}, {"y", -1e300}});
  }
  Emit({{"cmd", "cycle"}, {"n", 40}});
  Emit({{"cmd", "sounds"}});

  // A descent with the radio altimeter's height calls on: every callout wave
  // loaded, given its volume, asked whether it still plays and played.
  if (engine.Module().FindGauge("Radio_Altimeter_5000")) {
    const double kFeetPerMetre = 3.28084;
    Emit({{"cmd", "place"},
          {"gauge", "Radio_Altimeter_5000"},
          {"id", "callouts"},
          {"params", "s1"}});
    // Right on the decision-height knob's upper half switches it on.
    Emit({{"cmd", "mouse"}, {"id", "callouts"}, {"x", 285}, {"y", 270}, {"button", "right"}});
    const double feet_per_minute = -3000;
    Emit({{"cmd", "set"},
          {"vars",
           {{"755", 28},
            {"615", 250 / kFeetPerMetre},
            {"65", feet_per_minute / 60 / kFeetPerMetre * 256},
            {"614", 3000 / kFeetPerMetre}}}});
    Emit({{"cmd", "cycle"}, {"n", 60}});
    const double feet_per_cycle = feet_per_minute / 60 * host::kCyclePeriodUs / 1e6;
    int step = 0;
    for (double feet = 3000; feet > 0; feet += feet_per_cycle) {
      Emit({{"cmd", "set"}, {"vars", {{"614", std::max(feet, 0.0) / kFeetPerMetre}}}});
      Emit({{"cmd", "cycle"}});
      if (++step % 40 == 0) Emit({{"cmd", "sounds"}});
    }
    Emit({{"cmd", "cycle"}, {"n", 100}});
    Emit({{"cmd", "show"}, {"id", "callouts"}});
    Emit({{"cmd", "sounds"}});
    Emit({{"cmd", "unload"}, {"id", "callouts"}});
  }

  // Failures the elements name, one at a time.
  for (int32_t system : failure_systems) {
    Emit({{"cmd", "fail"}, {"system", system}});
    Emit({{"cmd", "cycle"}});
    for (const std::string& id : ids) Emit({{"cmd", "show"}, {"id", id}});
    Emit({{"cmd", "fail"}, {"system", system}, {"failed", false}});
  }
  Emit({{"cmd", "fail"}, {"system", 99999}});
  Emit({{"cmd", "cycle"}});

  for (const std::string& id : ids) Emit({{"cmd", "unload"}, {"id", id}});
  Emit({{"cmd", "events"}});
  Emit({{"cmd", "sounds"}});
  Emit({{"cmd", "gauges"}});
  return 0;
}

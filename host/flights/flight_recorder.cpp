/*
 * Files each command under the cycle count reached when it arrives, then filters and prints the
 * collected JSON. Command sorts placements, variable keys and mouse or failure actions into
 * separate stores, and stamps keys and actions from one running count, so commands have to arrive
 * in the order they were carried out. Timeline reads the stores without changing them.
 */
#include "host/flights/flight_recorder.h"

#include "host/catalogue/token_catalogue.h"

namespace host::flights {
namespace {

using json = nlohmann::ordered_json;

}  // namespace

void FlightRecorder::Command(const json& command) {
  const std::string name = command.value("cmd", "");
  if (name == "cycle") {
    // The stamp is the index of the next cycle to run: after a first command with n 5, a set is
    // keyed at 5, the sixth cycle.
    cycles_ += command.value("n", 1);
  } else if (name == "place") {
    json placing = {{"id", command.value("id", command.value("gauge", ""))},
                    {"gauge", command.value("gauge", "")}};
    if (command.contains("params") && command["params"].is_string())
      placing["params"] = command["params"];
    placings_.push_back(placing);
  } else if (name == "set") {
    for (auto it = command["vars"].begin(); it != command["vars"].end(); ++it) {
      std::string error;
      const std::optional<int32_t> token = ParseToken(it.key(), &error);
      // A key that does not parse as a token is skipped, and the rest of the set is still
      // recorded.
      if (!token) continue;
      const double value = it->is_boolean() ? (it->get<bool>() ? 1.0 : 0.0) : it->get<double>();
      // A token's first use creates a null here, which counts as empty and becomes an array at the
      // first push_back.
      json& keys = keys_[*token];
      // Two sets before one cycle: the later one is what the cycle saw.
      if (!keys.empty() && keys.back()[0] == cycles_) keys.erase(keys.size() - 1);
      keys.push_back({cycles_, value});
    }
  } else if (name == "mouse") {
    json action = {
        {"at", cycles_}, {"mouse", command["id"]}, {"x", command["x"]}, {"y", command["y"]}};
    for (const char* field : {"button", "action", "ms", "from_x", "from_y"})
      if (command.contains(field)) action[field] = command[field];
    actions_.push_back(action);
  } else if (name == "fail") {
    const bool failed = command.value("failed", true);
    actions_.push_back({{"at", cycles_}, {failed ? "fail" : "repair", command["system"]}});
  }
}

std::string FlightRecorder::Timeline(const std::string& title) const {
  json root = {{"flight", title}, {"cycles", WrittenCycles()}};
  if (!placings_.empty()) root["place"] = placings_;
  json variables = json::array();
  for (const auto& [token, keys] : keys_) {
    json kept = json::array();
    for (const json& key : keys)
      if (key[0].get<int>() < cycles_ || key[0].get<int>() == 0) kept.push_back(key);
    if (kept.empty()) continue;
    const TokenInfo* info = FindToken(token);
    variables.push_back({{"var", info ? std::string(info->name) : std::to_string(token)},
                         {"interpolate", "step"},
                         {"keys", kept}});
  }
  if (!variables.empty()) root["variables"] = variables;
  json actions = json::array();
  for (const json& action : actions_)
    if (action["at"].get<int>() < cycles_) actions.push_back(action);
  if (!actions.empty()) root["actions"] = actions;
  // One line per entry of each list: long recordings stay readable.
  std::string text = "{\n";
  for (auto it = root.begin(); it != root.end(); ++it) {
    text += (it == root.begin() ? " " : ",\n ") + json(it.key()).dump() + ": ";
    if (!it->is_array()) {
      text += it->dump();
      continue;
    }
    text += "[\n";
    for (size_t i = 0; i < it->size(); ++i)
      text += "  " + (*it)[i].dump() + (i + 1 < it->size() ? ",\n" : "\n");
    text += " ]";
  }
  return text + "\n}\n";
}

}  // namespace host::flights

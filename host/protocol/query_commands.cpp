#include "host/protocol/query_commands.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/catalogue/token_catalogue.h"

namespace host::protocol {
namespace {

json ValueJson(const VariableTable& variables, int32_t token) {
  if (variables.KindOf(token) == TokenKind::Flag) return variables.Integer(token);
  return Number(variables.Number(token));
}

}  // namespace

json ValuesCommand(Engine& engine, const json& command) {
  std::vector<int32_t> tokens;
  if (command.contains("vars")) {
    const json& vars = command["vars"];
    if (!vars.is_array()) throw CommandError("\"vars\" must be an array of names or tokens");
    for (const json& entry : vars) {
      if (entry.is_string()) {
        tokens.push_back(TokenKey(entry.get<std::string>()));
      } else if (entry.is_number_integer() && entry.get<int64_t>() > 0 &&
                 entry.get<int64_t>() <= INT32_MAX) {
        tokens.push_back(static_cast<int32_t>(entry.get<int64_t>()));
      } else {
        throw CommandError("\"vars\" entries must be names or token numbers");
      }
    }
  } else {
    for (const TokenInfo& info : TokenCatalogue()) tokens.push_back(info.token);
  }
  json values = json::object();
  for (int32_t token : tokens) values[std::to_string(token)] = ValueJson(engine.Variables(), token);
  return {{"ok", true}, {"values", values}};
}

json SystemsCommand(Engine& engine) {
  std::map<int32_t, std::set<std::string>> carriers;
  std::map<int32_t, std::vector<std::string>> ordered;  // placements in placement order
  for (const std::string& id : engine.PlacementIds()) {
    for (const ElementState& state : engine.Find(id).States()) {
      if (state.element == nullptr) continue;
      const FailureRecord* failure = state.element->failures;
      // A list ends with system 0; the record checks bound its length.
      for (int i = 0; failure != nullptr && failure[i].system != 0 && i < 64; ++i) {
        if (carriers[failure[i].system].insert(id).second) ordered[failure[i].system].push_back(id);
      }
    }
  }
  json systems = json::array();
  for (const auto& [system, ids] : ordered) {
    systems.push_back({{"system", system},
                       {"failed", engine.FailedSystems().count(system) != 0},
                       {"placements", ids}});
  }
  return {{"ok", true}, {"systems", systems}};
}

}  // namespace host::protocol

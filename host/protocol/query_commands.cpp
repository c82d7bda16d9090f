#include "host/protocol/query_commands.h"

#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "frame/named_lists.h"
#include "host/catalogue/token_catalogue.h"

namespace host::protocol {
namespace {

json ReadValueJson(const VariableTable& variables, int32_t token, TokenKind catalogue_kind) {
  TokenKind kind;
  const double reading = variables.Reading(token, catalogue_kind, &kind);
  return ValueJson(kind, reading);
}

}  // namespace

json ValueJson(TokenKind kind, double reading) {
  if (kind == TokenKind::Flag) return static_cast<int32_t>(reading);
  return Number(reading);
}

json ValuesCommand(Engine& engine, const json& command) {
  // The whole catalogue, or the tokens asked for, each once, where it was
  // first named.
  std::vector<std::pair<int32_t, TokenKind>> tokens;
  if (command.contains("vars")) {
    const json& vars = command["vars"];
    if (!vars.is_array()) throw CommandError("\"vars\" must be an array of names or tokens");
    std::unordered_set<int32_t> named;
    for (const json& entry : vars) {
      int32_t token;
      if (entry.is_string()) {
        token = TokenKey(entry.get<std::string>());
      } else if (entry.is_number_integer() && entry.get<int64_t>() > 0 &&
                 entry.get<int64_t>() <= INT32_MAX) {
        token = static_cast<int32_t>(entry.get<int64_t>());
      } else {
        throw CommandError("\"vars\" entries must be names or token numbers");
      }
      if (named.insert(token).second) tokens.emplace_back(token, KindOfToken(token));
    }
  } else {
    tokens.reserve(TokenCatalogue().size());
    for (const TokenInfo& info : TokenCatalogue()) tokens.emplace_back(info.token, info.kind);
  }
  // Appended, not looked up: a lookup in an ordered object walks its keys,
  // which made the whole catalogue's values quadratic (the live cockpit
  // asks for them every cycle).
  json values = json::object();
  auto& entries = values.get_ref<json::object_t&>();
  entries.reserve(tokens.size());
  for (const auto& [token, kind] : tokens)
    entries.emplace_back(std::to_string(token), ReadValueJson(engine.Variables(), token, kind));
  return {{"ok", true}, {"values", std::move(values)}};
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
    const auto* named = named_list::Find(failure::kList, static_cast<failure::System>(system));
    systems.push_back({{"system", system},
                       {"name", named ? json(named->name) : json(nullptr)},
                       {"failed", engine.FailedSystems().count(system) != 0},
                       {"placements", ids}});
  }
  return {{"ok", true}, {"systems", systems}};
}

}  // namespace host::protocol

#include "host/catalogue/token_catalogue.h"

#include <unordered_map>

namespace host {
namespace {

const std::unordered_map<int32_t, const TokenInfo*>& Index() {
  static const auto index = [] {
    std::unordered_map<int32_t, const TokenInfo*> map;
    for (auto list : {FlightTokens(), HudTokens(), NavDisplayTokens(), RadioTokens(),
                      AutopilotTokens(), SystemsTokens(), PanelTokens(),
                      TestModuleTokens()}) {
      for (const TokenInfo& info : list) map.try_emplace(info.token, &info);
    }
    return map;
  }();
  return index;
}

}  // namespace

const TokenInfo* FindToken(int32_t token) {
  auto it = Index().find(token);
  return it == Index().end() ? nullptr : it->second;
}

TokenKind KindOfToken(int32_t token) {
  const TokenInfo* info = FindToken(token);
  return info ? info->kind : TokenKind::Number;
}

}  // namespace host

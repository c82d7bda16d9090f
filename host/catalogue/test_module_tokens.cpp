// Variables read by the test gauge module (tests/fixtures/test_module),
// numbered far above the simulator's so they never meet a real token.
#include "host/catalogue/token_catalogue.h"

namespace host {

std::span<const TokenInfo> TestModuleTokens() {
  static constexpr TokenInfo kTokens[] = {
      {50020, "TEST FLAG WORD", "flags", TokenKind::Flag},
  };
  return kTokens;
}

}  // namespace host

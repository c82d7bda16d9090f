// The keys a server beyond loopback asks for: how they are made, read from
// a file, compared, and what each lets a request do.
#include "host/server/access_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "host/server/request_rules.h"

namespace {

using host::server::Access;
using host::server::AccessKeys;
using host::server::Decide;
using host::server::Decision;
using host::server::RequestFacts;
using host::server::Route;

constexpr uint16_t kPort = 8080;
// Both keys have 29 characters and differ only in their first four, so a comparison that looked at
// length or tail alone would mix them up.
const std::string kFull = "full-key_0123456789abcdefghij";
const std::string kView = "view-key_0123456789abcdefghij";

TEST(AccessKeys, MadeKeysAreLongUrlSafeAndNew) {
  std::set<std::string> seen;
  for (int i = 0; i < 16; ++i) {
    const std::string key = host::server::MakeKey();
    EXPECT_GE(key.size(), host::server::kMinKeyChars);
    EXPECT_EQ(
        key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos)
        << key;
    // The set drops duplicates, so sixteen entries at the end mean that no two of the sixteen keys
    // were equal.
    seen.insert(key);
  }
  EXPECT_EQ(seen.size(), 16u);
}

TEST(AccessKeys, KeyFiles) {
  struct Case {
    const char* text;
    // Empty means the text must be refused.
    std::optional<std::string> key;
  };
  // Only the first line counts, and its "\n" or "\r\n" is not part of the key. The limit is tested
  // from both sides: 22 letters pass, 21 do not. A trailing space is refused, not trimmed away.
  const Case cases[] = {
      {"abcdefghijklmnopqrstuvwxyz\n", "abcdefghijklmnopqrstuvwxyz"},
      {"abcdefghijklmnopqrstuvwxyz\r\nsecond line ignored", "abcdefghijklmnopqrstuvwxyz"},
      {"abcdefghijklmnopqrstuv", "abcdefghijklmnopqrstuv"},  // the fewest characters
      {"abcdefghijklmnopqrstu", std::nullopt},               // one short
      {"", std::nullopt},
      {"abcdefghijklmnopqrstuvwxyz ", std::nullopt},  // a space would not survive the address
      {"abcdefghijklmnopqrstuvwxyz+/=", std::nullopt},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check below.
    std::string error;
    const auto key = host::server::KeyFromFileText(c.text, &error);
    EXPECT_EQ(key, c.key) << c.text;
    // Each refused text that is not empty starts with "abcdefghij", so a message quoting it from
    // the start would be found by those ten letters.
    if (!key) {
      EXPECT_FALSE(error.empty()) << c.text;
      // The reason never quotes what the file holds.
      EXPECT_EQ(error.find("abcdefghij"), std::string::npos) << error;
    }
  }
}

TEST(AccessKeys, Comparison) {
  const AccessKeys keys{.full = kFull, .view_only = kView};
  EXPECT_EQ(keys.Of(kFull), Access::Full);
  EXPECT_EQ(keys.Of(kView), Access::ViewOnly);
  // Near misses of the full key: nothing, 28 of its 29 characters, one character too many, and the
  // right length with a wrong first character. A match on a mere prefix, in either direction,
  // would fail here.
  for (const std::string& other :
       {std::string(), kFull.substr(0, kFull.size() - 1), kFull + "x", "X" + kFull.substr(1)})
    EXPECT_EQ(keys.Of(other), Access::None) << other;
  // A server without a view-only key takes no empty key for one.
  EXPECT_EQ(AccessKeys{.full = kFull}.Of(""), Access::None);
  // Two empty strings are equal as text but not as keys, so an unset key can never be matched by
  // sending nothing.
  EXPECT_FALSE(host::server::SameKey("", ""));
}

TEST(AccessKeys, Loopback) {
  for (const char* address : {"127.0.0.1", "127.0.0.2", "127.255.0.9", "::1", "localhost"})
    EXPECT_TRUE(host::server::IsLoopbackAddress(address)) << address;
  for (const char* address :
       {"0.0.0.0", "::", "192.168.1.20", "10.0.0.1", "128.0.0.1", "::ffff:127.0.0.1"})
    EXPECT_FALSE(host::server::IsLoopbackAddress(address)) << address;
}

// With keys, what each request gets: commands, the push channel and the
// waves need a key; the page's own files do not (it says it needs one).
TEST(AccessKeys, RequestsWithKeys) {
  const AccessKeys keys{.full = kFull, .view_only = kView};
  const std::string cookie = "kestrovan_key_8080=" + kFull;
  // The key's cookie comes second here, so reading just the first name=value pair would miss it.
  const std::string view_cookie = "theme=dark; kestrovan_key_8080=" + kView;
  // Browsers share cookies between ports of one host, so the port is part of the name: the right
  // key under 8081 must not open 8080.
  const std::string other_port = "kestrovan_key_8081=" + kFull;
  const std::string bearer = "Bearer " + kFull;
  const std::string enter = "/?key=" + kFull;
  const std::string wrong_enter = "/?key=" + kFull + "x";
  struct Case {
    const char* name;
    RequestFacts request;
    Route route;
    int status;
    Access access;
  };
  // The parameters are views and own no text, which is why the cookie and bearer strings above are
  // named locals that outlive the table.
  auto command = [](std::optional<std::string_view> cookie,
                    std::optional<std::string_view> authorization = std::nullopt) {
    return RequestFacts{.method = "POST",
                        .target = "/command",
                        .host = "127.0.0.1:8080",
                        .cookie = cookie,
                        .authorization = authorization};
  };
  // Rows not built by command() fill RequestFacts by position: the sixth value is true for the two
  // real push requests, and the seventh is the cookie. Reordering its fields would shift these
  // rows. A missing or wrong key gives 401, while the last row gives 403 although its key is
  // right: a key does not excuse a foreign site.
  const Case cases[] = {
      {"command without a key", command(std::nullopt), Route::Refused, 401, Access::None},
      {"command with the key's cookie", command(cookie), Route::Command, 200, Access::Full},
      {"command with the view-only cookie", command(view_cookie), Route::Command, 200,
       Access::ViewOnly},
      {"command with another port's cookie", command(other_port), Route::Refused, 401,
       Access::None},
      {"command with the key as a bearer token", command(std::nullopt, bearer), Route::Command, 200,
       Access::Full},
      {"push without a key",
       {"GET", "/ws", "127.0.0.1:8080", std::nullopt, std::nullopt, true},
       Route::Refused,
       401,
       Access::None},
      {"push with the key",
       {"GET", "/ws", "127.0.0.1:8080", std::nullopt, std::nullopt, true, cookie},
       Route::Push,
       200,
       Access::Full},
      {"push probe without a key",
       {"GET", "/ws", "127.0.0.1:8080"},
       Route::Refused,
       401,
       Access::None},
      {"wave without a key",
       {"GET", "/waves/30.wav", "127.0.0.1:8080"},
       Route::Refused,
       401,
       Access::None},
      {"the page without a key", {"GET", "/", "127.0.0.1:8080"}, Route::Asset, 200, Access::None},
      {"the page's address with the key",
       {"GET", enter, "127.0.0.1:8080"},
       Route::Enter,
       303,
       Access::Full},
      {"the page's address with a wrong key",
       {"GET", wrong_enter, "127.0.0.1:8080"},
       Route::Refused,
       401,
       Access::Full},
      {"another site with the cookie",
       {"POST", "/command", "127.0.0.1:8080", "http://evil.example", std::nullopt, false, cookie},
       Route::Refused,
       403,
       Access::Full},
  };
  for (const Case& c : cases) {
    const Decision decision = Decide(c.request, kPort, keys);
    EXPECT_EQ(decision.route, c.route) << c.name;
    EXPECT_EQ(decision.status, c.status) << c.name;
    // The access column is compared for these two routes only; in the other rows its value has no
    // effect.
    if (c.route == Route::Command || c.route == Route::Push) {
      EXPECT_EQ(decision.access, c.access) << c.name;
    }
    // Both keys contain "key_0123" but the cookie's name does not, so a reason may name the cookie
    // without failing here.
    EXPECT_EQ(decision.reason.find("key_0123"), std::string::npos)
        << c.name << ": " << decision.reason;
  }
  const Decision entered = Decide({"GET", enter, "127.0.0.1:8080"}, kPort, keys);
  // Compared as one exact string, so the order and spacing of the attributes count. The name and
  // value are the same pair that the cookie rows above send back.
  EXPECT_EQ(entered.set_cookie,
            "kestrovan_key_8080=" + kFull + "; Path=/; HttpOnly; SameSite=Strict");
  // Without keys (loopback) a key in the address changes nothing.
  EXPECT_EQ(Decide({"GET", enter, "127.0.0.1:8080"}, kPort).route, Route::Asset);
  // The same request got 401 in the table; the only difference is that no keys are passed.
  EXPECT_EQ(Decide(command(std::nullopt), kPort).route, Route::Command);
}

}  // namespace

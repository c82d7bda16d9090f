// What the server answers a request before any handler runs: which paths
// exist, which hosts and origins may change state, and --listen.
#include "host/server/request_rules.h"

#include <gtest/gtest.h>

namespace {

using host::server::Decide;
using host::server::Decision;
using host::server::RequestFacts;
using host::server::Route;

// The port most cases are decided for. The rows spell it out as 8080 in Host and Origin, so
// changing it here means changing them too. Not being 80, it makes a Host without a port a
// refusal.
constexpr uint16_t kPort = 8080;

// One row of a table, filled by position, so the order of the fields matters. Facts left off the
// end of the inner braces keep their defaults, as in the rows that give no Origin.
struct Case {
  const char* name;
  RequestFacts request;
  Route route;
  int status;
};

// Runs each row through Decide alone, with no socket or server. Most refused rows differ from an
// accepted one in a single fact, so a failure points at one rule. An accepted push counts as 200
// here, although the live handshake answers 101.
TEST(RequestRules, RoutesAndRefusals) {
  const std::string_view self = "http://127.0.0.1:8080";
  // A missing Origin and the text "null" are different cases: the first is let through as a
  // script's command, the second is refused with 403.
  const Case cases[] = {
      {"page", {"GET", "/", "127.0.0.1:8080"}, Route::Asset, 200},
      {"script by name, query ignored",
       {"GET", "/cockpit.js?v=2", "localhost:8080"},
       Route::Asset,
       200},
      {"HEAD of the page", {"HEAD", "/index.html", "127.0.0.1:8080"}, Route::Asset, 200},
      {"wave", {"GET", "/waves/30.wav", "127.0.0.1:8080"}, Route::Wave, 200},
      {"wave number too large", {"GET", "/waves/70000.wav", "127.0.0.1:8080"}, Route::Refused, 404},
      {"wave not a number", {"GET", "/waves/..%2f.wav", "127.0.0.1:8080"}, Route::Refused, 404},
      {"no file system: parent path",
       {"GET", "/../etc/passwd", "127.0.0.1:8080"},
       Route::Refused,
       404},
      {"no file system: absolute", {"GET", "//etc/passwd", "127.0.0.1:8080"}, Route::Refused, 404},
      {"no file system: source file",
       {"GET", "/CMakeLists.txt", "127.0.0.1:8080"},
       Route::Refused,
       404},
      {"target without slash", {"GET", "http://x/", "127.0.0.1:8080"}, Route::Refused, 400},
      {"no Host", {"GET", "/", ""}, Route::Refused, 400},
      {"Host of another name (DNS rebinding)",
       {"GET", "/", "evil.example:8080"},
       Route::Refused,
       403},
      {"Host with another port", {"GET", "/", "127.0.0.1:9999"}, Route::Refused, 403},
      {"Host without port (not on port 80)", {"GET", "/", "127.0.0.1"}, Route::Refused, 403},
      {"IPv6 Host", {"GET", "/", "[::1]:8080"}, Route::Asset, 200},
      {"command from the page", {"POST", "/command", "127.0.0.1:8080", self}, Route::Command, 200},
      {"command without Origin (a script)",
       {"POST", "/command", "127.0.0.1:8080"},
       Route::Command,
       200},
      {"command from another site",
       {"POST", "/command", "127.0.0.1:8080", "http://evil.example"},
       Route::Refused,
       403},
      {"command from an origin with another port",
       {"POST", "/command", "127.0.0.1:8080", "http://127.0.0.1:8081"},
       Route::Refused,
       403},
      {"command with a null origin",
       {"POST", "/command", "127.0.0.1:8080", "null"},
       Route::Refused,
       403},
      {"command marked cross-site",
       {"POST", "/command", "127.0.0.1:8080", std::nullopt, "cross-site"},
       Route::Refused,
       403},
      {"command by GET", {"GET", "/command", "127.0.0.1:8080"}, Route::Refused, 405},
      {"push from the page",
       {"GET", "/ws", "127.0.0.1:8080", self, "same-origin", true},
       Route::Push,
       200},
      {"push from another site",
       {"GET", "/ws", "127.0.0.1:8080", "http://evil.example", std::nullopt, true},
       Route::Refused,
       403},
      {"push without upgrade", {"GET", "/ws", "127.0.0.1:8080"}, Route::Refused, 426},
      {"DELETE", {"DELETE", "/", "127.0.0.1:8080"}, Route::Refused, 405},
      {"unknown method on the page", {"PUT", "/cockpit.js", "127.0.0.1:8080"}, Route::Refused, 405},
  };
  // EXPECT lets the remaining rows run after a failure, and the name tells which row it was.
  for (const Case& c : cases) {
    const Decision decision = Decide(c.request, kPort);
    EXPECT_EQ(decision.route, c.route) << c.name;
    EXPECT_EQ(decision.status, c.status) << c.name;
    // A refusal must also say why; for accepted rows the reason is left unchecked.
    if (c.route == Route::Refused) {
      EXPECT_FALSE(decision.reason.empty()) << c.name;
    }
  }
  // On port 80 a browser leaves the port out of Host and Origin.
  const Case on_port_80[] = {
      {"Host without port", {"GET", "/", "127.0.0.1"}, Route::Asset, 200},
      {"localhost without port", {"GET", "/", "localhost"}, Route::Asset, 200},
      {"IPv6 without port", {"GET", "/", "[::1]"}, Route::Asset, 200},
      {"Host with the port", {"GET", "/", "127.0.0.1:80"}, Route::Asset, 200},
      {"command from the page",
       {"POST", "/command", "127.0.0.1", "http://127.0.0.1"},
       Route::Command,
       200},
      {"another name without port", {"GET", "/", "evil.example"}, Route::Refused, 403},
      {"another port", {"GET", "/", "127.0.0.1:8080"}, Route::Refused, 403},
  };
  for (const Case& c : on_port_80) {
    const Decision decision = Decide(c.request, 80);
    EXPECT_EQ(decision.route, c.route) << c.name;
    EXPECT_EQ(decision.status, c.status) << c.name;
  }
  // "/" has no file name of its own, so the decision must name the page to send.
  EXPECT_EQ(Decide({"GET", "/", "127.0.0.1:8080"}, kPort).asset, "index.html");
  EXPECT_EQ(Decide({"GET", "/waves/2200.wav", "127.0.0.1:8080"}, kPort).wave, 2200);
}

TEST(RequestRules, ListenAddresses) {
  std::string error;
  auto listen = host::server::ParseListen("8081", &error);
  // ASSERT ends the test here, because reading through an empty result below would be undefined.
  ASSERT_TRUE(listen);
  EXPECT_EQ(listen->address, "127.0.0.1");
  EXPECT_EQ(listen->port, 8081);
  // Port 0 is accepted as given; binding to it lets the system choose a free port.
  listen = host::server::ParseListen("0.0.0.0:0", &error);
  ASSERT_TRUE(listen);
  EXPECT_EQ(listen->address, "0.0.0.0");
  EXPECT_EQ(listen->port, 0);
  // The brackets separate the address's own colons from the one before the port, and are dropped
  // from the result.
  listen = host::server::ParseListen("[::1]:9000", &error);
  ASSERT_TRUE(listen);
  EXPECT_EQ(listen->address, "::1");
  // Among these, 65536 is one past the largest port, "80x" has text after its number, and
  // "[::1]80" lacks the colon after the bracket.
  for (const char* bad : {"", "host:80", "127.0.0.1:65536", "127.0.0.1:-1", "127.0.0.1:80x",
                          "[::1]80", "1.2.3.4.5:80"}) {
    // Emptied each time, so that a message left by the previous bad text cannot satisfy the check
    // below.
    error.clear();
    EXPECT_FALSE(host::server::ParseListen(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace

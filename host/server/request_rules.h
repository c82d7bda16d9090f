// What the server answers a request, decided from the request line and a
// few headers only, so that every rule can be tested without a socket.
//
// - Only the embedded files of the page, the module's waves (/waves/N.wav),
//   the push channel (/ws) and the command entry (POST /command) exist; no
//   part of a path ever reaches the file system.
// - Host must name this server by an IP address or "localhost", with its
//   port (which may be left out on port 80, as browsers do), so that a page of another site cannot
//   reach it through a name it controls (DNS rebinding).
// - Commands and the push channel change state: a request for either that
//   carries an Origin must come from this server's own origin, and one that
//   a browser marks cross-site is refused.
// - When the server has a key (host/server/access_keys.h), commands, the
//   push channel and the waves need it (401 otherwise), and the page's
//   address with ?key=KEY sets the key's cookie and sends the browser on to
//   the address without it, so that it leaves the address bar and history.
// Anything else gets a 4xx status and a short reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/server/access_keys.h"

namespace host::server {

struct ListenAddress {
  std::string address = "127.0.0.1";
  uint16_t port = 8080;
};

// "127.0.0.1:8080", "0.0.0.0:9000", "[::1]:8080", ":8080" or "8080" (on
// 127.0.0.1). Port 0 picks a free one. None, with the reason, otherwise.
std::optional<ListenAddress> ParseListen(std::string_view text, std::string* error);

struct RequestFacts {
  std::string_view method;  // "GET"
  std::string_view target;  // "/waves/30.wav?x"
  std::string_view host;    // the Host header, "" when absent
  std::optional<std::string_view> origin;
  std::optional<std::string_view> fetch_site;  // Sec-Fetch-Site
  bool websocket_upgrade = false;
  std::optional<std::string_view> cookie;         // the Cookie header
  std::optional<std::string_view> authorization;  // "Bearer KEY", from tools
};

// Enter: a 303 to "/" that sets the key's cookie (Decision::set_cookie).
enum class Route { Refused, Asset, Wave, Command, Push, Enter };

struct Decision {
  Route route = Route::Refused;
  int status = 200;  // 4xx when refused
  std::string reason;
  std::string asset;             // Route::Asset: the embedded file's name
  uint16_t wave = 0;             // Route::Wave
  Access access = Access::Full;  // what the request's key lets it do
  std::string set_cookie;        // Route::Enter: the Set-Cookie header
};

Decision Decide(const RequestFacts& request, uint16_t port, const AccessKeys& keys = {});

// Whether a Host header names this server (IP literal or localhost, our
// port, or no port on port 80).
bool HostAllowed(std::string_view host, uint16_t port);
// Whether an Origin header is this server's own: http:// and the Host.
bool OriginAllowed(std::string_view origin, std::string_view host);

}  // namespace host::server

/*
 * Decides what becomes of an HTTP request from its facts alone, and reads the listen address given
 * to the server. Decide answers with a route or a refusal and sends nothing itself. Its checks run
 * in a fixed order: host name, path, key, signs of a cross-site request, access, and then the
 * route with its method. The first check that fails settles the status, so moving one changes what
 * a client is told.
 */
#include "host/server/request_rules.h"

#include <arpa/inet.h>

#include <cctype>
#include <charconv>

#include "host/server/web_assets.h"

namespace host::server {
namespace {

// The whole text must be the number: "80x" stops early and is refused, and 70000 fits the 32-bit
// variable but fails the range test. Port 0 is accepted.
std::optional<uint32_t> PortNumber(std::string_view text) {
  uint32_t port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || port > 65535)
    return std::nullopt;
  return port;
}

bool IsIpLiteral(std::string_view text) {
  // inet_pton wants a terminated string, which a string_view does not promise.
  const std::string address(text);
  in_addr v4;
  in6_addr v6;
  return inet_pton(AF_INET, address.c_str(), &v4) == 1 ||
         inet_pton(AF_INET6, address.c_str(), &v6) == 1;
}

// Splits "host:port" and "[v6]:port"; the host without brackets.
bool SplitHostPort(std::string_view text, std::string_view* host, std::string_view* port) {
  if (!text.empty() && text.front() == '[') {
    // "[::1]:8080" has its bracket at 4, giving the host "::1" and the port "8080". The port may
    // come out empty here; PortNumber refuses that.
    const size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
      return false;
    *host = text.substr(1, close - 1);
    *port = text.substr(close + 2);
    return true;
  }
  const size_t colon = text.rfind(':');
  // With two colons and no brackets nobody can tell where an IPv6 address ends and the port
  // begins.
  if (colon == std::string_view::npos || text.find(':') != colon) return false;
  *host = text.substr(0, colon);
  *port = text.substr(colon + 1);
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, hence the unsigned char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

Decision Refuse(int status, std::string reason) {
  return {.route = Route::Refused, .status = status, .reason = std::move(reason)};
}

// The value of `name` in a Cookie header ("a=1; name=value").
std::optional<std::string_view> CookieValue(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const size_t end = header.find(';');
    std::string_view pair = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // The "=" right after the name keeps "key2=x" from matching "key". The first match wins.
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
        pair[name.size()] == '=')
      return pair.substr(name.size() + 1);
  }
  return std::nullopt;
}

// The value of `name` in a query ("a=1&key=value").
std::optional<std::string_view> QueryValue(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    // The value is returned as it stands, without percent-decoding. "key=" yields an empty value,
    // which differs from no value at all.
    if (pair.size() >= name.size() + 1 && pair.substr(0, name.size()) == name &&
        pair[name.size()] == '=')
      return pair.substr(name.size() + 1);
  }
  return std::nullopt;
}

// What the request's cookie or Authorization header lets it do.
Access RequestAccess(const RequestFacts& request, const AccessKeys& keys, uint16_t port) {
  constexpr std::string_view kBearer = "Bearer ";
  // A Bearer header decides alone: if its key is wrong, a good cookie does not help. Any other
  // Authorization scheme falls through to the cookie.
  if (request.authorization && request.authorization->substr(0, kBearer.size()) == kBearer)
    return keys.Of(request.authorization->substr(kBearer.size()));
  if (request.cookie)
    if (const auto key = CookieValue(*request.cookie, KeyCookieName(port))) return keys.Of(*key);
  return Access::None;
}

}  // namespace

std::optional<ListenAddress> ParseListen(std::string_view text, std::string* error) {
  ListenAddress listen;
  // A bare port keeps this loopback address, and so does ":8080", which does not mean every
  // interface.
  std::string_view host = "127.0.0.1", port = text;
  if (text.find(':') != std::string_view::npos) {
    if (!text.empty() && text.front() == ':') {
      port = text.substr(1);
    } else if (!SplitHostPort(text, &host, &port)) {
      *error = "--listen takes ADDRESS:PORT, [IPv6]:PORT or PORT";
      return std::nullopt;
    }
  }
  const std::optional<uint32_t> number = PortNumber(port);
  if (!number) {
    *error = "the port must be a number from 0 to 65535";
    return std::nullopt;
  }
  if (!IsIpLiteral(host) && host != "localhost") {
    *error = "the address must be an IP address or localhost";
    return std::nullopt;
  }
  // localhost becomes the IPv4 loopback address here, without a name lookup.
  listen.address = host == "localhost" ? "127.0.0.1" : std::string(host);
  listen.port = uint16_t(*number);
  return listen;
}

// Accepts localhost and literal IP addresses only. A DNS name is refused even if it resolves to
// this machine, so a page from a foreign domain cannot reach the server under its own name.
bool HostAllowed(std::string_view host, uint16_t port) {
  std::string_view name, port_text;
  if (SplitHostPort(host, &name, &port_text)) {
    const std::optional<uint32_t> number = PortNumber(port_text);
    if (!number || *number != port) return false;
  } else if (port == 80) {
    // The default port, which browsers leave out.
    name = host;
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
      name = name.substr(1, name.size() - 2);
  } else {
    return false;
  }
  return EqualsNoCase(name, "localhost") || IsIpLiteral(name);
}

bool OriginAllowed(std::string_view origin, std::string_view host) {
  constexpr std::string_view kScheme = "http://";
  // The length test comes first, so the substr calls stay in range and nothing may follow the
  // host. For "localhost:8080" the origin has 7 + 14 = 21 characters. An https origin or "null"
  // does not match.
  return origin.size() == kScheme.size() + host.size() &&
         origin.substr(0, kScheme.size()) == kScheme &&
         EqualsNoCase(origin.substr(kScheme.size()), host);
}

Decision Decide(const RequestFacts& request, uint16_t port, const AccessKeys& keys) {
  if (request.host.empty()) return Refuse(400, "a Host header is required");
  if (!HostAllowed(request.host, port)) return Refuse(403, "this server is not known by that name");

  std::string_view path = request.target, query;
  if (const size_t mark = path.find_first_of("?#"); mark != std::string_view::npos) {
    // The query ends before a fragment: "/?key=a#b" has its marks at 1 and 7, so 5 characters,
    // "key=a", remain. Without a "#" the count is huge and substr cuts it to the end.
    if (path[mark] == '?') query = path.substr(mark + 1, path.find('#', mark) - mark - 1);
    path = path.substr(0, mark);
  }
  if (path.empty() || path.front() != '/') return Refuse(400, "a path must start with /");

  // Stays full when the server asks for no key.
  Access access = Access::Full;
  if (keys.Required()) {
    const std::optional<std::string_view> given = QueryValue(query, "key");
    // A key in the address counts only at "/", where it is exchanged for a cookie that
    // RequestAccess finds under the same name later. On other paths the query is ignored.
    if (path == "/" && given && (request.method == "GET" || request.method == "HEAD")) {
      if (keys.Of(*given) == Access::None)
        return Refuse(401, "this is not the key of this server: open the address it printed");
      return {.route = Route::Enter,
              .status = 303,
              .set_cookie = KeyCookieName(port) + "=" + std::string(*given) +
                            "; Path=/; HttpOnly; SameSite=Strict"};
    }
    access = RequestAccess(request, keys, port);
  }

  const bool changes_state = path == "/command" || path == "/ws";
  if (changes_state) {
    // A request that carries neither header passes both tests; the key check below still applies
    // to it.
    if (request.origin && !OriginAllowed(*request.origin, request.host))
      return Refuse(403, "cross-site request refused");
    if (request.fetch_site && *request.fetch_site == "cross-site")
      return Refuse(403, "cross-site request refused");
  }

  // The page and its assets are left out, so they load without a key.
  const bool needs_key = changes_state || path.substr(0, 7) == "/waves/";
  if (needs_key && access == Access::None)
    return Refuse(401, "this server needs its key: open the address it printed (with ?key=)");

  if (path == "/ws") {
    if (request.method != "GET") return Refuse(405, "the push channel is a GET upgrade");
    if (!request.websocket_upgrade) return Refuse(426, "the push channel speaks WebSocket");
    // Only Access::None was turned back above; what a lesser access may do is left to whoever
    // receives this decision.
    return {.route = Route::Push, .access = access};
  }
  if (path == "/command") {
    if (request.method != "POST") return Refuse(405, "commands are POSTed");
    return {.route = Route::Command, .access = access};
  }
  if (request.method != "GET" && request.method != "HEAD")
    return Refuse(405, "only GET and HEAD here");

  constexpr std::string_view kWaves = "/waves/";
  constexpr std::string_view kWav = ".wav";
  // The length asks for at least one character between prefix and suffix; "/waves/.wav" falls
  // through to the asset lookup.
  if (path.substr(0, kWaves.size()) == kWaves && path.size() > kWaves.size() + kWav.size() &&
      path.substr(path.size() - kWav.size()) == kWav) {
    const std::string_view digits =
        path.substr(kWaves.size(), path.size() - kWaves.size() - kWav.size());
    // The 16-bit type is the range check: from_chars reports an error for 70000, which ends as
    // 404. "/waves/12.wav" leaves 13 - 7 - 4 = 2 digits.
    uint16_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
      return Refuse(404, "no such wave");
    return {.route = Route::Wave, .wave = number};
  }
  const std::string_view name = path == "/" ? std::string_view("index.html") : path.substr(1);
  if (FindWebAsset(name) == nullptr) return Refuse(404, "not found");
  return {.route = Route::Asset, .asset = std::string(name)};
}

}  // namespace host::server

// The keys a server that listens beyond loopback asks of every page: one
// that flies the panel and, when asked for, one that only watches. A key
// is URL-safe text (letters, digits, '-' and '_'), given in the address the
// server prints (?key=...), then kept by the browser in a cookie of this
// server's own (HttpOnly, SameSite=Strict), or sent by a tool as
// "Authorization: Bearer KEY". Keys are compared in constant time and never
// written to a log or an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::server {

// What a request's key lets it do.
enum class Access { None, ViewOnly, Full };

struct AccessKeys {
  std::string full;       // empty: no key asked (the server listens on loopback)
  std::string view_only;  // empty: there is no view-only key
  bool Required() const { return !full.empty(); }
  // Which key `given` is, compared in constant time with both.
  Access Of(std::string_view given) const;
};

// The fewest characters a key has: 128 bits as URL-safe base64.
inline constexpr size_t kMinKeyChars = 22;

// 256 bits from the system's random source (getrandom), URL-safe base64.
// Throws std::runtime_error when the source cannot be read.
std::string MakeKey();
// A key read from a file: its first line, without the line end. None, with
// the reason (never quoting the key), when it is too short or holds other
// characters than a key may.
std::optional<std::string> KeyFromFileText(std::string_view text, std::string* error);
// Whether two keys are the same, in a time that depends on `expected`'s
// length only.
bool SameKey(std::string_view given, std::string_view expected);
// The cookie the page keeps its key in. Browsers share cookies among the
// ports of one host, so the name carries the port.
std::string KeyCookieName(uint16_t port);
// Whether an address (as --listen takes it) is on loopback: 127.0.0.0/8
// and ::1.
bool IsLoopbackAddress(std::string_view address);

}  // namespace host::server

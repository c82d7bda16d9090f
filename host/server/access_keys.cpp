/*
 * Makes access keys, reads them from file text and decides what a presented key permits. Making
 * and reading keep to one alphabet, letters, digits, '-' and '_', so a key needs no escaping in an
 * address or cookie. Matching goes through one comparison that has no early exit, and an empty
 * expected key matches nothing.
 */
#include "host/server/access_keys.h"

#include <arpa/inet.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace host::server {
namespace {

constexpr char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

bool KeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

Access AccessKeys::Of(std::string_view given) const {
  // Both compared whatever the first says, so the time tells nothing.
  const bool full_key = !full.empty() && SameKey(given, full);
  const bool view_key = !view_only.empty() && SameKey(given, view_only);
  // If both keys hold the same text, the full one wins.
  return full_key ? Access::Full : view_key ? Access::ViewOnly : Access::None;
}

std::string MakeKey() {
  unsigned char bytes[33];  // 264 bits: 44 characters, no padding
  size_t got = 0;
  // getrandom may return fewer bytes than asked or be interrupted by a signal, so it is called
  // until the buffer is full.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error(std::string("cannot make a key: ") + std::strerror(errno));
    got += size_t(n);
  }
  std::string key;
  for (size_t i = 0; i < sizeof bytes; i += 3) {
    const uint32_t group = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    // Three bytes give four 6-bit indexes, highest first: bytes 0, 0, 62 become "AAA-".
    for (int shift = 18; shift >= 0; shift -= 6) key += kUrlSafe[(group >> shift) & 63];
  }
  return key;
}

std::optional<std::string> KeyFromFileText(std::string_view text, std::string* error) {
  // Without a newline, find gives npos and the whole text is the line.
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  for (const char c : line)
    if (!KeyCharacter(c)) {
      *error = "a key holds only letters, digits, '-' and '_' (on the file's first line)";
      return std::nullopt;
    }
  if (line.size() < kMinKeyChars) {
    *error = "a key has at least " + std::to_string(kMinKeyChars) + " characters, this one " +
             std::to_string(line.size());
    return std::nullopt;
  }
  return std::string(line);
}

bool SameKey(std::string_view given, std::string_view expected) {
  unsigned char differ = given.size() == expected.size() ? 0 : 1;
  for (size_t i = 0; i < expected.size(); ++i) {
    const char c = i < given.size() ? given[i] : 0;
    // Differences are only ever added, so a later match cannot clear an earlier mismatch or the
    // length's.
    differ |= static_cast<unsigned char>(c ^ expected[i]);
  }
  return differ == 0 && !expected.empty();
}

std::string KeyCookieName(uint16_t port) { return "kestrovan_key_" + std::to_string(port); }

bool IsLoopbackAddress(std::string_view address) {
  const std::string text(address);
  in_addr v4;
  in6_addr v6;
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return text == "localhost";
}

}  // namespace host::server

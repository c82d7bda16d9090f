/*
 * Finds a key in a parameter string and reads the number that starts one character after it, with
 * null passing through so that a failed search reads as 0.
 */
#include "frame/find_key.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frame/saturate.h"

const char* FindKey(const char* text, const char* key) {
  // An empty key is refused because strstr would match it at the start of any text.
  if (text == nullptr || key == nullptr || *key == '\0') return nullptr;
  const char* found = std::strstr(text, key);
  if (found == nullptr) return nullptr;
  // A mark before the first match hides later matches too, so one search is enough.
  for (const char* p = text; p < found; ++p) {
    if (*p == '/' || *p == '#' || *p == '\'') return nullptr;
  }
  return found;
}

int32_t ReadIntegerAfterKey(const char* key_position) {
  if (key_position == nullptr || *key_position == '\0') return 0;
  errno = 0;
  // Without digits this gives 0; beyond long long it saturates, so the clamps below still hold.
  const long long value = std::strtoll(key_position + 1, nullptr, 10);
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(value);
}

double ReadNumberAfterKey(const char* key_position) {
  if (key_position == nullptr || *key_position == '\0') return 0;
  const double value = std::strtod(key_position + 1, nullptr);
  // strtod also reads "nan" and "inf"; a parameter that names them is no number.
  return std::isfinite(value) ? value : 0.0;
}

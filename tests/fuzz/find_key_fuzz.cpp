// Parameter strings: FindKey and the number readers after a key, on any
// text and key (the input is "text\0key").
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "frame/find_key.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string text = input.substr(0, split);
  const std::string key = split == std::string::npos ? "c" : input.substr(split + 1);
  const char* found = FindKey(text.c_str(), key.c_str());
  if (found != nullptr) {
    // Found inside the text, and the key is really there.
    if (found < text.c_str() || found + std::strlen(key.c_str()) > text.c_str() + text.size())
      __builtin_trap();
    if (std::strncmp(found, key.c_str(), std::strlen(key.c_str())) != 0) __builtin_trap();
    ReadIntegerAfterKey(found);
    ReadNumberAfterKey(found);
  }
  FindKey(nullptr, key.c_str());
  FindKey(text.c_str(), nullptr);
  return 0;
}

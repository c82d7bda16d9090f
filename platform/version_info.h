// Reading a VERSION resource (the VS_VERSIONINFO tree): the fixed file
// information and the texts of its string tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct VersionText {
  std::string table;  // the string table's language and code page, such as "040C04E4"
  std::string key;    // "FileDescription"
  std::string value;  // "Flight Simulator 2004 Gauge"
};

struct VersionInfo {
  std::array<uint16_t, 4> file_version{};  // 1, 0, 0, 0 for "1.0.0.0"
  std::array<uint16_t, 4> product_version{};
  uint32_t file_flags_mask = 0;
  uint32_t file_flags = 0;
  uint32_t file_os = 0;
  uint32_t file_type = 0;  // 1 application, 2 library
  uint32_t file_subtype = 0;
  std::vector<VersionText> texts;
  std::vector<uint32_t> translations;  // language in the low word, code page in the high word

  // The first text with that key in any table, or empty.
  std::string Text(std::string_view key) const;
};

// Null for bytes that are not a well-formed VS_VERSIONINFO tree.
std::optional<VersionInfo> ParseVersionInfo(std::span<const uint8_t> resource);

}  // namespace platform

// Encoding a VERSIONINFO statement into the VS_VERSIONINFO tree that
// windres writes: nodes of length, value length, type and UTF-16 key, each
// value and child aligned to four bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct FixedVersionFields {
  std::array<uint16_t, 4> file_version{};
  std::array<uint16_t, 4> product_version{};
  uint32_t file_flags_mask = 0;
  uint32_t file_flags = 0;
  uint32_t file_os = 0;
  uint32_t file_type = 0;
  uint32_t file_subtype = 0;
};

struct VersionNode {
  std::string key;
  bool is_block = false;
  bool is_text = false;
  std::string text;                   // VALUE "key", "text"
  std::vector<uint16_t> words;        // VALUE "key", 0x40C, 1252
  std::vector<VersionNode> children;  // BLOCK "key" BEGIN ... END
};

// `root` is the VS_VERSION_INFO node; its own value is the fixed fields.
std::vector<uint8_t> EncodeVersionInfo(const FixedVersionFields& fixed, const VersionNode& root);

}  // namespace rc

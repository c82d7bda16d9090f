#include "platform/version_info.h"

#include <functional>

namespace platform {
namespace {

constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;

uint16_t Read16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
// The high half is widened before the shift, since shifting a promoted 16-bit value by 16 could
// overflow a signed int.
uint32_t Read32(std::span<const uint8_t> b, size_t at) {
  return Read16(b, at) | static_cast<uint32_t>(Read16(b, at + 2)) << 16;
}
// Rounds up to a multiple of 4, counted from the start of the resource: 38 becomes 40, and 40
// stays 40.
size_t Align4(size_t at) { return (at + 3) & ~size_t{3}; }

// One node: length, value length, type, key, value, children.
struct Node {
  size_t end;             // first byte after the node
  uint16_t value_length;  // in bytes for binary values, in characters for texts
  uint16_t type;          // 0 binary, 1 text
  std::string key;
  size_t value_at;     // where the value starts
  size_t children_at;  // where the first child starts
};

// UTF-16 text of up to `max_units` code units from `at` within `end`,
// stopping at a zero; non-ASCII characters become '?'.
bool ReadText(std::span<const uint8_t> b, size_t at, size_t end, size_t max_units, std::string* out,
              size_t* after) {
  // Running out of bytes before a zero is a failure, but reaching max_units is not, so a counted
  // value may lack its terminator. A surrogate pair gives two question marks, as each unit is
  // converted alone.
  for (size_t n = 0; n < max_units; ++n) {
    if (at + 2 > end) return false;
    const uint16_t unit = Read16(b, at);
    at += 2;
    if (unit == 0) break;
    out->push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  }
  *after = at;
  return true;
}

// With the key "VS_VERSION_INFO" at offset 0, the header takes 6 bytes and the key 32 with its
// zero. That ends at 38, so the value starts at 40; a 52-byte binary value then puts the children
// at 92.
std::optional<Node> ReadNode(std::span<const uint8_t> b, size_t at, size_t parent_end) {
  if (at + 6 > parent_end) return std::nullopt;
  const uint16_t length = Read16(b, at);
  // A minimum length of 6 also guarantees that a walk over siblings moves forward.
  if (length < 6 || at + length > parent_end) return std::nullopt;
  Node node{.end = at + length, .value_length = Read16(b, at + 2), .type = Read16(b, at + 4)};
  size_t after_key = 0;
  if (!ReadText(b, at + 6, node.end, SIZE_MAX, &node.key, &after_key)) return std::nullopt;
  // Clamped because a node may end right after its key, without the padding that alignment would
  // skip.
  node.value_at = std::min(Align4(after_key), node.end);
  const size_t value_bytes = node.type == 1 ? size_t{node.value_length} * 2 : node.value_length;
  if (node.value_at + value_bytes > node.end) return std::nullopt;
  node.children_at = std::min(Align4(node.value_at + value_bytes), node.end);
  return node;
}

// Calls `visit` for each child of `node`; false when a child is malformed.
bool ForEachChild(std::span<const uint8_t> b, const Node& node,
                  const std::function<bool(const Node&)>& visit) {
  for (size_t at = node.children_at; at < node.end;) {
    const auto child = ReadNode(b, at, node.end);
    if (!child || !visit(*child)) return false;
    // The padding after a child is not part of its length; after the last child this may step past
    // the parent's end, which simply ends the loop.
    at = Align4(child->end);
  }
  return true;
}

}  // namespace

std::string VersionInfo::Text(std::string_view key) const {
  for (const VersionText& t : texts) {
    if (t.key == key) return t.value;
  }
  return {};
}

std::optional<VersionInfo> ParseVersionInfo(std::span<const uint8_t> resource) {
  const auto root = ReadNode(resource, 0, resource.size());
  if (!root || root->key != "VS_VERSION_INFO" || root->value_length < 52) return std::nullopt;
  const size_t f = root->value_at;
  if (Read32(resource, f) != kFixedInfoSignature) return std::nullopt;
  VersionInfo info;
  const uint32_t file_ms = Read32(resource, f + 8), file_ls = Read32(resource, f + 12);
  const uint32_t product_ms = Read32(resource, f + 16), product_ls = Read32(resource, f + 20);
  info.file_version = {static_cast<uint16_t>(file_ms >> 16), static_cast<uint16_t>(file_ms),
                       static_cast<uint16_t>(file_ls >> 16), static_cast<uint16_t>(file_ls)};
  info.product_version = {
      static_cast<uint16_t>(product_ms >> 16), static_cast<uint16_t>(product_ms),
      static_cast<uint16_t>(product_ls >> 16), static_cast<uint16_t>(product_ls)};
  info.file_flags_mask = Read32(resource, f + 24);
  info.file_flags = Read32(resource, f + 28);
  info.file_os = Read32(resource, f + 32);
  info.file_type = Read32(resource, f + 36);
  info.file_subtype = Read32(resource, f + 40);

  const bool well_formed = ForEachChild(resource, *root, [&](const Node& block) {
    if (block.key == "StringFileInfo") {
      return ForEachChild(resource, block, [&](const Node& table) {
        return ForEachChild(resource, table, [&](const Node& text) {
          VersionText entry{.table = table.key, .key = text.key};
          size_t after = 0;
          if (!ReadText(resource, text.value_at, text.end, text.value_length, &entry.value, &after))
            return false;
          info.texts.push_back(std::move(entry));
          return true;
        });
      });
    }
    if (block.key == "VarFileInfo") {
      return ForEachChild(resource, block, [&](const Node& var) {
        for (size_t at = var.value_at; at + 4 <= var.value_at + var.value_length; at += 4)
          info.translations.push_back(Read32(resource, at));
        return true;
      });
    }
    return true;  // blocks of other names are allowed and ignored
  });
  if (!well_formed) return std::nullopt;
  return info;
}

}  // namespace platform

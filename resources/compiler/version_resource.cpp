/*
 * Serialises a version tree into one byte vector, depth first, with little-endian numbers. Encode
 * writes a node's header, key and value, then calls itself for the children and finally fills in
 * the length it had left as zero. Only the root receives the fixed fields; nodes below it carry
 * text or 16-bit words. Alignment is measured from the start of the vector, so the root has to
 * begin at offset zero.
 */
#include "resources/compiler/version_resource.h"

namespace rc {
namespace {

void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void Set16(std::vector<uint8_t>* out, size_t at, uint16_t v) {
  (*out)[at] = static_cast<uint8_t>(v);
  (*out)[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutText(std::vector<uint8_t>* out, const std::string& text) {
  // Going through uint8_t stops a negative char from sign-extending: byte 0xE9 becomes 0x00E9, not
  // 0xFFE9.
  for (char c : text) Put16(out, static_cast<uint8_t>(c));
  Put16(out, 0);
}
void Align(std::vector<uint8_t>* out) {
  while (out->size() % 4 != 0) out->push_back(0);
}

// Writes one node at the end of *out (which starts four-aligned). Its length
// covers its own bytes up to the end of its last child, without padding after.
void Encode(std::vector<uint8_t>* out, const VersionNode& node, const FixedVersionFields* fixed) {
  const size_t start = out->size();
  Put16(out, 0);  // length, set below
  uint16_t value_length = 0;
  if (fixed) {
    value_length = 52;
  } else if (node.is_text) {
    value_length = static_cast<uint16_t>(node.text.size() + 1);  // characters with the zero
  } else {
    value_length = static_cast<uint16_t>(node.words.size() * 2);
  }
  Put16(out, value_length);
  Put16(out, !fixed && (node.is_block || node.is_text) ? 1 : 0);  // 1: text or block, 0: binary
  PutText(out, node.key);
  Align(out);
  if (fixed) {
    Put32(out, 0xFEEF04BD);
    Put32(out, 0x00010000);
    Put32(out, static_cast<uint32_t>(fixed->file_version[0]) << 16 | fixed->file_version[1]);
    Put32(out, static_cast<uint32_t>(fixed->file_version[2]) << 16 | fixed->file_version[3]);
    Put32(out, static_cast<uint32_t>(fixed->product_version[0]) << 16 | fixed->product_version[1]);
    Put32(out, static_cast<uint32_t>(fixed->product_version[2]) << 16 | fixed->product_version[3]);
    Put32(out, fixed->file_flags_mask);
    Put32(out, fixed->file_flags);
    Put32(out, fixed->file_os);
    Put32(out, fixed->file_type);
    Put32(out, fixed->file_subtype);
    Put32(out, 0);  // file date
    Put32(out, 0);
  } else if (node.is_text) {
    PutText(out, node.text);
  } else {
    for (uint16_t w : node.words) Put16(out, w);
  }
  for (const VersionNode& child : node.children) {
    Align(out);
    Encode(out, child, nullptr);
  }
  // Known only once the children are written. A childless text node with key "A" and text "hi"
  // takes 6 header bytes, 4 for the key, 2 of padding and 6 for the text, so 18 is stored and a
  // following sibling starts at 20.
  Set16(out, start, static_cast<uint16_t>(out->size() - start));
}

}  // namespace

std::vector<uint8_t> EncodeVersionInfo(const FixedVersionFields& fixed, const VersionNode& root) {
  std::vector<uint8_t> out;
  Encode(&out, root, &fixed);
  return out;
}

}  // namespace rc

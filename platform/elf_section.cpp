/*
 * Finds one section by name in an ELF image held in memory and copies out its bytes. The
 * identification bytes are checked first, then the header, the section table and the name table,
 * each against the file's size before anything in it is read, since later steps index the bytes
 * directly. The first section whose name matches decides the result, and the output vector is
 * written only when that section is found.
 */
#include "platform/elf_section.h"

#include <cstring>

namespace platform {
namespace {

// Little-endian field reads that fail instead of reading past the file.
class FileBytes {
 public:
  explicit FileBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Subtracts instead of adding offset and count, because a huge 64-bit pair from the file could
  // wrap round and pass.
  bool Has(uint64_t offset, uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  // Does no bounds check itself: a Has covering these bytes must come first. Goes from the highest
  // byte down, so 34 12 with width 2 gives 0x1234.
  uint64_t Read(uint64_t offset, int width) const {
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes_[offset + i];
    return value;
  }
  const std::vector<uint8_t>& All() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

struct SectionHeader {
  uint32_t name_offset;
  uint32_t type;
  uint64_t offset;
  uint64_t size;
};

constexpr uint32_t SHT_NOBITS = 8;

}  // namespace

SectionLookup ReadElfSectionFromBytes(std::vector<uint8_t> contents, const std::string& path,
                                      std::string_view section_name, std::vector<uint8_t>* bytes,
                                      std::string* error) {
  const FileBytes file(std::move(contents));
  const auto& raw = file.All();
  if (!file.Has(0, 16) ||
      std::memcmp(raw.data(),
                  "\x7f"
                  "ELF",
                  4) != 0 ||
      raw[5] != 1) {
    if (error) *error = "'" + path + "' is not a little-endian ELF file";
    return SectionLookup::kNotElf;
  }
  // Sets the width of offsets and sizes and the position of header fields below; any class byte
  // other than 2 is read as 32-bit.
  const bool is64 = raw[4] == 2;
  const int word = is64 ? 8 : 4;
  auto malformed = [&](const std::string& why) {
    if (error) *error = why;
    return SectionLookup::kMalformed;
  };

  // ELF header: section table offset, entry size, count, name-table index.
  const uint64_t header_size = is64 ? 64 : 52;
  if (!file.Has(0, header_size)) return malformed("ELF header cut short");
  const uint64_t table_offset = file.Read(is64 ? 0x28 : 0x20, word);
  const uint64_t entry_size = file.Read(is64 ? 0x3A : 0x2E, 2);
  const uint64_t entry_count = file.Read(is64 ? 0x3C : 0x30, 2);
  const uint64_t names_index = file.Read(is64 ? 0x3E : 0x32, 2);
  const uint64_t min_entry = is64 ? 64 : 40;
  if (entry_count == 0) return SectionLookup::kMissing;
  // Both factors are 16-bit fields, so the product cannot overflow. This one check covers every
  // later section() call with an index below entry_count.
  if (entry_size < min_entry || !file.Has(table_offset, entry_size * entry_count))
    return malformed("section table lies outside the file");
  if (names_index >= entry_count) return malformed("section name table index out of range");

  auto section = [&](uint64_t index) {
    const uint64_t at = table_offset + index * entry_size;
    return SectionHeader{
        .name_offset = static_cast<uint32_t>(file.Read(at, 4)),
        .type = static_cast<uint32_t>(file.Read(at + 4, 4)),
        .offset = file.Read(at + (is64 ? 0x18 : 0x10), word),
        .size = file.Read(at + (is64 ? 0x20 : 0x14), word),
    };
  };
  const SectionHeader names = section(names_index);
  if (!file.Has(names.offset, names.size)) return malformed("section name table outside the file");

  for (uint64_t i = 0; i < entry_count; ++i) {
    const SectionHeader candidate = section(i);
    // Keeps the subtraction for room below from wrapping.
    if (candidate.name_offset >= names.size) continue;
    const char* name =
        reinterpret_cast<const char*>(raw.data() + names.offset + candidate.name_offset);
    const size_t room = names.size - candidate.name_offset;
    // The length is bounded by the table's end, in case the last name has no terminator. Comparing
    // whole lengths first keeps ".text" from matching ".text.hot" and memcmp within the name.
    if (strnlen(name, room) != section_name.size() ||
        std::memcmp(name, section_name.data(), section_name.size()) != 0)
      continue;
    // A NOBITS section states a size but occupies no file bytes, so there is nothing to copy.
    if (candidate.type == SHT_NOBITS || !file.Has(candidate.offset, candidate.size))
      return malformed("section " + std::string(section_name) + " lies outside the file");
    bytes->assign(raw.begin() + static_cast<std::ptrdiff_t>(candidate.offset),
                  raw.begin() + static_cast<std::ptrdiff_t>(candidate.offset + candidate.size));
    return SectionLookup::kFound;
  }
  return SectionLookup::kMissing;
}

}  // namespace platform

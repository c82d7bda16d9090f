// Reading one named section of an ELF file (32- or 64-bit, little-endian)
// read into memory: how the loader finds the resources that the build put into a
// module.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SectionLookup {
  kFound,
  kMissing,    // a readable ELF file without that section
  kNotElf,     // cannot be opened, or not a little-endian ELF file
  kMalformed,  // an ELF file whose section table or section lies outside it
};

// The section of a file's contents read into memory (`path` names it in errors).
SectionLookup ReadElfSectionFromBytes(std::vector<uint8_t> contents, const std::string& path,
                                      std::string_view section_name, std::vector<uint8_t>* bytes,
                                      std::string* error);

}  // namespace platform

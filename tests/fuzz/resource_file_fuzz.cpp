// The module's resources: the ELF section that holds them and the resource
// file inside it (the input is tried both as an ELF file and as a bare
// resource file).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/elf_section.h"
#include "platform/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<platform::ModuleResource> resources;
  std::string error;
  platform::ParseResourceFile(std::span<const uint8_t>(data, size), &resources, &error);
  std::vector<uint8_t> section;
  if (platform::ReadElfSectionFromBytes(std::vector<uint8_t>(data, data + size), "fuzz",
                                        KESTROVAN_RESOURCE_SECTION, &section,
                                        &error) == platform::SectionLookup::kFound) {
    if (section.size() > size) __builtin_trap();
    resources.clear();
    platform::ParseResourceFile(section, &resources, &error);
  }
  return 0;
}

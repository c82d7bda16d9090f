// The compiled resource file (the Win32 ".res" layout that windres also
// writes): a sequence of entries, each a header naming type, name and
// language, then the resource bytes, everything aligned to four bytes, after
// an empty first entry that marks the 32-bit format.
//
// The build compiles the module's resource script into this form and puts it
// into the module file's KESTROVAN_RESOURCE_SECTION, an ELF section that is
// not loaded into memory; the platform's module loader reads it from there.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/resources.h"

#define KESTROVAN_RESOURCE_SECTION ".kestrovan.rsrc"

namespace platform {

// Appends the entries of a resource file to *resources. False (with *error)
// for a file that is cut short, misaligned or names a resource with a
// non-ASCII text.
bool ParseResourceFile(std::span<const uint8_t> file, std::vector<ModuleResource>* resources,
                       std::string* error);

// The resource file holding `resources` in this order.
std::vector<uint8_t> WriteResourceFile(std::span<const ModuleResource> resources);

}  // namespace platform

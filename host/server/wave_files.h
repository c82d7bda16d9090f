// The module's wave resources as the page's Web Audio can decode them:
// 16-bit PCM wave files, whatever the resource holds (8- or 16-bit PCM,
// MS-ADPCM), with a well-formed RIFF header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/module_loader.h"

namespace host::server {

// "WAVE 30" → 30; none for anything else.
std::optional<uint16_t> WaveNumberOf(const std::string& source);

// The wave file of resource `number`, or none when the module has no such
// wave or it cannot be decoded.
std::optional<std::string> ModuleWaveFile(platform::ModuleHandle module, uint16_t number);

}  // namespace host::server

// The sound outputs by name, as --audio takes them: the same on every
// platform (one that lacks an output says so when it is selected).
#include <string>
#include <string_view>

#include "platform/sound_control.h"

namespace platform {

std::optional<SoundOutputChoice> ParseSoundOutputOption(std::string_view text, std::string* error) {
  if (text == "record") return SoundOutputChoice{.kind = SoundOutputKind::kRecorder};
  if (text == "device") return SoundOutputChoice{.kind = SoundOutputKind::kOpenAlDevice};
  if (text == "none") return SoundOutputChoice{.kind = SoundOutputKind::kOpenAlNull};
  if (text == "off") return SoundOutputChoice{.kind = SoundOutputKind::kUnavailable};
  if (text.starts_with("wav:") && text.size() > 4)
    return SoundOutputChoice{.kind = SoundOutputKind::kOpenAlWaveFile,
                             .wave_file = std::string(text.substr(4))};
  if (error)
    *error = "unknown audio output '" + std::string(text) +
             "' (expected device, none, wav:FILE, record or off)";
  return std::nullopt;
}

std::string DescribeSoundOutput(const SoundOutputChoice& choice) {
  switch (choice.kind) {
    case SoundOutputKind::kRecorder:
      return "record";
    case SoundOutputKind::kOpenAlDevice:
      return "device";
    case SoundOutputKind::kOpenAlNull:
      return "none";
    case SoundOutputKind::kOpenAlWaveFile:
      return "wav:" + choice.wave_file;
    case SoundOutputKind::kUnavailable:
      return "off";
  }
  return "?";
}

}  // namespace platform

// The sound track of a flight: what the gauges played, mixed from the
// module's own wave resources on the sound clock, so a video of the flight
// has its clicks and callouts where they happened, whatever the speed the
// frames were drawn at.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/module_loader.h"
#include "platform/sound_control.h"

namespace host::flights {

inline constexpr uint32_t kTrackRate = 22050;  // mono, 16 bits

class SoundTrack {
 public:
  explicit SoundTrack(platform::ModuleHandle module) : module_(module) {}

  // Mixes in the plays (sources named "WAVE n"); plays of other sources, or
  // of waves that cannot be decoded, are counted and left out.
  void Mix(const std::vector<platform::SoundPlayRecord>& plays, uint64_t length_us);
  size_t Skipped() const { return skipped_; }
  const std::vector<int16_t>& Samples() const { return samples_; }

  // A 16-bit mono PCM wave file.
  bool WriteWav(const std::string& path, std::string* error) const;

 private:
  struct Wave {
    uint32_t rate = 0;
    uint16_t channels = 0;
    std::vector<int16_t> samples;  // interleaved
  };
  const Wave* Decoded(const std::string& source);

  platform::ModuleHandle module_;
  std::map<std::string, std::optional<Wave>> waves_;
  std::vector<int16_t> samples_;
  size_t skipped_ = 0;
};

}  // namespace host::flights

// The sound track of a flight: what the gauges played, mixed from the
// module's own wave resources on the sound clock, so a video of the flight
// has its clicks and callouts where they happened, whatever the speed the
// frames were drawn at. It is mixed as the flight goes: the samples up to
// the sound clock's present are final (a play added later starts at or
// after it), so they are handed to the encoder a cycle at a time and the
// whole track is never kept.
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

  // Puts a play on the track (sources named "WAVE n"); plays of other
  // sources, or of waves that cannot be decoded, are counted and left out.
  // A play that started before the samples already mixed sounds from there.
  void Add(const platform::SoundPlayRecord& play);
  // The samples from the end of the last call up to `until_us` on the
  // sound clock (none when that is not later).
  std::vector<int16_t> MixUntil(uint64_t until_us);
  size_t Skipped() const { return skipped_; }

 private:
  struct Wave {
    uint32_t rate = 0;
    uint16_t channels = 0;
    std::vector<int16_t> samples;  // interleaved
  };
  // A play on the track, in track samples.
  struct Sounding {
    const Wave* wave;
    size_t start;
    size_t end;  // SIZE_MAX while it loops
    uint32_t start_frame;
    double gain;
    double step;  // source frames per track sample
    bool loop;
  };
  const Wave* Decoded(const std::string& source);

  platform::ModuleHandle module_;
  std::map<std::string, std::optional<Wave>> waves_;
  std::vector<Sounding> sounding_;
  size_t mixed_ = 0;  // track samples handed out so far
  size_t skipped_ = 0;
};

}  // namespace host::flights

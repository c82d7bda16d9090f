// The deterministic recorder: no sound, a clock that only the host moves.
// A buffer plays for exactly its length on that clock. Also the output that
// is not there at all, on which every device open fails.
#include "platform/sound_backend.h"

namespace platform::internal {
namespace {

class RecorderBackend final : public SoundBackend {
 public:
  bool Open(std::string*) override { return true; }
  bool Upload(BufferState*) override { return true; }
  bool Start(BufferState* b, uint32_t start_frame, bool loop, uint64_t now_us,
             uint64_t* end_us) override {
    *end_us =
        loop ? UINT64_MAX
             : now_us + FramesToMicroseconds(b->frames - start_frame, b->format.samples_per_second);
    return true;
  }
  bool Stop(BufferState*) override { return true; }
  std::optional<bool> Playing(BufferState* b, uint64_t now_us) override {
    return b->started && (b->looping || now_us < b->end_us);
  }
  bool SetGain(BufferState*, double) override { return true; }
  void Release(BufferState*) override {}
  void Close() override {}
  uint64_t NowUs() override { return now_us_; }
  void Advance(uint64_t microseconds) override { now_us_ += microseconds; }

 private:
  uint64_t now_us_ = 0;
};

class UnavailableBackend final : public SoundBackend {
 public:
  bool Open(std::string* error) override {
    if (error) *error = "no sound output";
    return false;
  }
  bool Upload(BufferState*) override { return false; }
  bool Start(BufferState*, uint32_t, bool, uint64_t, uint64_t*) override { return false; }
  bool Stop(BufferState*) override { return false; }
  std::optional<bool> Playing(BufferState*, uint64_t) override { return std::nullopt; }
  bool SetGain(BufferState*, double) override { return false; }
  void Release(BufferState*) override {}
  void Close() override {}
  uint64_t NowUs() override { return 0; }
};

}  // namespace

std::unique_ptr<SoundBackend> MakeRecorderBackend() { return std::make_unique<RecorderBackend>(); }
std::unique_ptr<SoundBackend> MakeUnavailableBackend() {
  return std::make_unique<UnavailableBackend>();
}

}  // namespace platform::internal

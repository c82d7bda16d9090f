// The sound track mixed a cycle at a time, as a video is made: the same
// samples as mixed at once, and a play put on late sounds on from where the
// track stands.
#include "host/flights/sound_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/engine.h"
#include "platform/module_loader.h"
#include "tests/support/module_copy.h"

namespace {

platform::SoundPlayRecord Play(const char* source, uint64_t start_us, int32_t volume = 0) {
  return {.source = source, .frames = UINT32_MAX, .start_us = start_us, .volume = volume};
}

TEST(SoundTrack, MixedACycleAtATimeItIsTheSameTrack) {
  std::string error;
  const platform::ModuleHandle module =
      platform::LoadModule(kestrovan::testing::RealModulePath(), &error);
  ASSERT_NE(module, 0u) << error;
  // A click, a quieter click over it, a callout, and a source that is no wave.
  const std::vector<platform::SoundPlayRecord> plays = {
      Play("WAVE 10", 100'000), Play("WAVE 30", 130'000, -600), Play("WAVE 2200", 500'000),
      Play("beep", 600'000)};
  constexpr uint64_t kLength = 2'000'000;

  host::flights::SoundTrack whole(module);
  for (const auto& play : plays) whole.Add(play);
  const std::vector<int16_t> at_once = whole.MixUntil(kLength);
  ASSERT_EQ(at_once.size(), kLength * host::flights::kTrackRate / 1'000'000);
  EXPECT_EQ(whole.Skipped(), 1u);
  EXPECT_TRUE(std::all_of(at_once.begin(), at_once.begin() + 2205, [](int16_t s) {
    return s == 0;
  })) << "silence before the first click";
  EXPECT_TRUE(std::any_of(at_once.begin() + 2205, at_once.begin() + 4410, [](int16_t s) {
    return std::abs(s) > 1000;
  })) << "the click at 0.1 s";

  // Each play is put on in the cycle it starts in, as the flight plays it.
  host::flights::SoundTrack cycled(module);
  std::vector<int16_t> by_cycles;
  size_t next = 0;
  for (uint64_t cycle = 1; cycle * host::kCyclePeriodUs < kLength + host::kCyclePeriodUs; ++cycle) {
    const uint64_t until = std::min(cycle * host::kCyclePeriodUs, kLength);
    for (; next < plays.size() && plays[next].start_us < until; ++next) cycled.Add(plays[next]);
    const std::vector<int16_t> samples = cycled.MixUntil(until);
    by_cycles.insert(by_cycles.end(), samples.begin(), samples.end());
  }
  EXPECT_EQ(by_cycles, at_once);
  EXPECT_TRUE(cycled.MixUntil(kLength).empty()) << "nothing twice";

  // The callout put on only once the track stands past its start: heard
  // from there on as it would have been.
  host::flights::SoundTrack without(module);
  without.Add(plays[0]);
  without.Add(plays[1]);
  const std::vector<int16_t> before = without.MixUntil(600'000);
  without.Add(plays[2]);
  const std::vector<int16_t> after = without.MixUntil(kLength);
  std::vector<int16_t> joined = before;
  joined.insert(joined.end(), after.begin(), after.end());
  const size_t from = before.size();
  EXPECT_TRUE(std::equal(joined.begin() + from, joined.end(), at_once.begin() + from));
  platform::UnloadModule(module);
}

}  // namespace

// The real waves through OpenAL Soft's null driver: it mixes in real time
// and plays silently, so a buffer plays for about its length and stops.
#include <chrono>
#include <thread>

#include "tests/sound/sound_fixture.h"

namespace {

class NullDriverTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    std::string error;
    ASSERT_TRUE(
        platform::SelectSoundOutput({.kind = platform::SoundOutputKind::kOpenAlNull}, &error))
        << error;
  }
};

// Polls until the buffer stops; false if it still plays after `limit`.
bool StopsWithin(const SoundProbe& sound, SoundBuffer* buffer, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (sound.is_sound_playing(buffer)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(NullDriverTest, RealWavesLoadPlayAndStop) {
  SoundDevice device = OpenDevice();
  ASSERT_NE(device, 0u);
  for (const uint16_t id : {10, 30, 2200, 2320}) {
    SoundBuffer buffer = 0;
    ASSERT_NE(Sound().load_wave(device, &buffer, id, RealModule()), 0u) << id;
    ASSERT_TRUE(Sound().set_sound_volume(&buffer, -500));
    ASSERT_TRUE(Sound().play_sound(&buffer, false)) << id;
    EXPECT_TRUE(Sound().is_sound_playing(&buffer)) << id;
    EXPECT_TRUE(StopsWithin(Sound(), &buffer, std::chrono::seconds(5))) << id;
    // After the end it plays again, from the start.
    ASSERT_TRUE(Sound().play_sound(&buffer, false)) << id;
    EXPECT_TRUE(Sound().is_sound_playing(&buffer)) << id;
    EXPECT_TRUE(Sound().release_sound_buffer(&buffer));
  }
  EXPECT_TRUE(Sound().release_sound_device(&device));
  EXPECT_TRUE(Sound().sound_available());
  const auto log = platform::SoundPlayLog();
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[0].source, "WAVE 10");
  EXPECT_EQ(log[2].source, "WAVE 30");
  EXPECT_EQ(log[4].source, "WAVE 2200");
  EXPECT_EQ(log[6].source, "WAVE 2320");
}

TEST_F(NullDriverTest, AnotherOpenAlDriverCannotFollowInTheSameProcess) {
  SoundDevice device = OpenDevice();
  ASSERT_NE(device, 0u);
  ASSERT_TRUE(Sound().release_sound_device(&device));
  std::string error;
  EXPECT_FALSE(platform::SelectSoundOutput(
      {.kind = platform::SoundOutputKind::kOpenAlWaveFile, .wave_file = "/tmp/x.wav"}, &error));
  EXPECT_NE(error.find("cannot switch"), std::string::npos) << error;
}

}  // namespace

// Playing on the recorder, whose clock only the test moves: once from the
// position to the end, no restart while playing, from the start again after
// the end, at the volume set.
#include "tests/sound/sound_fixture.h"

namespace {

using platform::AdvanceSoundClock;
using platform::SoundPlayLog;

// Loads one 100 ms wave for each test, then plays it while stepping the clock by hand and checks
// the play log. A play that starts the sound adds a log entry with its times, frames and volume; a
// play during playback adds none. Tests that want a second entry therefore first move the clock
// past the end.
class PlaySoundTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // 2205 samples at 22050 Hz: exactly 100 ms.
    const auto module =
        WaveModule({{500, WaveBuilder().PcmFormat(1, 22050, 8).Data(2205).Bytes()}});
    device_ = OpenDevice();
    // 8-bit mono takes one byte per sample, so 2205 samples are 2205 bytes. A failure here keeps
    // the test body from running.
    ASSERT_EQ(Sound().load_wave(device_, &buffer_, 500, module), 2205u);
  }

  SoundDevice device_ = 0;
  SoundBuffer buffer_ = 0;
};

TEST_F(PlaySoundTest, PlaysOnceForItsLength) {
  EXPECT_FALSE(Sound().is_sound_playing(&buffer_));
  ASSERT_TRUE(Sound().play_sound(&buffer_, false));
  EXPECT_TRUE(Sound().is_sound_playing(&buffer_));
  // One microsecond before the end the sound must still play; the next step reaches 100000 exactly
  // and ends it.
  AdvanceSoundClock(99999);
  EXPECT_TRUE(Sound().is_sound_playing(&buffer_));
  AdvanceSoundClock(1);
  EXPECT_FALSE(Sound().is_sound_playing(&buffer_));
  const auto log = SoundPlayLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].start_us, 0u);
  EXPECT_EQ(log[0].end_us, 100000u);
  EXPECT_FALSE(log[0].still_playing);
  EXPECT_FALSE(log[0].loop);
}

TEST_F(PlaySoundTest, PlayingAgainWhilePlayingChangesNothing) {
  ASSERT_TRUE(Sound().play_sound(&buffer_, false));
  AdvanceSoundClock(40000);
  EXPECT_TRUE(Sound().play_sound(&buffer_, false));  // a second quick click
  const auto log = SoundPlayLog();
  ASSERT_EQ(log.size(), 1u) << "the second play started the sound again";
  // A restart at 40000 would have moved the end to 140000.
  EXPECT_EQ(log[0].end_us, 100000u);
  EXPECT_TRUE(log[0].still_playing);
  // 40000 + 60000 reaches the end set by the first play.
  AdvanceSoundClock(60000);
  EXPECT_FALSE(Sound().is_sound_playing(&buffer_));
}

TEST_F(PlaySoundTest, PlayingAfterTheEndStartsFromTheBeginning) {
  ASSERT_TRUE(Sound().play_sound(&buffer_, false));
  // 150 ms past the end, so the second play's start at 250000 cannot be confused with the first
  // one's end at 100000.
  AdvanceSoundClock(250000);
  ASSERT_TRUE(Sound().play_sound(&buffer_, false));
  const auto log = SoundPlayLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].start_us, 250000u);
  EXPECT_EQ(log[1].start_frame, 0u);
  EXPECT_EQ(log[1].frames, 2205u);
  EXPECT_EQ(log[1].end_us, 350000u);
  EXPECT_TRUE(log[1].still_playing);
  EXPECT_FALSE(log[0].still_playing);
}

TEST_F(PlaySoundTest, VolumeReachesTheOutput) {
  ASSERT_TRUE(Sound().set_sound_volume(&buffer_, -500));
  ASSERT_TRUE(Sound().play_sound(&buffer_, false));
  // Lets the first play finish. While it still ran, the second would add no entry to carry the new
  // volume.
  AdvanceSoundClock(200000);
  ASSERT_TRUE(Sound().set_sound_volume(&buffer_, 0));
  ASSERT_TRUE(Sound().play_sound(&buffer_, false));
  const auto log = SoundPlayLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].volume, -500);
  EXPECT_EQ(log[1].volume, 0);
}

TEST_F(PlaySoundTest, ReleasesBufferThenDevice) {
  EXPECT_TRUE(Sound().release_sound_buffer(&buffer_));
  // Release also clears the caller's reference, and the count shows that the output let go of the
  // buffer as well.
  EXPECT_EQ(buffer_, 0u);
  EXPECT_EQ(platform::SoundOutputCountsNow().buffers_open, 0u);
  EXPECT_TRUE(Sound().release_sound_device(&device_));
  EXPECT_EQ(device_, 0u);
  EXPECT_EQ(platform::SoundOutputCountsNow().devices_open, 0u);
  // An ordinary release must not switch sound off as a failed load does.
  EXPECT_TRUE(Sound().sound_available());
}

}  // namespace

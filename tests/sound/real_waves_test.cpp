// The module's own wave resources, found under the handle the host gives
// at install, loaded and played through the click pattern and the callout
// way (volume -5 dB), on the recorder.
#include "frame/gauge_header.h"
#include "platform/ms_adpcm.h"
#include "tests/sound/sound_fixture.h"

namespace {

struct RealWave {
  uint16_t id;
  uint16_t format_tag;
  uint32_t min_bytes, max_bytes;
};

TEST_F(SoundTest, EveryWaveResourceLoads) {
  const auto module = RealModule();
  SoundDevice device = OpenDevice();
  const RealWave waves[] = {{10, 1, 3828, 3828}, {30, 2, 1024, 1024}};
  for (const RealWave& w : waves) {
    SoundBuffer buffer = 0;
    EXPECT_EQ(Sound().load_wave(device, &buffer, w.id, module), w.min_bytes) << w.id;
  }
  // The callouts: 0.3 to 1.0 s of 8-bit mono at 11025 Hz.
  for (uint16_t id = 2200; id <= 2320; id += 10) {
    SoundBuffer buffer = 0;
    const uint32_t bytes = Sound().load_wave(device, &buffer, id, module);
    EXPECT_GE(bytes, 3308u) << id;
    EXPECT_LE(bytes, 11025u) << id;
    ASSERT_TRUE(Sound().set_sound_volume(&buffer, -500));
    ASSERT_TRUE(Sound().play_sound(&buffer, false));
  }
  EXPECT_TRUE(Sound().sound_available());
  const auto log = platform::SoundPlayLog();
  ASSERT_EQ(log.size(), 13u);
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].source, "WAVE " + std::to_string(2200 + 10 * i));
    EXPECT_EQ(log[i].volume, -500);
  }
}

TEST_F(SoundTest, ClickPatternInstallsClicksAndUnloads) {
  ClickSound click;
  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_INSTALL, RealModule());
  EXPECT_EQ(click.module_handle, RealModule());
  EXPECT_NE(click.device, 0u);
  EXPECT_NE(click.buffer, 0u);
  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_UPDATE, 0);  // not its business

  Sound().play_click(&click);
  auto log = platform::SoundPlayLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].source, "WAVE 10");
  EXPECT_EQ(log[0].frames, 1914u);
  EXPECT_EQ(log[0].end_us - log[0].start_us, 86803u);  // 1914 samples at 22050 Hz
  EXPECT_TRUE(log[0].still_playing);

  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_UNLOAD, 0);
  EXPECT_EQ(click.buffer, 0u);
  EXPECT_EQ(click.device, 0u);
  EXPECT_EQ(platform::SoundOutputCountsNow().buffers_open, 0u);
  EXPECT_EQ(platform::SoundOutputCountsNow().devices_open, 0u);
  EXPECT_TRUE(Sound().sound_available());
}

TEST_F(SoundTest, RotaryClickPlaysTheWholeAdpcmBlock) {
  ClickSound click;
  Sound().click_sound_service(&click, kRotaryClickWave, SERVICE_INSTALL, RealModule());
  Sound().play_click(&click);
  const auto log = platform::SoundPlayLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].source, "WAVE 30");
  EXPECT_EQ(log[0].format_tag, platform::WAVE_FORMAT_MS_ADPCM);
  // The buffer holds what LoadWave gives it, the format and the data: one
  // whole block of 1012 frames. The file's fact chunk marks 679 of them as
  // the click; the rest is encoded silence.
  EXPECT_EQ(log[0].frames, 1012u);
}

TEST_F(SoundTest, ClickPatternWithoutAWindowTriesTheLoadAndStaysSilent) {
  platform::DestroyTopLevelWindow(main_window_);
  main_window_ = 0;
  ClickSound click;
  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_INSTALL, RealModule());
  EXPECT_EQ(click.module_handle, RealModule());
  EXPECT_EQ(click.device, 0u);
  EXPECT_EQ(click.buffer, 0u);
  EXPECT_FALSE(Sound().sound_available());
  Sound().play_click(&click);
  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_UNLOAD, 0);
  EXPECT_TRUE(platform::SoundPlayLog().empty());
}

// The first placement's objects are replaced by the second's at its
// install, which releases them (nothing else could: no reference to them is
// left); the first unload releases the second's for both.
TEST_F(SoundTest, SecondPlacementReplacesTheReferences) {
  ClickSound click;
  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_INSTALL, RealModule());
  const SoundBuffer first = click.buffer;
  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_INSTALL, RealModule());
  EXPECT_NE(click.buffer, first);
  EXPECT_EQ(platform::SoundOutputCountsNow().buffers_open, 1u);
  EXPECT_EQ(platform::SoundOutputCountsNow().devices_open, 1u);
  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_UNLOAD, 0);
  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_UNLOAD, 0);
  EXPECT_EQ(click.buffer, 0u);
  EXPECT_EQ(platform::SoundOutputCountsNow().buffers_open, 0u);
  EXPECT_EQ(platform::SoundOutputCountsNow().devices_open, 0u);
  EXPECT_TRUE(Sound().sound_available());
}

}  // namespace

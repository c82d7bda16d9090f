// The module-wide sound switch: the first failure anywhere silences the
// module for good, and while it is off nothing reaches the output.
#include "platform/top_level_windows.h"
#include "tests/sound/sound_fixture.h"

namespace {

using platform::SoundOutputCountsNow;

// A valid wave of one channel at 22050 Hz and 16 bits; its 400 data bytes are the figure a
// successful load_wave is expected to return.
std::vector<uint8_t> GoodWave() { return WaveBuilder().PcmFormat(1, 22050, 16).Data(400).Bytes(); }

TEST_F(SoundTest, FailedLoadSilencesLaterValidLoadsWithoutTouchingTheOutput) {
  const auto module = WaveModule({{500, GoodWave()}});
  SoundDevice device = OpenDevice();
  SoundBuffer loaded_before = 0;
  ASSERT_EQ(Sound().load_wave(device, &loaded_before, 500, module), 400u);

  // Starts nonzero so that the check for 0 proves the failed load wrote to the reference.
  SoundBuffer missing = 77;
  EXPECT_EQ(Sound().load_wave(device, &missing, 501, module), 0u);
  EXPECT_EQ(missing, 0u);
  EXPECT_FALSE(Sound().sound_available());

  // Taken after the failing load, so the output calls made while sound was still on drop out of
  // the comparison.
  const auto before = SoundOutputCountsNow();
  SoundBuffer later = 0;
  // Wave 500 loaded from this same module above, so a 0 here can only come from the switch, not
  // from the wave or its id.
  EXPECT_EQ(Sound().load_wave(device, &later, 500, module), 0u);
  EXPECT_EQ(later, 0u);
  // The buffer loaded before the failure is silenced too, and the releases
  // do nothing either.
  EXPECT_FALSE(Sound().play_sound(&loaded_before, false));
  EXPECT_FALSE(Sound().is_sound_playing(&loaded_before));
  EXPECT_FALSE(Sound().set_sound_volume(&loaded_before, -500));
  EXPECT_FALSE(Sound().release_sound_buffer(&loaded_before));
  EXPECT_FALSE(Sound().release_sound_device(&device));
  SoundDevice another = 0;
  EXPECT_FALSE(Sound().create_sound_device(main_window_, &another));
  const auto after = SoundOutputCountsNow();
  // False results alone would also fit an output that refused each call; equal counts show the
  // operations returned before reaching it.
  EXPECT_EQ(after.calls, before.calls) << "an operation reached the output while sound was off";
  EXPECT_NE(loaded_before, 0u) << "an operation that does nothing cleared the reference";
  EXPECT_TRUE(platform::SoundPlayLog().empty());
  EXPECT_FALSE(Sound().sound_available());
}

TEST_F(SoundTest, NoHostWindowMeansNoDeviceAndSilence) {
  platform::DestroyTopLevelWindow(main_window_);
  // TearDown destroys main_window_ as well, so zeroing it keeps a stale handle from being passed
  // there a second time.
  main_window_ = 0;
  EXPECT_EQ(Sound().find_host_window(), 0u);
  // A nonzero start shows that the failed creation clears the caller's device reference.
  SoundDevice device = 5;
  EXPECT_FALSE(Sound().create_sound_device(Sound().find_host_window(), &device));
  EXPECT_EQ(device, 0u);
  EXPECT_FALSE(Sound().sound_available());
}

TEST_F(SoundTest, MachineWithoutAudioOutputGoesSilent) {
  std::string error;
  // Replaces the recorder that SetUp selected, and has to happen before a device is opened. The
  // host window still exists here, so the failure below comes from the output alone.
  ASSERT_TRUE(
      platform::SelectSoundOutput({.kind = platform::SoundOutputKind::kUnavailable}, &error));
  SoundDevice device = 0;
  EXPECT_FALSE(Sound().create_sound_device(Sound().find_host_window(), &device));
  EXPECT_FALSE(Sound().sound_available());
  EXPECT_EQ(SoundOutputCountsNow().devices_open, 0u);
}

// A zero reference and a refused operation both return false; what separates them is the last
// check, since a zero reference must leave the switch on.
TEST_F(SoundTest, NullReferencesDoNothingAndKeepSoundOn) {
  SoundBuffer none = 0;
  SoundDevice no_device = 0;
  EXPECT_FALSE(Sound().play_sound(&none, false));
  EXPECT_FALSE(Sound().is_sound_playing(&none));
  EXPECT_FALSE(Sound().set_sound_volume(&none, -500));
  EXPECT_FALSE(Sound().release_sound_buffer(&none));
  EXPECT_FALSE(Sound().release_sound_device(&no_device));
  EXPECT_TRUE(Sound().sound_available());
}

// An output that refuses play, status or volume: the reference is cleared
// and sound goes off.
struct Refusal {
  // Becomes the suffix of the generated test name, so it must be unique in the list and hold only
  // characters GoogleTest accepts in names.
  const char* name;
  platform::SoundOperation operation;
  // A plain function pointer, so the lambdas in the list can capture nothing. The probe comes in
  // as an argument because each test loads its own module copy and has no probe until SetUp has
  // run.
  bool (*call)(const SoundProbe&, SoundBuffer*);
};

class RefusedBufferOperation : public SoundTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedBufferOperation, ClearsTheReferenceAndSwitchesSoundOff) {
  const auto module = WaveModule({{500, GoodWave()}});
  SoundDevice device = OpenDevice();
  SoundBuffer buffer = 0;
  ASSERT_NE(Sound().load_wave(device, &buffer, 500, module), 0u);
  // Set only after the load has succeeded, so the operation under test is the one that meets the
  // fault. The fixture clears faults in both SetUp and TearDown, which keeps this one out of later
  // tests.
  platform::SetSoundOperationFails(GetParam().operation, true);
  EXPECT_FALSE(GetParam().call(Sound(), &buffer));
  EXPECT_EQ(buffer, 0u);
  EXPECT_FALSE(Sound().sound_available());
}

INSTANTIATE_TEST_SUITE_P(
    Output, RefusedBufferOperation,
    ::testing::Values(
        Refusal{"Play", platform::SoundOperation::kPlay,
                [](const SoundProbe& s, SoundBuffer* b) { return s.play_sound(b, false); }},
        Refusal{"Status", platform::SoundOperation::kStatus,
                [](const SoundProbe& s, SoundBuffer* b) { return s.is_sound_playing(b); }},
        Refusal{"Volume", platform::SoundOperation::kSetVolume,
                [](const SoundProbe& s, SoundBuffer* b) { return s.set_sound_volume(b, -500); }},
        Refusal{"Release", platform::SoundOperation::kRelease,
                [](const SoundProbe& s, SoundBuffer* b) { return s.release_sound_buffer(b); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The output takes -10000 to 0; a louder-than-full volume is refused like
// any other refusal.
TEST_F(SoundTest, VolumeAboveFullIsRefusedByTheOutput) {
  const auto module = WaveModule({{500, GoodWave()}});
  SoundDevice device = OpenDevice();
  SoundBuffer buffer = 0;
  ASSERT_NE(Sound().load_wave(device, &buffer, 500, module), 0u);
  // No fault is injected here: 100 lies outside the accepted range, while the -500 used in the
  // other tests lies inside it.
  EXPECT_FALSE(Sound().set_sound_volume(&buffer, 100));
  EXPECT_EQ(buffer, 0u);
  EXPECT_FALSE(Sound().sound_available());
}

}  // namespace

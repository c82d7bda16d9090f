// LoadWave on small malformed waves: every failing step returns 0, leaves
// the reference empty and switches sound off; an oversized RIFF header is
// accepted.
#include <cstring>

#include "platform/riff_reader.h"
#include "tests/sound/sound_fixture.h"

namespace {

// Feeds built waves to the load as resource 500 and checks the returned byte count together with
// the buffer reference, the sound switch and the number of open buffers. The table varies the wave
// itself; a second parameterized test keeps the wave good and makes one output operation fail
// instead. Between them, a plain test plays a loaded buffer and reads the play log to see what it
// holds.
struct WaveCase {
  const char* name;
  std::vector<uint8_t> wave;
  uint32_t expected_bytes;  // 0: the load fails
};

std::vector<WaveCase> Cases() {
  // Gives each case a fresh builder, so chunks added for one case do not reach another.
  const auto pcm = [] { return WaveBuilder().PcmFormat(1, 22050, 16); };
  // Bytes 0 and 1 of a wave format hold the tag and bytes 2 and 3 the channel count, low byte
  // first, so this is tag 0x55 with one channel and zeros elsewhere.
  std::vector<uint8_t> adpcm_format(20, 0);
  adpcm_format[0] = 0x55;  // MPEG layer 3: no output takes it
  adpcm_format[2] = 1;
  const auto whole = pcm().Data(400).Bytes();
  // The cut positions are sums of part sizes: whole.size() - 400 - 4 lies between the data chunk's
  // id and its size, and 12 + 8 + 10 is the RIFF header, a chunk header and ten bytes of format.
  // The 14-byte format chunk is two bytes short of a PCM format.
  return {
      {"Plain", whole, 400},
      {"FormatWithExtraSize", WaveBuilder().PcmFormat(1, 22050, 16, true).Data(400).Bytes(), 400},
      {"RiffDeclares92BytesMore", pcm().Data(400).DeclareExtra(92).Bytes(), 400},
      {"ChunksBeforeFormatAndData",
       WaveBuilder()
           .Chunk("LIST", std::vector<uint8_t>(9, 'x'))
           .PcmFormat(1, 11025, 8)
           .Chunk("fact", {1, 0, 0, 0})
           .Data(300)
           .Bytes(),
       300},
      {"MissingFormat", WaveBuilder().Data(400).Bytes(), 0},
      {"MissingData", pcm().Bytes(), 0},
      {"EmptyData", pcm().Data(0).Bytes(), 0},
      {"DataCutShort", Cut(whole, whole.size() - 10), 0},
      {"DataHeaderCutShort", Cut(whole, whole.size() - 400 - 4), 0},
      {"FormatCutShort", Cut(pcm().Bytes(), 12 + 8 + 10), 0},
      {"FormatChunkTooSmall",
       WaveBuilder().Chunk("fmt ", std::vector<uint8_t>(14, 1)).Data(400).Bytes(), 0},
      {"NotRiff",
       [&] {
         // Changes a copy, because other cases use the same wave.
         auto w = whole;
         std::memcpy(w.data(), "RIFX", 4);
         return w;
       }(),
       0},
      {"NotWave", pcm().Data(400).Form("AVI ").Bytes(), 0},
      {"TooShortForAHeader", {'R', 'I', 'F', 'F', 4, 0, 0}, 0},
      {"FormatNoOutputTakes", WaveBuilder().Chunk("fmt ", adpcm_format).Data(400).Bytes(), 0},
      {"TwelveBitSamples", WaveBuilder().PcmFormat(2, 22050, 12).Data(400).Bytes(), 0},
  };
}

class LoadWaveFixture : public SoundTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(LoadWaveFixture, LoadsOrSwitchesSoundOff) {
  const WaveCase& c = GetParam();
  const auto module = WaveModule({{500, c.wave}});
  SoundDevice device = OpenDevice();
  SoundBuffer buffer = 0;
  EXPECT_EQ(Sound().load_wave(device, &buffer, 500, module), c.expected_bytes);
  // 0 is the failure result, so a wave with an empty data chunk counts as failed too.
  if (c.expected_bytes == 0) {
    EXPECT_EQ(buffer, 0u);
    EXPECT_FALSE(Sound().sound_available());
    EXPECT_EQ(platform::SoundOutputCountsNow().buffers_open, 0u) << "a half-made buffer was kept";
  } else {
    EXPECT_NE(buffer, 0u);
    EXPECT_TRUE(Sound().sound_available());
  }
}

// The case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Waves, LoadWaveFixture, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, LoadWaveCopiesTheDataIntoABufferAtItsStart) {
  const auto wave = WaveBuilder().PcmFormat(1, 8000, 8).Data(800).Bytes();
  const auto module = WaveModule({{500, wave}});
  SoundDevice device = OpenDevice();
  SoundBuffer buffer = 0;
  ASSERT_EQ(Sound().load_wave(device, &buffer, 500, module), 800u);
  ASSERT_TRUE(Sound().play_sound(&buffer, false));
  const auto log = platform::SoundPlayLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].start_frame, 0u);
  // One channel of 8 bits makes a frame one byte, so 800 bytes are 800 frames.
  EXPECT_EQ(log[0].frames, 800u);
  EXPECT_EQ(log[0].end_us - log[0].start_us, 100000u);  // 800 samples at 8000 Hz
  EXPECT_EQ(log[0].source, "WAVE 500") << "the buffer does not hold the resource's data";
}

// Each output refusal during the load: buffer creation, lock, unlock,
// positioning.
class RefusedLoadStep : public SoundTest,
                        public ::testing::WithParamInterface<platform::SoundOperation> {};

TEST_P(RefusedLoadStep, FailsTheLoad) {
  const auto module = WaveModule({{500, WaveBuilder().PcmFormat(1, 22050, 16).Data(400).Bytes()}});
  SoundDevice device = OpenDevice();
  // Set after the device is open, so the fault meets only the load.
  platform::SetSoundOperationFails(GetParam(), true);
  SoundBuffer buffer = 0;
  EXPECT_EQ(Sound().load_wave(device, &buffer, 500, module), 0u);
  EXPECT_EQ(buffer, 0u);
  EXPECT_FALSE(Sound().sound_available());
  // Cleared here so that the fault does not last into teardown or later tests.
  platform::ClearSoundOperationFaults();
  EXPECT_EQ(platform::SoundOutputCountsNow().buffers_open, 0u) << "a half-made buffer was kept";
}

// Locking, unlocking and positioning need a buffer that already exists, so these failures also
// check that the load releases it.
INSTANTIATE_TEST_SUITE_P(Output, RefusedLoadStep,
                         ::testing::Values(platform::SoundOperation::kCreateBuffer,
                                           platform::SoundOperation::kLock,
                                           platform::SoundOperation::kUnlock,
                                           platform::SoundOperation::kSetPosition));

}  // namespace

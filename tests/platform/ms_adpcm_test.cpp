// MS-ADPCM decoding, on the module's rotary click (wave 30), and the
// committed click waves against their generator.
#include "platform/ms_adpcm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/riff_reader.h"
#include "resources/waves/generator/click_synthesis.h"
#include "resources/waves/generator/click_waves.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct ParsedWave {
  platform::WaveFormat format;
  // The largest value stands for a file without a fact chunk, since 0 could be a real count.
  uint32_t fact_frames = UINT32_MAX;
  std::vector<uint8_t> data;
};

// Takes the chunks in the order fmt, fact, data, where fact may be absent. It uses EXPECT because
// the fatal ASSERT macros work only in functions that return nothing; after a failure it goes on
// and returns what it has.
ParsedWave Parse(const std::vector<uint8_t>& file) {
  ParsedWave w;
  platform::RiffReader reader(file);
  platform::RiffChunk riff, chunk;
  EXPECT_TRUE(reader.DescendRiff(&riff, platform::FourCC("WAVE")));
  EXPECT_TRUE(reader.DescendChunk(&chunk, riff, platform::FourCC("fmt ")));
  // These 18 bytes reach up to the extra-size field. The coefficient table behind it is not kept
  // in ParsedWave.
  uint8_t f[18] = {};
  EXPECT_TRUE(reader.Read(chunk, f, 18));
  w.format = platform::ReadWaveFormat(f);
  reader.Ascend(chunk);
  if (reader.DescendChunk(&chunk, riff, platform::FourCC("fact"))) {
    uint8_t n[4];
    EXPECT_TRUE(reader.Read(chunk, n, 4));
    // The top byte is made unsigned before the shift, since as an int a value of 0x80 or more
    // would be shifted into the sign bit.
    w.fact_frames = n[0] | n[1] << 8 | n[2] << 16 | static_cast<uint32_t>(n[3]) << 24;
    reader.Ascend(chunk);
  }
  EXPECT_TRUE(reader.DescendChunk(&chunk, riff, platform::FourCC("data")));
  w.data.resize(chunk.size);
  EXPECT_TRUE(reader.Read(chunk, w.data.data(), chunk.size));
  return w;
}

// The tests read the wave files in the source tree, not the copies inside the module.
const std::string kWaves = std::string(KESTROVAN_SOURCE_DIR) + "/resources/waves/";

TEST(MsAdpcm, RotaryClickDecodesTo679StereoFrames) {
  const ParsedWave wave = Parse(ReadFile(kWaves + "rotary_click.wav"));
  ASSERT_EQ(wave.fact_frames, 679u);
  const auto pcm = platform::DecodeMsAdpcm(wave.format, wave.data,
                                           platform::kStandardAdpcmCoefficients, wave.fact_frames);
  ASSERT_TRUE(pcm.has_value());
  // The decoder counts single values, with left and right interleaved, so a stereo frame takes
  // two: 1358 here.
  EXPECT_EQ(pcm->size(), 679u * 2);
  // Without the fact chunk's count the block gives all it holds.
  const auto whole = platform::DecodeMsAdpcm(wave.format, wave.data);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->size(), 1012u * 2);

  // Close to the synthesised click it was encoded from (4-bit ADPCM keeps
  // well over 20 dB of signal to error on it).
  const std::vector<int16_t> original = waves::RotaryClick();
  // Fatal, because the loop below uses one index for both vectors.
  ASSERT_EQ(original.size(), pcm->size());
  double signal = 0, error = 0;
  for (size_t i = 0; i < original.size(); ++i) {
    signal += double(original[i]) * original[i];
    // One factor becomes a double before the multiplication. A difference can reach 65535, whose
    // square does not fit in an int.
    error += double((*pcm)[i] - original[i]) * ((*pcm)[i] - original[i]);
  }
  // 20 dB means that the signal holds 100 times the energy of the error.
  EXPECT_GT(10 * std::log10(signal / error), 20.0);
  // The padding after the click is silence.
  for (size_t i = 679 * 2; i < whole->size(); ++i) ASSERT_LE(std::abs((*whole)[i]), 64) << i;
}

#ifdef KESTROVAN_SOX_DECODED_ROTARY_CLICK
// Compares sample by sample with SoX's output, without any tolerance.
TEST(MsAdpcm, DecodesAsSoxDoes) {
  const ParsedWave wave = Parse(ReadFile(kWaves + "rotary_click.wav"));
  const auto ours = platform::DecodeMsAdpcm(wave.format, wave.data);
  const auto raw = ReadFile(KESTROVAN_SOX_DECODED_ROTARY_CLICK);
  ASSERT_TRUE(ours.has_value());
  ASSERT_GE(raw.size(), 679u * 4);
  // No frame count is given above, so our side holds the whole block. SoX's output may have
  // another length, so only the common part is compared; the check above makes sure that covers
  // the click's 679 frames of 4 bytes.
  const size_t compared = std::min(ours->size(), raw.size() / 2);
  for (size_t i = 0; i < compared; ++i) {
    const int16_t theirs = static_cast<int16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    ASSERT_EQ((*ours)[i], theirs) << "sample " << i;
  }
}
#endif

TEST(MsAdpcm, FrameCounts) {
  // Each channel has a 7-byte header that holds two samples, and two codes fit in a byte. Stereo:
  // (1024 - 14) * 2 / 2 + 2 = 1012. Mono, next line: (512 - 7) * 2 + 2 = 1012. The 13 bytes after
  // that are less than a stereo header, so they give 0.
  EXPECT_EQ(platform::AdpcmSamplesPerBlock(1024, 2), 1012u);
  EXPECT_EQ(platform::AdpcmSamplesPerBlock(512, 1), 1012u);
  EXPECT_EQ(platform::AdpcmSamplesPerBlock(13, 2), 0u);
  EXPECT_EQ(platform::AdpcmFrameCount(1024, 2, 2048), 2024u);
  // The last block has 24 bytes: 14 of header, which give two frames, and 10 of codes, which give
  // ten.
  EXPECT_EQ(platform::AdpcmFrameCount(1024, 2, 1024 + 14 + 10), 1012u + 12u);  // a short last block
  EXPECT_EQ(platform::AdpcmFrameCount(1024, 2, 1024 + 13), 1012u);  // too short for its header
}

TEST(MsAdpcm, RefusesWhatItCannotDecode) {
  const ParsedWave wave = Parse(ReadFile(kWaves + "rotary_click.wav"));
  // A copy of a format that decodes, with one field changed, so that field alone can be the reason
  // for the refusal.
  auto format = wave.format;
  format.channels = 3;
  EXPECT_FALSE(platform::DecodeMsAdpcm(format, wave.data).has_value());
  auto bad_predictor = wave.data;
  // The first byte of a block is the first channel's predictor index. The wave has seven
  // coefficient pairs, numbered 0 to 6, so 7 is the first index out of range.
  bad_predictor[0] = 7;
  EXPECT_FALSE(platform::DecodeMsAdpcm(wave.format, bad_predictor).has_value());
}

TEST(MsAdpcm, AStepThatKeepsGrowingStaysInRange) {
  // A crafted mono block: the largest step the header holds, then nibbles of
  // 8 (the step triples each time, the samples fall to the bottom), then
  // nibbles of 7, which with the huge step go straight to the top.
  std::vector<uint8_t> block = {0, 0xFF, 0x7F, 0, 0, 0, 0};
  block.insert(block.end(), 24, 0x88);
  block.insert(block.end(), 2, 0x77);
  const platform::WaveFormat format{.format_tag = platform::WAVE_FORMAT_MS_ADPCM,
                                    .channels = 1,
                                    .samples_per_second = 22050,
                                    .block_align = uint16_t(block.size()),
                                    .bits_per_sample = 4};
  const auto samples = platform::DecodeMsAdpcm(format, block);
  ASSERT_TRUE(samples.has_value());
  // The two samples of the header and two for each of the 26 code bytes: 54.
  ASSERT_EQ(samples->size(), 2u + 2 * (block.size() - 7));
  // The 24 bytes of 0x88 hold 48 codes, so the last of them makes sample 49, held at the lowest
  // 16-bit value. The four samples after it come from the codes of 7.
  EXPECT_EQ((*samples)[2 + 47], -32768);
  for (size_t i = samples->size() - 4; i < samples->size(); ++i) EXPECT_EQ((*samples)[i], 32767);
}

// Compares byte for byte, so a change to the generator has to come with new wave files.
TEST(ClickWaves, CommittedFilesAreWhatTheGeneratorWrites) {
  EXPECT_EQ(ReadFile(kWaves + "switch_click.wav"), waves::SwitchClickFile())
      << "rerun scripts/make-click-waves and commit the result";
  EXPECT_EQ(ReadFile(kWaves + "rotary_click.wav"), waves::RotaryClickFile())
      << "rerun scripts/make-click-waves and commit the result";
}

TEST(ClickWaves, SwitchClickFillsItsLengthAndEndsQuiet) {
  const std::vector<int16_t> click = waves::SwitchClick();
  // 1914 samples of two bytes, the size of the data chunk of wave 10 in the module.
  ASSERT_EQ(click.size() * 2, 3828u);
  int peak = 0;
  // Widened to int first, as the absolute value of -32768 does not fit in 16 bits.
  for (int16_t s : click) peak = std::max(peak, std::abs(int{s}));
  // 70 percent of full scale is about 22937; the margin of 2 leaves room for rounding.
  EXPECT_NEAR(peak, 0.70 * 32767, 2);
  for (size_t i = click.size() - 20; i < click.size(); ++i) EXPECT_LE(std::abs(click[i]), 200) << i;
}

}  // namespace

// OpenAL Soft's wave driver: a click played on it is in the file it writes.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame/gauge_header.h"
#include "platform/riff_reader.h"
#include "platform/sound_control.h"
#include "platform/wave_format.h"
#include "tests/sound/sound_fixture.h"

namespace {

TEST_F(SoundTest, ClickIsAudibleInTheWaveFile) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kestrovan-click-" + std::to_string(getpid()) + ".wav"))
                               .string();
  std::string error;
  ASSERT_TRUE(platform::SelectSoundOutput(
      {.kind = platform::SoundOutputKind::kOpenAlWaveFile, .wave_file = path}, &error))
      << error;

  ClickSound click;
  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_INSTALL, RealModule());
  ASSERT_NE(click.buffer, 0u);
  Sound().play_click(&click);
  // What the bench does before it stops: the click plays out into the file.
  ASSERT_TRUE(platform::WaitForSoundsToFinish(2000000));
  EXPECT_FALSE(Sound().is_sound_playing(&click.buffer));
  Sound().click_sound_service(&click, kSwitchClickWave, SERVICE_UNLOAD, 0);
  platform::ShutdownSoundOutput();

  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(path);
  platform::RiffReader reader(file);
  platform::RiffChunk riff, fmt, data;
  ASSERT_TRUE(reader.DescendRiff(&riff, platform::FourCC("WAVE")));
  ASSERT_TRUE(reader.DescendChunk(&fmt, riff, platform::FourCC("fmt ")));
  uint8_t format_bytes[16];
  ASSERT_TRUE(reader.Read(fmt, format_bytes, 16));
  const platform::WaveFormat format = platform::ReadWaveFormat(format_bytes);
  reader.Ascend(fmt);
  ASSERT_TRUE(reader.DescendChunk(&data, riff, platform::FourCC("data")));
  ASSERT_EQ(format.bits_per_sample, 16);
  ASSERT_GT(format.channels, 0);
  // At least the click's 87 ms of mix, and a click peak in it (the wave's
  // peak is at -3 dB; a centred mono source gives each side about -3 dB more).
  EXPECT_GE(data.size / format.block_align, format.samples_per_second * 87 / 1000);
  int peak = 0;
  for (uint32_t at = data.data_offset; at + 1 < data.end_offset; at += 2)
    peak = std::max(peak,
                    std::abs(static_cast<int>(static_cast<int16_t>(file[at] | file[at + 1] << 8))));
  EXPECT_GT(peak, 32767 / 4) << "the click is not in the file";
}

}  // namespace

// The gauge module's own resources, read from its file at load and found
// under the handle the loader gives: the version resource, the waves, the
// pictures. A module whose resource section is damaged is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/bitmap_info.h"
#include "platform/module_loader.h"
#include "platform/resources.h"
#include "platform/riff_reader.h"
#include "platform/version_info.h"
#include "platform/wave_format.h"

namespace {

using platform::FindModuleResource;

// A file that cannot be opened gives an empty vector and no error, so a caller has to check the
// size or the content.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The module is loaded anew for each test and unloaded after it, so resource pointers from
// FindModuleResource must not be kept beyond the test.
class ModuleResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    module_ = platform::LoadModule(KESTROVAN_MODULE_PATH, &error);
    // A fatal failure in SetUp keeps the test's body from running, so the bodies can rely on a
    // handle that is not 0.
    ASSERT_NE(module_, 0u) << error;
  }
  void TearDown() override {
    platform::UnloadModule(module_);
    // The preferred language is a setting of the platform and not of the module, so it would carry
    // over into the next test. The tests expect to start with French.
    platform::SetPreferredResourceLanguage(platform::LANGUAGE_FRENCH);
  }
  platform::ModuleHandle module_ = 0;
};

TEST_F(ModuleResourcesTest, VersionResource) {
  const auto* version = FindModuleResource(module_, platform::RESOURCE_TYPE_VERSION, 1);
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->language, platform::LANGUAGE_FRENCH);
  const auto info = platform::ParseVersionInfo(version->data);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->file_version, (std::array<uint16_t, 4>{1, 0, 0, 0}));
  EXPECT_EQ(info->product_version, (std::array<uint16_t, 4>{1, 0, 0, 0}));
  EXPECT_EQ(info->file_type, 1u) << "application";
  EXPECT_EQ(info->Text("FileVersion"), "1.0.0");
  EXPECT_EQ(info->Text("ProductVersion"), "1.0.0");
  EXPECT_EQ(info->Text("FileDescription"), "Flight Simulator 2004 Gauge");
  // The code page is in the high half and the language in the low half: 1252 is 0x04E4 and 1036 is
  // 0x040C, which makes 0x04E4040C.
  EXPECT_EQ(info->translations, (std::vector<uint32_t>{1252u << 16 | 1036u}));
}

TEST_F(ModuleResourcesTest, WavesWithTheirFormats) {
  struct Wave {
    uint16_t id;
    uint16_t tag, channels;
    uint32_t rate;
    uint16_t bits;
    uint32_t format_bytes;
  };
  // Wave 10 is plain PCM (tag 1) and wave 30 is MS-ADPCM (tag 2), whose format chunk is longer: 18
  // bytes and 32 extra ones make 50.
  std::vector<Wave> waves = {{10, 1, 1, 22050, 16, 16}, {30, 2, 2, 22050, 4, 50}};
  // The callouts are numbered in tens from 2200 to 2320, both included, which gives 13 waves of
  // one format.
  for (uint16_t id = 2200; id <= 2320; id += 10) waves.push_back({id, 1, 1, 11025, 8, 16});
  for (const Wave& w : waves) {
    const auto* wave = FindModuleResource(module_, platform::RESOURCE_TYPE_WAVE, w.id);
    ASSERT_NE(wave, nullptr) << w.id;
    EXPECT_EQ(wave->language, platform::LANGUAGE_FRENCH) << w.id;
    platform::RiffReader reader(wave->data);
    platform::RiffChunk riff, fmt, data;
    ASSERT_TRUE(reader.DescendRiff(&riff, platform::FourCC("WAVE"))) << w.id;
    ASSERT_TRUE(reader.DescendChunk(&fmt, riff, platform::FourCC("fmt "))) << w.id;
    EXPECT_EQ(fmt.size, w.format_bytes) << w.id;
    // The first 16 bytes are laid out alike in both kinds of format chunk, so one read serves the
    // 16-byte and the 50-byte one.
    uint8_t bytes[16];
    ASSERT_TRUE(reader.Read(fmt, bytes, 16));
    const platform::WaveFormat f = platform::ReadWaveFormat(bytes);
    EXPECT_EQ(f.format_tag, w.tag) << w.id;
    EXPECT_EQ(f.channels, w.channels) << w.id;
    EXPECT_EQ(f.samples_per_second, w.rate) << w.id;
    EXPECT_EQ(f.bits_per_sample, w.bits) << w.id;
    // A RIFF size leaves out the chunk's own id and size fields, 8 bytes together, so they are
    // added to get the end of the file.
    const uint32_t declared_end = 8 + riff.size;
    // For the callouts the declared end lies beyond the resource's bytes, and the reader must
    // still find the data chunk below. A reader that insisted on a matching size would refuse
    // them.
    if (w.id >= 2200) {
      EXPECT_EQ(declared_end, wave->data.size() + 92) << w.id << ": callouts declare 92 bytes more";
    } else {
      EXPECT_EQ(declared_end, wave->data.size()) << w.id;
    }
    // Leaves the format chunk, so that the search for the data chunk goes on behind it and not
    // inside it.
    reader.Ascend(fmt);
    ASSERT_TRUE(reader.DescendChunk(&data, riff, platform::FourCC("data"))) << w.id;
    if (w.id == 10) {
      // 3828 bytes are 1914 samples of 16 bits, about 87 ms at 22050 Hz.
      EXPECT_EQ(data.size, 3828u);
    }
    if (w.id == 30) {
      // Exactly one ADPCM block, as the block align of 1024 in the next test shows.
      EXPECT_EQ(data.size, 1024u);
    }
    if (w.id >= 2200) {
      // A sample is one byte here, so sizes convert straight to time: 0.3 s at 11025 Hz is 3307.5,
      // rounded up to 3308, and 1.0 s is 11025.
      EXPECT_GE(data.size, 3308u) << w.id << ": shorter than 0.3 s";
      EXPECT_LE(data.size, 11025u) << w.id << ": longer than 1.0 s";
    }
  }
}

TEST_F(ModuleResourcesTest, RotaryClickHasFactAndSevenCoefficients) {
  const auto* wave = FindModuleResource(module_, platform::RESOURCE_TYPE_WAVE, 30);
  ASSERT_NE(wave, nullptr);
  platform::RiffReader reader(wave->data);
  platform::RiffChunk riff, fmt, fact;
  ASSERT_TRUE(reader.DescendRiff(&riff, platform::FourCC("WAVE")));
  ASSERT_TRUE(reader.DescendChunk(&fmt, riff, platform::FourCC("fmt ")));
  uint8_t f[50];
  ASSERT_TRUE(reader.Read(fmt, f, 50));
  // Reads a little-endian 16-bit value at a byte offset in the format chunk. Offsets from 16 on
  // are the part that plain PCM does not have.
  const auto u16 = [&](int at) { return f[at] | f[at + 1] << 8; };
  EXPECT_EQ(u16(12), 1024) << "block align";
  // The 32 bytes are the samples per block (2), the number of pairs (2) and seven pairs of 4 bytes
  // each (28).
  EXPECT_EQ(u16(16), 32) << "extra size";
  // A stereo block starts with 14 header bytes that already hold two frames. The other 1010 bytes
  // hold one 4-bit code for each channel, so one frame each: 1010 + 2 = 1012.
  EXPECT_EQ(u16(18), 1012) << "samples per block";
  EXPECT_EQ(u16(20), 7) << "coefficient pairs";
  reader.Ascend(fmt);
  ASSERT_TRUE(reader.DescendChunk(&fact, riff, platform::FourCC("fact")));
  uint8_t frames[4];
  ASSERT_TRUE(reader.Read(fact, frames, 4));
  // The sound takes 679 of the block's 1012 frames; the fact chunk is what tells a player where it
  // stops.
  EXPECT_EQ(frames[0] | frames[1] << 8 | frames[2] << 16, 679);
}

#ifdef KESTROVAN_HAS_ART
// Whatever pictures the art generator has made: each is a bitmap without
// its file header, and where it has a US English copy, the language setting
// chooses between the two.
TEST_F(ModuleResourcesTest, PicturesAreBitmapsChosenByLanguage) {
  size_t pictures = 0, with_english = 0;
  for (const platform::ModuleResource& r : platform::ListModuleResources(module_)) {
    if (!platform::SameResourceKey(r.type, platform::RESOURCE_TYPE_BITMAP)) continue;
    ++pictures;
    EXPECT_TRUE(platform::ReadBitmapInfo(r.data).has_value()) << r.name.ToString();
    // A picture without an English copy needs nothing more than the bitmap check above. From here
    // on, r is the English one of a pair.
    if (r.language != platform::LANGUAGE_US_ENGLISH) continue;
    ++with_english;
    // This lookup counts on French being the preferred language, so it must come before the switch
    // to English.
    const auto* french = FindModuleResource(module_, platform::RESOURCE_TYPE_BITMAP, r.name);
    platform::SetPreferredResourceLanguage(platform::LANGUAGE_US_ENGLISH);
    const auto* english = FindModuleResource(module_, platform::RESOURCE_TYPE_BITMAP, r.name);
    // Set back before the fatal check below can leave the test, and so that the next round's first
    // lookup sees French again.
    platform::SetPreferredResourceLanguage(platform::LANGUAGE_FRENCH);
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->language, platform::LANGUAGE_FRENCH) << r.name.ToString();
    // Compares addresses and not contents: the lookup must give the very entry that the list
    // holds.
    EXPECT_EQ(english, &r) << r.name.ToString();
  }
  // Without this, a module with no pictures would pass, as the loop would check nothing.
  EXPECT_GT(pictures, 0u);
  EXPECT_LE(with_english, 6u);
}
#endif

TEST(ModuleLoader, DamagedResourceSectionIsRefused) {
  auto module = ReadFile(KESTROVAN_MODULE_PATH);
  const auto resources = ReadFile(KESTROVAN_RESOURCE_FILE);
  ASSERT_GT(resources.size(), 64u);
  // The resource section is located in the module by its first 64 bytes: the 32-byte marker entry
  // and the start of the first real entry.
  const auto at =
      std::search(module.begin(), module.end(), resources.begin(), resources.begin() + 64);
  ASSERT_NE(at, module.end()) << "the compiled resources are not in the module file";
  // The second entry's data size (just after the 32-byte marker): far past the end.
  at[32 + 3] = 0x7F;
  // The process id keeps test runs that go on at the same time from writing the same file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kestrovan-damaged-" + std::to_string(getpid()) + ".gau"))
                               .string();
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the loader opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(module.data()),
             static_cast<std::streamsize>(module.size()));
  std::string error;
  const platform::ModuleHandle handle = platform::LoadModule(path, &error);
  // Removed before the checks, so a failing one leaves no file behind.
  std::filesystem::remove(path);
  EXPECT_EQ(handle, 0u);
  // The message has to speak of the resources; otherwise a refusal for another reason, such as an
  // unreadable file, would pass as well.
  EXPECT_NE(error.find("resource"), std::string::npos) << error;
}

// Having no resources is not an error, unlike having damaged ones: the load succeeds and the list
// is empty.
TEST(ModuleLoader, ModuleWithoutResourcesLoadsWithNone) {
  std::string error;
  const platform::ModuleHandle handle = platform::LoadModule(KESTROVAN_PLATFORM_LIBRARY, &error);
  ASSERT_NE(handle, 0u) << error;
  EXPECT_TRUE(platform::ListModuleResources(handle).empty());
  platform::UnloadModule(handle);
}

}  // namespace

// Resources by type, number or name, and language, in resource-only modules
// and through the resource file format the build embeds.
#include "platform/resources.h"

#include <gtest/gtest.h>

#include "platform/resource_file.h"

namespace {

using platform::FindModuleResource;
using platform::LANGUAGE_FRENCH;
using platform::LANGUAGE_US_ENGLISH;
using platform::ModuleResource;

// Builds a module of bitmaps that each carry a one-byte marker, so a lookup shows by the marker
// which entry it chose, and checks lookups by language, name and type against it. The fixture
// loads that module anew for each test, while the preferred language lives outside the fixture and
// steers the plain lookup; the exact one takes its language as an argument. The resource file
// tests need no module: they write resources to bytes and parse them back, then damage such bytes
// and expect a refusal.
ModuleResource Bitmap(platform::ResourceKey name, uint16_t language, uint8_t marker) {
  return {.type = platform::RESOURCE_TYPE_BITMAP,
          .name = std::move(name),
          .language = language,
          .data = {marker}};
}

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = platform::CreateResourceModule({
        Bitmap(2000, LANGUAGE_FRENCH, 'f'),
        Bitmap(2000, LANGUAGE_US_ENGLISH, 'e'),
        Bitmap(2010, LANGUAGE_FRENCH, 'f'),
        Bitmap(9000, LANGUAGE_US_ENGLISH, 'e'),
        Bitmap("BMP_SBY_ATTITUDE_KNOB", LANGUAGE_FRENCH, 'k'),
    });
  }
  // The preference outlives the fixture and SetUp does not set it, so it goes back to French here;
  // otherwise the table test would leave 1031 behind for the next test.
  void TearDown() override {
    platform::UnloadModule(module_);
    platform::SetPreferredResourceLanguage(LANGUAGE_FRENCH);
  }

  // Relies on Bitmap giving each entry one byte of data. No entry uses '-' as its marker, so it
  // can stand for a null result.
  char Found(platform::ResourceKey name) const {
    const ModuleResource* r = FindModuleResource(module_, platform::RESOURCE_TYPE_BITMAP, name);
    return r == nullptr ? '-' : static_cast<char>(r->data[0]);
  }

  platform::ModuleHandle module_ = 0;
};

TEST_F(LanguageTest, FrenchUnlessUsEnglishIsPreferredThenTheOtherLanguage) {
  // 2000 has both languages, so the preference decides; 2010 and 9000 have one each, so the lookup
  // falls back to it. With 1031 neither entry of 2000 matches, and 'f' wins because SetUp lists
  // the French one first.
  struct Case {
    uint16_t preferred;
    uint16_t id;
    char expected;
  } cases[] = {
      {LANGUAGE_FRENCH, 2000, 'f'}, {LANGUAGE_US_ENGLISH, 2000, 'e'},
      {LANGUAGE_FRENCH, 2010, 'f'}, {LANGUAGE_US_ENGLISH, 2010, 'f'},  // no English picture
      {LANGUAGE_FRENCH, 9000, 'e'}, {LANGUAGE_US_ENGLISH, 9000, 'e'},
      {LANGUAGE_FRENCH, 2020, '-'}, {1031, 2000, 'f'},  // German: first in script order
  };
  // Checked before the loop, whose first step would hide a wrong starting value.
  EXPECT_EQ(platform::PreferredResourceLanguage(), LANGUAGE_FRENCH);
  for (const Case& c : cases) {
    platform::SetPreferredResourceLanguage(c.preferred);
    EXPECT_EQ(Found(c.id), c.expected) << c.id << " preferring " << c.preferred;
  }
}

TEST_F(LanguageTest, ExactLanguageLookup) {
  using platform::FindModuleResourceInLanguage;
  EXPECT_NE(FindModuleResourceInLanguage(module_, platform::RESOURCE_TYPE_BITMAP, 2000,
                                         LANGUAGE_US_ENGLISH),
            nullptr);
  // 2010 exists in French only: the plain lookup falls back to it, the exact one must not.
  EXPECT_EQ(FindModuleResourceInLanguage(module_, platform::RESOURCE_TYPE_BITMAP, 2010,
                                         LANGUAGE_US_ENGLISH),
            nullptr);
}

TEST_F(LanguageTest, NamesCompareWithoutCaseAndNeverMatchNumbers) {
  EXPECT_EQ(Found("BMP_SBY_ATTITUDE_KNOB"), 'k');
  EXPECT_EQ(Found("bmp_sby_attitude_knob"), 'k');
  // The start of a stored name is not enough for a match.
  EXPECT_EQ(Found("BMP_SBY_ATTITUDE"), '-');
  EXPECT_EQ(Found("2000"), '-') << "the text \"2000\" is a name, not the number";
  EXPECT_EQ(FindModuleResource(module_, platform::RESOURCE_TYPE_WAVE, 2000), nullptr)
      << "wrong type";
}

TEST_F(LanguageTest, UnloadedOrUnknownModulesHaveNoResources) {
  EXPECT_EQ(FindModuleResource(12345, platform::RESOURCE_TYPE_BITMAP, 2000), nullptr);
  EXPECT_TRUE(platform::ListModuleResources(12345).empty());
  EXPECT_EQ(platform::ListModuleResources(module_).size(), 5u);
  platform::UnloadModule(module_);
  EXPECT_EQ(FindModuleResource(module_, platform::RESOURCE_TYPE_BITMAP, 2000), nullptr);
  // The handle is already unloaded, so TearDown gets 0 instead of it.
  module_ = 0;
}

TEST(ResourceFile, WrittenResourcesReadBackInOrder) {
  const std::vector<ModuleResource> resources = {
      {.type = "WAVE",
       .name = 10,
       .language = LANGUAGE_FRENCH,
       .data = {1, 2, 3}},  // odd size: padded
      {.type = platform::RESOURCE_TYPE_BITMAP,
       .name = "BMP_OPEN_SPOILERS_LEVER",
       .language = 1036,
       .data = {4, 5, 6, 7, 8}},
      {.type = platform::RESOURCE_TYPE_VERSION, .name = 1, .language = 1033, .data = {}},
  };
  const auto file = platform::WriteResourceFile(resources);
  EXPECT_EQ(file.size() % 4, 0u);
  std::vector<ModuleResource> read;
  std::string error;
  ASSERT_TRUE(platform::ParseResourceFile(file, &read, &error)) << error;
  ASSERT_EQ(read.size(), resources.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_TRUE(platform::SameResourceKey(read[i].type, resources[i].type)) << i;
    EXPECT_EQ(read[i].name.ToString(), resources[i].name.ToString()) << i;
    EXPECT_EQ(read[i].language, resources[i].language) << i;
    EXPECT_EQ(read[i].data, resources[i].data) << i;
  }
}

TEST(ResourceFile, DamagedFilesAreRefused) {
  // Eight data bytes end on a 4-byte boundary, so no padding follows them and even the shortest
  // cut takes real data.
  const auto file = platform::WriteResourceFile(std::vector<ModuleResource>{
      {.type = "WAVE", .name = "CLICK", .language = 1036, .data = {1, 2, 3, 4, 5, 6, 7, 8}}});
  std::vector<ModuleResource> read;
  std::string error;
  // Every cut that ends inside an entry.
  for (size_t keep = 1; keep < file.size(); ++keep) {
    if (keep == 32) continue;  // just the format marker: a file without resources
    const std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(keep));
    read.clear();
    EXPECT_FALSE(platform::ParseResourceFile(cut, &read, &error)) << "kept " << keep;
  }
  auto non_ascii = file;
  // Two 4-byte sizes follow the 32-byte marker, so offset 40 is the low byte of the type's first
  // UTF-16 character.
  non_ascii[32 + 8] = 0xE9;  // first character of the type: 'W' -> 'é'
  EXPECT_FALSE(platform::ParseResourceFile(non_ascii, &read, &error));
  EXPECT_NE(error.find("ASCII"), std::string::npos) << error;
}

}  // namespace

// The module's resource script compiled by windres holds exactly what our
// compiler made of it: same resources, same bytes (windres sorts them).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include "platform/resource_file.h"

namespace {

// Parses two resource files and compares them without regard to order. Read turns a path into a
// list, ByKey indexes that list by type, name and language, and the test looks up each of our
// entries in the other map.
std::vector<platform::ModuleResource> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
  std::vector<platform::ModuleResource> resources;
  std::string error;
  EXPECT_TRUE(platform::ParseResourceFile(file, &resources, &error)) << path << ": " << error;
  return resources;
}

using Key = std::tuple<std::string, std::string, uint16_t>;

// The "#" keeps the number 10 apart from the text "10". If a key occurs twice, the later data
// replaces the earlier.
std::map<Key, std::vector<uint8_t>> ByKey(const std::vector<platform::ModuleResource>& resources) {
  std::map<Key, std::vector<uint8_t>> out;
  for (const auto& r : resources)
    out[{(r.type.IsText() ? "" : "#") + r.type.ToString(),
         (r.name.IsText() ? "" : "#") + r.name.ToString(), r.language}] = r.data;
  return out;
}

TEST(Windres, CompilesTheScriptToTheSameResources) {
  const auto ours = ByKey(Read(KESTROVAN_RESOURCE_FILE));
  const auto theirs = ByKey(Read(KESTROVAN_WINDRES_RESOURCE_FILE));
  // Two empty maps would pass all the checks below.
  ASSERT_FALSE(ours.empty());
  // The loop only finds entries missing from theirs; the equal count rules out extra ones.
  EXPECT_EQ(ours.size(), theirs.size());
  for (const auto& [key, data] : ours) {
    const auto it = theirs.find(key);
    ASSERT_NE(it, theirs.end()) << std::get<0>(key) << " " << std::get<1>(key) << " lang "
                                << std::get<2>(key) << " is missing from windres's output";
    EXPECT_EQ(it->second, data) << std::get<0>(key) << " " << std::get<1>(key) << " differs";
  }
}

}  // namespace

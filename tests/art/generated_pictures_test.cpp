// The pictures the build wrote: the resource script names exactly the
// registry's pictures, each file exists at its registered size and depth,
// and every gauge's background is there at the size the gauge table gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <tuple>

#include "frame/linkage.h"
#include "resources/art/art_registry.h"
#include "resources/art/generator.h"
#include "tests/art/bmp_file.h"

namespace {

// One picture line of the resource script, joined with the LANGUAGE line in force above it.
// ReadScript produces these, and the tests look them up by name and language together, because the
// same name may occur once per language.
struct ScriptEntry {
  std::string name;  // id or resource name
  int language;
  std::string path;  // absolute
};

// Reads the BITMAP lines of the generated script with the LANGUAGE in force.
std::vector<ScriptEntry> ReadScript(const std::string& rc_path) {
  // Failed checks in this function are EXPECTs, since gtest's ASSERT macros return without a value
  // and cannot be used in a function that returns one. A file that cannot be opened gives an empty
  // list, which the caller has to check.
  std::ifstream in(rc_path);
  std::vector<ScriptEntry> entries;
  const std::filesystem::path folder = std::filesystem::path(rc_path).parent_path();
  int language = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, second;
    words >> first;
    // Blank lines give an empty first word. The rfind with position 0 tests only the start of the
    // word, so a "//" later in a line does not hide an entry.
    if (first.empty() || first.rfind("//", 0) == 0) continue;
    if (first == "LANGUAGE") {
      unsigned primary = 0, sub = 0;
      std::sscanf(line.c_str(), "LANGUAGE %x, %x", &primary, &sub);
      // Windows language ids keep the primary language in the low 10 bits and the sublanguage
      // above them: primary 0x0C with sub 0x01 gives 0x0C + 0x400 = 1036, French. The value holds
      // for all following entries until the next LANGUAGE line.
      language = static_cast<int>(primary | (sub << 10));
      continue;
    }
    words >> second;
    EXPECT_EQ(second, "BITMAP") << line;
    // The path lies between the first and last quote of the line. It is relative to the script, so
    // it is joined to the script's folder and the tests do not depend on the working directory.
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    EXPECT_NE(open, close) << line;
    entries.push_back(
        {first, language, (folder / line.substr(open + 1, close - open - 1)).string()});
  }
  return entries;
}

// Must spell a picture as the first word of its script line does: the resource name if there is
// one, else the id in decimal.
std::string NameOf(const art::PictureSpec& p) {
  return p.name.empty() ? std::to_string(p.id) : p.name;
}

}  // namespace

TEST(GeneratedPictures, ScriptNamesEveryRegisteredPictureOnceAtItsSizeAndDepth) {
  const art::PictureList pictures = art::AllPictures();
  const std::vector<ScriptEntry> entries = ReadScript(KESTROVAN_BITMAP_RC);
  ASSERT_FALSE(entries.empty()) << "no pictures in " << KESTROVAN_BITMAP_RC;
  // Equal counts, together with the checks below that no entry repeats and each one is registered,
  // prove that no registered picture is left out of the script.
  EXPECT_EQ(entries.size(), pictures.size());

  std::map<std::tuple<std::string, int>, const art::PictureSpec*> registry;
  // The map points into `pictures`, which therefore has to stay alive and unchanged through the
  // loop below.
  for (const art::PictureSpec& p : pictures) registry[{NameOf(p), p.language}] = &p;
  std::map<std::tuple<std::string, int>, int> seen;
  for (const ScriptEntry& entry : entries) {
    SCOPED_TRACE(entry.name + " (" + std::to_string(entry.language) + ")");
    EXPECT_EQ(++seen[std::make_tuple(entry.name, entry.language)], 1) << "named twice";
    auto it = registry.find({entry.name, entry.language});
    // Has to end the test on failure, because the iterator is dereferenced next.
    ASSERT_NE(it, registry.end()) << "not a registered picture";
    const art::PictureSpec& picture = *it->second;
    const std::vector<uint8_t> file = art_test::ReadFile(entry.path);
    ASSERT_FALSE(file.empty()) << entry.path << " is missing";
    const art_test::BmpHeader header = art_test::ReadHeader(file);
    EXPECT_EQ(header.width, picture.width);
    EXPECT_EQ(header.height, picture.height);
    EXPECT_EQ(header.bits, picture.bits);
    // Only 8-bit files are held to a full palette; its entry 0 is the pure black that stands for
    // undrawn pixels.
    if (picture.bits == 8) {
      ASSERT_EQ(header.palette.size(), 256u);
      EXPECT_EQ(header.palette[0], (art::Rgb8{0, 0, 0}));
    }
    const art_test::Decoded decoded = art_test::Decode(file);
    EXPECT_EQ(decoded.width, picture.width);
    EXPECT_EQ(decoded.height, picture.height);
  }
}

TEST(GeneratedPictures, ScriptIsWhatTheRegistryWrites) {
  // Same pictures in the same order with the same paths: the build's
  // script is current and does not depend on where the build lives.
  std::ifstream in(KESTROVAN_BITMAP_RC);
  const std::string on_disk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(on_disk, art::ResourceScript(art::AllPictures(), "bitmaps"));
}

TEST(GeneratedPictures, EveryGaugeBackgroundExistsAtItsRosterSize) {
  struct RosterRow {
    const char* name;
    int32_t background;
    int32_t width_px, height_px;
    uint32_t root_flags;
  };
  // The roster is expanded a second time here, keeping five of the macro's eight columns. A column
  // added to the .def file has to be added to this macro too.
  constexpr RosterRow kRoster[] = {
#define KESTROVAN_GAUGE(header, name, width_mm, background, width_px, height_px, root_flags, \
                        subsystem)                                                           \
  {name, background, width_px, height_px, root_flags},
#include "frame/gauge_roster.def"
#undef KESTROVAN_GAUGE
  };
  // The loop below uses one index for both kRoster and Linkage.gauges, so the two must have the
  // same length and order; the name check inside the loop catches a differing order.
  static_assert(std::size(kRoster) == GAUGE_COUNT);
  std::map<std::string, std::string> french_files;
  for (const ScriptEntry& entry : ReadScript(KESTROVAN_BITMAP_RC)) {
    // Backgrounds are looked up in their French version only, by the id in decimal as the script
    // writes it.
    if (entry.language == art::kFrench) french_files[entry.name] = entry.path;
  }
  for (size_t index = 0; index < std::size(kRoster); ++index) {
    const RosterRow& row = kRoster[index];
    SCOPED_TRACE(row.name);
    // The gauge's own records use this picture, with these flags, as their
    // background.
    const GaugeHeader* header = Linkage.gauges[index];
    ASSERT_NE(header, nullptr);
    EXPECT_STREQ(header->name, row.name);
    ASSERT_NE(header->elements, nullptr);
    ASSERT_NE(header->elements[0], nullptr);
    EXPECT_EQ(header->elements[0]->picture, row.background);
    EXPECT_EQ(header->elements[0]->image_flags, row.root_flags);

    auto it = french_files.find(std::to_string(row.background));
    ASSERT_NE(it, french_files.end()) << "background " << row.background << " not in the script";
    const art_test::BmpHeader bmp = art_test::ReadHeader(art_test::ReadFile(it->second));
    EXPECT_EQ(bmp.width, row.width_px);
    EXPECT_EQ(bmp.height, row.height_px);
    // Picture 70 is the one background expected at 24 bits; every other one must be 8-bit.
    EXPECT_EQ(bmp.bits, row.background == 70 ? 24 : 8);
  }
}

TEST(GeneratedPictures, InvisiblePicturesDrawNothing) {
  // The invisible toggle and the shut-down gauge must show nothing at all.
  for (const char* file : {"180.bmp", "60.bmp"}) {
    SCOPED_TRACE(file);
    const std::filesystem::path path =
        std::filesystem::path(KESTROVAN_BITMAP_RC).parent_path() / "bitmaps" / file;
    const art_test::Decoded decoded = art_test::Decode(art_test::ReadFile(path.string()));
    // all_of is true for an empty range, so without this check a picture with no pixels would
    // pass.
    ASSERT_FALSE(decoded.pixels.empty());
    EXPECT_TRUE(std::all_of(decoded.pixels.begin(), decoded.pixels.end(),
                            [](art::Rgb8 c) { return c == art::Rgb8{0, 0, 0}; }));
  }
}

// The redrawn picture takes over the place of the French background, shown by its 24 bits at index
// 0, while the US English one keeps its 8 bits, since language is part of a picture's identity.
TEST(PictureRegistry, SubsystemPictureReplacesTheBackgroundOfTheSameIdAndLanguage) {
  auto painter = [](art::Canvas&) {};
  art::PictureSpec background = art::Picture(1330, 300, 300, painter);
  art::PictureSpec background_us = background;
  background_us.language = art::kUsEnglish;
  art::PictureSpec redrawn = art::Picture(1330, 300, 300, painter);
  redrawn.bits = 24;  // to tell it apart
  const art::PictureList merged = art::MergePictures({{background, background_us}}, {{redrawn}});
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].language, art::kFrench);
  EXPECT_EQ(merged[0].bits, 24);
  EXPECT_EQ(merged[1].language, art::kUsEnglish);
  EXPECT_EQ(merged[1].bits, 8);
  // One list naming a picture twice is a mistake, reported by name.
  try {
    art::MergePictures({}, {{redrawn}, {redrawn}});
    FAIL() << "a picture named twice was accepted";
  } catch (const std::runtime_error& e) {
    // The message must hold the id and the decimal language id; 1036 is French, the language the
    // expectations above show for `redrawn`.
    EXPECT_NE(std::string(e.what()).find("1330 (1036)"), std::string::npos) << e.what();
  }
}

namespace {

// A background drawing that a subsystem list redraws is dead code: the
// generator would never show it. Each picture is drawn in one place.
TEST(GeneratedPictures, NoBackgroundDrawingIsRedrawnByASubsystemList) {
  using Key = std::tuple<int, std::string, int>;
  std::map<Key, std::string> drawn;
  for (const art::PictureList& list :
       {art::PanelPictures(), art::FlightPictures(), art::HudPictures(), art::NavDisplayPictures(),
        art::RadiosPictures(), art::AutopilotPictures(), art::EnginePictures(),
        art::ThrottlePictures(), art::AirframePictures()})
    for (const art::PictureSpec& picture : list)
      drawn[{picture.id, picture.name, picture.language}] = art::PictureLabel(picture);
  // Runs after the subsystem lists have filled `drawn`, so each background is compared with all of
  // them, not just with its own subsystem's list.
  for (const art::PictureList& list :
       {art::PanelBackgrounds(), art::FlightBackgrounds(), art::HudBackgrounds(),
        art::NavDisplayBackgrounds(), art::RadiosBackgrounds(), art::AutopilotBackgrounds(),
        art::SystemsBackgrounds()})
    for (const art::PictureSpec& picture : list)
      EXPECT_EQ(drawn.count({picture.id, picture.name, picture.language}), 0u)
          << art::PictureLabel(picture)
          << " is drawn in backgrounds/ and again in a subsystem list";
}

}  // namespace

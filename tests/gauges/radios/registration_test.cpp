// Registration through the bench: the text from the host's ATC identifier or
// from the "t" parameter, cut at the first blank, underscores as blanks,
// never more than the element's 7 characters; the colour and font keys,
// written only into the placement's own copy of the string element.
#include <cstdint>
#include <string>

#include "tests/support/engine_fixture.h"

namespace {

constexpr size_t kText = 1;

class RegistrationTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override { LoadRealModule(); }

  const StringElement& TextOf(const std::string& id) {
    return KindOf<StringElement>(Shown(id, kText).element);
  }
};

TEST_F(RegistrationTest, HostIdentifierIsShownUpToItsFirstBlankWithUnderscoresAsBlanks) {
  const struct {
    const char* atc_id;
    const char* shown;
  } kCases[] = {
      {"F-KSTV", "F-KSTV"}, {"G_ABCD", "G ABCD"},
      {"N1_2_3", "N1 2 3"}, {"AB CD", "AB"},
      {"A_B C_D", "A B"},   {"ABCDEFGHIJK", "ABCDEFG"},
      {"AB#C_D", "AB#C_D"}, {"A/B_C", "A/B_C"},
      {"A'_B", "A'_B"},     {"", ""},
      {" LEAD", ""},
  };
  Place("reg", "Registration");
  Cycle();
  EXPECT_EQ(Shown("reg", kText).text, "F-KSTV");  // the bench's answer until told otherwise
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.atc_id);
    engine().Record().SetAtcId(c.atc_id);
    Cycle();
    EXPECT_EQ(Shown("reg", kText).text, c.shown);
  }
}

TEST_F(RegistrationTest, ParametersChooseTextColourAndFont) {
  const struct {
    const char* parameters;
    const char* shown;
    uint32_t colour;
    const char* font;
  } kCases[] = {
      {"r255g0b0", "F-KSTV", 0x0000FF, "Arial"},  // red
      {"g128r0b0fTimes New Roman", "F-KSTV", 0x008000, "Times New Roman"},
      {"tG-ABCD r0g0b0", "G-ABCD", 0x000000, "Arial"},  // black
      {"tF_OXYZ", "F OXYZ", 0xFFFFFF, "Arial"},
      {"r300g0b0", "F-KSTV", 0x0000FF, "Arial"},      // above 255: 255
      {"r-4g0b0", "F-KSTV", 0x0000FF, "Arial"},       // negative: 255
      {"rg0b0", "F-KSTV", 0x000000, "Arial"},         // no digits: 0
      {"b64", "F-KSTV", 0x40FFFF, "Arial"},           // the others kept
      {"tHalfway", "Hal", 0xFFFFFF, "way"},           // an f in the text is the font key
      {"tbravo", "bravo", 0x00FF00, "Arial"},         // so are its r and b
      {"tABCDEFGHIJ", "ABCDEFG", 0xFFFFFF, "Arial"},  // 7 characters at most
      {"t", "", 0xFFFFFF, "Arial"},
      {"r0tXYZ", "F-KSTV", 0xFFFF00, "Arial"},  // t not first: the host's
      {"# r0", "F-KSTV", 0xFFFFFF, "Arial"},    // after a comment: nothing
      {"", "F-KSTV", 0xFFFFFF, "Arial"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.parameters);
    Place("reg", "Registration", c.parameters);
    Cycle();
    EXPECT_EQ(Shown("reg", kText).text, c.shown);
    EXPECT_EQ(TextOf("reg").text_colour, c.colour);
    EXPECT_STREQ(TextOf("reg").font, c.font);
    engine().Unload("reg");
  }
}

// The font key takes the rest of the string, bounded by the 31 characters
// the font field holds; the keys after it are not seen.
TEST_F(RegistrationTest, FontKeyEndsTheParametersAndFitsTheFontField) {
  const std::string long_name(40, 'X');
  const std::string parameters = "tAB r0 f" + long_name;
  Place("reg", "Registration", parameters.c_str());
  Cycle();
  EXPECT_EQ(std::string(TextOf("reg").font), std::string(31, 'X'));
  EXPECT_EQ(Shown("reg", kText).text, "AB");
  EXPECT_EQ(TextOf("reg").text_colour, 0xFFFF00u);
  engine().Unload("reg");

  Place("reg", "Registration", "tCD fArial Black g0");  // g after the font key is part of the name
  Cycle();
  EXPECT_EQ(Shown("reg", kText).text, "CD");
  EXPECT_STREQ(TextOf("reg").font, "Arial Black g0");
  EXPECT_EQ(TextOf("reg").text_colour, 0xFFFFFFu);
}

// Colour and font are written into each placement's own copy: a second
// placement, and one placed after, keep the record's white Arial.
TEST_F(RegistrationTest, ColourAndFontChangeOnlyInTheirPlacement) {
  Place("red", "Registration", "r255g0b0fCourier");
  Place("plain", "Registration");
  Place("later", "Registration", "tXY");
  Cycle();
  EXPECT_EQ(TextOf("red").text_colour, 0x0000FFu);
  EXPECT_STREQ(TextOf("red").font, "Courier");
  for (const char* id : {"plain", "later"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(TextOf(id).text_colour, 0xFFFFFFu);
    EXPECT_STREQ(TextOf(id).font, "Arial");
  }
  EXPECT_EQ(Shown("red", kText).text, "F-KSTV");
  EXPECT_EQ(Shown("later", kText).text, "XY");
  // The identifier is module-wide: every placement shows the latest one.
  engine().Record().SetAtcId("D_EFGH");
  Cycle();
  EXPECT_EQ(Shown("red", kText).text, "D EFGH");
  EXPECT_EQ(Shown("plain", kText).text, "D EFGH");
}

}  // namespace

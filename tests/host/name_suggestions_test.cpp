// "Did you mean" suggestions: the near name is offered, a far one never.
#include "host/base/name_suggestions.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 6> kGauges = {
    "IFIS_Attitude", "Standby_Attitude", "Airspeed", "Altimeter", "Radio_COM1", "Radio_COM2"};

TEST(NameSuggestions, NearNamesAreOfferedAndFarOnesAreNot) {
  struct Case {
    std::string_view typed;
    std::optional<std::string> expected;
  } cases[] = {
      {"IFIS_Atitude", "IFIS_Attitude"},     // a letter left out
      {"ifis_attitude", "IFIS_Attitude"},    // only the case differs
      {"Airpseed", "Airspeed"},              // two letters swapped: one edit
      {"Radio_COM3", "Radio_COM1"},          // equally near: the first listed
      {"Altimeter", std::nullopt},           // known as typed
      {"Navigation_Display", std::nullopt},  // nothing near
      {"Ai", std::nullopt},                  // too short to be that far off
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed));
    EXPECT_EQ(host::SuggestName(c.typed, kGauges), c.expected);
  }
}

TEST(NameSuggestions, DistanceCountsEditsWithoutRegardToCase) {
  EXPECT_EQ(host::NameDistance("kitten", "sitting"), 3u);
  EXPECT_EQ(host::NameDistance("ABC", "abc"), 0u);
  EXPECT_EQ(host::NameDistance("ab", "ba"), 1u);
  EXPECT_EQ(host::NameDistance("", "abc"), 3u);
}

TEST(NameSuggestions, MessageTailNamesTheSuggestion) {
  EXPECT_EQ(host::DidYouMean("IFIS_Atitude", kGauges), " \u2014 did you mean 'IFIS_Attitude'?");
  EXPECT_EQ(host::DidYouMean("Zzz", kGauges), "");
}

}  // namespace

// The token catalogue and the key-event table: one row per token and per
// event, names unique, sorted so lookups find every row; values keep the
// kind they were stored with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "host/catalogue/help_texts.h"
#include "host/catalogue/token_catalogue.h"
#include "host/events/event_model.h"
#include "host/variables/variable_table.h"

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Names go into the set in lower case, so two that differ only in capitals count as a repeat.
// Comparing against &info requires both lookups to return the table's own row, not merely an equal
// one.
TEST(TokenCatalogue, EveryTokenAndNameAppearsOnce) {
  std::set<int32_t> tokens;
  std::set<std::string> names;
  // Starting at 0 makes the order check also demand that the first token be positive.
  int32_t previous = 0;
  for (const host::TokenInfo& info : host::TokenCatalogue()) {
    SCOPED_TRACE(info.token);
    EXPECT_TRUE(tokens.insert(info.token).second) << "token listed twice";
    // Stops the test here, since building a std::string from a null name is undefined.
    ASSERT_NE(info.name, nullptr);
    EXPECT_TRUE(names.insert(Lower(info.name)).second) << "name listed twice: " << info.name;
    EXPECT_GT(info.token, previous) << "rows out of order";
    previous = info.token;
    EXPECT_EQ(host::FindToken(info.token), &info);
    EXPECT_EQ(host::FindTokenByName(Lower(info.name)), &info);
  }
  EXPECT_EQ(host::FindToken(1), nullptr);
  EXPECT_EQ(host::FindTokenByName("no such variable"), nullptr);
}

TEST(KeyEventTable, EveryEventAndNameAppearsOnce) {
  std::set<uint32_t> events;
  std::set<std::string> names;
  // One below 65536, so the first row passes the strict comparison only from 65536 up.
  uint32_t previous = 65535;
  for (const host::KeyEventInfo& row : host::KeyEventTable()) {
    SCOPED_TRACE(row.event);
    EXPECT_TRUE(events.insert(row.event).second) << "event listed twice";
    ASSERT_NE(row.name, nullptr);
    ASSERT_NE(row.effect, nullptr);
    // Unlike token names, event names are compared as written, capitals included.
    EXPECT_TRUE(names.insert(row.name).second) << "name listed twice: " << row.name;
    EXPECT_GT(row.event, previous) << "rows out of order, or below 65536";
    previous = row.event;
    EXPECT_EQ(host::FindKeyEvent(row.event), &row);
  }
}

TEST(KeyEventTable, RecordedOnlyEventsChangeNothing) {
  host::VariableTable variables;
  // ApplyKeyEvent returns false in both cases. What tells them apart is FindKeyEvent: a
  // recorded-only event has a row whose apply is null, an unlisted one has no row.
  EXPECT_FALSE(host::ApplyKeyEvent(variables, 65832, 1));  // listed, recorded only
  EXPECT_FALSE(host::ApplyKeyEvent(variables, 65535, 1));  // not listed at all
  ASSERT_NE(host::FindKeyEvent(65832), nullptr);
  EXPECT_EQ(host::FindKeyEvent(65832)->apply, nullptr);
}

TEST(VariableTable, AFlagSetAsAnIntegerStaysAFlagEvenWhenUncatalogued) {
  constexpr int32_t kUncatalogued = 49999;
  // The premise of the test: with no catalogue row, the kind can only come from how the value was
  // stored.
  ASSERT_EQ(host::FindToken(kUncatalogued), nullptr);
  host::VariableTable variables;
  variables.SetInteger(kUncatalogued, 1);
  EXPECT_EQ(variables.KindOf(kUncatalogued), host::TokenKind::Flag);
  SimVariable read{.token = kUncatalogued};
  variables.Fill(read);
  EXPECT_EQ(IntegerValue(read), 1);

  variables.SetNumber(kUncatalogued, 1);  // stored again as a number: a number it is
  EXPECT_EQ(variables.KindOf(kUncatalogued), host::TokenKind::Number);
  EXPECT_EQ(variables.KindOf(kUncatalogued + 1), host::TokenKind::Number);  // never set
}

TEST(VariableTable, SetFollowsTheCatalogueKindAndSaturatesFlags) {
  host::VariableTable variables;
  variables.Set(279, 1);  // instrument failure flag
  EXPECT_EQ(variables.Integer(279), 1);
  EXPECT_EQ(variables.KindOf(279), host::TokenKind::Flag);
  // Neither NaN nor 1e300 fits an int32_t, and a plain cast of either would be undefined. Set has
  // to turn NaN into 0 and hold 1e300 at INT32_MAX.
  variables.Set(279, std::nan(""));
  EXPECT_EQ(variables.Integer(279), 0);
  variables.Set(279, 1e300);
  EXPECT_EQ(variables.Integer(279), INT32_MAX);
  variables.Set(61, 140.5);  // airspeed, a number
  EXPECT_DOUBLE_EQ(variables.Number(61), 140.5);
}

// One lookup reads what Number or Integer reads, with KindOf's kind.
TEST(VariableTable, AReadingAgreesWithTheKindAndValueReadApart) {
  host::VariableTable variables;
  variables.Set(279, 1);           // a flag
  variables.SetNumber(61, 140.5);  // a number
  variables.SetNumber(276, 2.5);   // a catalogue flag stored as a number: a number it is
  ASSERT_EQ(host::KindOfToken(285), host::TokenKind::Flag);  // never set
  // The list covers a stored flag, a stored number, a stored kind that differs from the
  // catalogue's, a flag never set and a token never set that has no row.
  for (const int32_t token : {279, 61, 276, 285, 49999}) {
    SCOPED_TRACE(token);
    host::TokenKind kind;
    // The kind passed in is only the fallback for a token with nothing stored. For 276 it is Flag,
    // yet the reading must come back as Number with 2.5; for 285 nothing is stored, so Flag
    // stands.
    const double value = variables.Reading(token, host::KindOfToken(token), &kind);
    EXPECT_EQ(kind, variables.KindOf(token));
    EXPECT_EQ(value,
              kind == host::TokenKind::Flag ? variables.Integer(token) : variables.Number(token));
  }
}

}  // namespace

namespace {

TEST(HelpTexts, SortedOncePerNumberAndFound) {
  int32_t previous = 0;
  for (const host::HelpText& row : host::HelpTexts()) {
    SCOPED_TRACE(row.help);
    EXPECT_GT(row.help, previous) << "rows out of order, or listed twice";
    previous = row.help;
    ASSERT_NE(row.text, nullptr);
    // FindHelpText returns the text and not the row, so the contents are compared here instead of
    // a row address.
    EXPECT_STREQ(host::FindHelpText(row.help), row.text);
  }
  // Numbers without a row, 0 among them, give null.
  EXPECT_EQ(host::FindHelpText(0), nullptr);
  EXPECT_EQ(host::FindHelpText(12291), nullptr);
}

}  // namespace

/*
 * Checks a key search over parameter text and the number readers that start from the pointer it
 * returns. The search gives null when the key is not found, and a repeat is reached by searching
 * again from one past the last find.
 */
#include "frame/find_key.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FindKey, CommentCharactersAndRepeatsFollowTheSearchRule) {
  struct Case {
    const char* text;
    const char* key;
    int found_at;  // -1: not found
  };
  // In "c75 # o50" the c is found at 0, but the o at 6 comes after the # and is not.
  const Case cases[] = {
      {nullptr, "o", -1}, {"", "o", -1},    {"c75 # o50", "c", 0}, {"c75 # o50", "o", -1},
      {"#c75", "c", -1},  {"/o5", "o", -1}, {"'o5", "o", -1},      {"o50o75", "o", 0},
      {"12", "1", 0},     {"12", "2", 1},   {"p", "p", 0},         {"x/o", "x", 0},
      {"ABC", "a", -1},
  };
  for (const Case& c : cases) {
    const char* found = FindKey(c.text, c.key);
    const int at = found ? static_cast<int>(found - c.text) : -1;
    EXPECT_EQ(at, c.found_at) << (c.text ? c.text : "(null)") << " key " << c.key;
  }
}

TEST(FindKey, RepeatedKeyIsFoundAgainAfterThePreviousFind) {
  const char* text = "o50o75";
  const char* first = FindKey(text, "o");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ReadIntegerAfterKey(first), 50);
  // Starting at first itself would find the same o again.
  const char* second = FindKey(first + 1, "o");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ReadIntegerAfterKey(second), 75);
  EXPECT_EQ(FindKey(second + 1, "o"), nullptr);
}

TEST(FindKey, NumbersAfterTheKey) {
  struct Case {
    const char* text;
    int32_t integer;
    double number;
  };
  // 99999999999 is past int32_t, so the integer stops at INT32_MAX while the double keeps it
  // whole.
  const Case cases[] = {
      {"p", 0, 0},
      {"p  -12x", -12, -12},
      {"p+7", 7, 7},
      {"p3.75", 3, 3.75},
      {"pq", 0, 0},
      {"p99999999999", INT32_MAX, 99999999999.0},
      {"p-99999999999", INT32_MIN, -99999999999.0},
      {"pnan", 0, 0},
      {"pinf", 0, 0},
  };
  for (const Case& c : cases) {
    const char* key = FindKey(c.text, "p");
    ASSERT_NE(key, nullptr) << c.text;
    EXPECT_EQ(ReadIntegerAfterKey(key), c.integer) << c.text;
    EXPECT_DOUBLE_EQ(ReadNumberAfterKey(key), c.number) << c.text;
  }
}

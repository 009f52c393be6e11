#include "platform/text_compare.h"

#include <gtest/gtest.h>

namespace linkhaul {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

// The properties that the link sort relies on, on every platform.
TEST(CompareTextNoCase, IgnoresCaseAndPutsSeparatorsBeforeDigitsBeforeLetters) {
  const struct {
    std::string_view a, b;
    int sign;
  } cases[] = {
      {"abc", "ABC", 0},
      {"A.rar", "a.zip", -1},
      {"b.zip", "A.zip", 1},
      {"a", "ab", -1},              // a prefix sorts first
      {"a|http://x/a", "ab|http://x/ab", -1},
      {"|", "0", -1},
      {"|", "a", -1},
      {"9", "a", -1},
      {"Z", "a", 1},
      {"file1", "file.zip", 1},
      {"", "a", -1},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareTextNoCase(c.a, c.b)), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(CompareTextNoCase(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
  }
}

#ifdef _WIN32
// The system compares characters, not the bytes of their UTF-8.
TEST(CompareTextNoCase, IgnoresTheCaseOfEveryAlphabet) {
  EXPECT_EQ(CompareTextNoCase("Отчёт.zip", "ОТЧЁТ.ZIP"), 0);
  EXPECT_EQ(CompareTextNoCase("Ärger", "ärger"), 0);
  EXPECT_LT(CompareTextNoCase("а.zip", "Б.zip"), 0);
}
#endif

}  // namespace
}  // namespace linkhaul

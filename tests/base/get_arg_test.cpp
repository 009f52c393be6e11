#include "base/command_line.h"

#include <gtest/gtest.h>

namespace linkhaul {
namespace {

TEST(GetArg, PicksArgumentsByTheQuoteAndSpaceRules) {
  const struct {
    std::string_view text;
    long n;
    std::string_view expected;
  } cases[] = {
      {R"(abc "d e" f)", 1, "abc"},
      {R"(abc "d e" f)", 2, "d e"},  // quoted: keeps its space, loses its quotes
      {R"(abc "d e" f)", 3, "f"},
      {R"(abc "d e" f)", 4, ""},
      {"   abc    def   ", 2, "def"},
      {R"("" x)", 1, ""},  // an empty quoted argument still counts
      {R"("" x)", 2, "x"},
      {R"(ab"cd ef")", 1, "abcd"},  // a quote inside an unquoted argument is dropped
      {R"(ab"cd ef")", 2, "ef"},
      {R"("a b"c)", 1, "a b"},  // the closing quote ends the argument by itself
      {R"("a b"c)", 2, "c"},
      {R"("abc def)", 1, "abc def"},  // an unclosed quote runs to the end
      {"a\tb", 1, "a\tb"},            // only the space separates
      {"abc", 0, ""},
      {"abc", -1, ""},
      {"", 1, ""},
      {R"(http://h/p "C:\Cache Dir\opr1.htm")", 2, R"(C:\Cache Dir\opr1.htm)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetArg(c.n, c.text), c.expected) << "text «" << c.text << "» n=" << c.n;
  }
}

}  // namespace
}  // namespace linkhaul

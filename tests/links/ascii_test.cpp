/*
 * Checks a substring search that ignores ASCII case and starts at a given offset, and a trim that
 * takes off spaces alone.
 */
#include "links/ascii.h"

#include <gtest/gtest.h>

namespace linkhaul {
namespace {

TEST(FindNoCase, FindsMarkersWhateverTheirCase) {
  const struct {
    std::string_view text, needle;
    std::size_t from, expected;
  } cases[] = {
      {"xx<HEAD>t</head>", "<head>", 0, 2},
      {"xx<HEAD>t</head>", "</HEAD>", 0, 9},
      {"<A href", "<a", 0, 0},
      {"<a<a", "<a", 1, 2},
      {"abc", "abcd", 0, std::string_view::npos},
      {"abc", "", 3, 3},
      {"abc", "", 4, std::string_view::npos},
      {"\xC4\xE4", "\xE4", 0, 1},  // non-ASCII bytes match only themselves
  };
  // An empty needle is found at the offset itself up to the end of the text: in "abc", 3 gives 3,
  // but 4 gives npos.
  for (const auto& c : cases) {
    EXPECT_EQ(FindNoCase(c.text, c.needle, c.from), c.expected) << c.text << " / " << c.needle;
  }
}

TEST(TrimSpaces, RemovesOnlySpaceCharacters) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  EXPECT_EQ(TrimSpaces("\ta\t"), "\ta\t");
  EXPECT_EQ(TrimSpaces("   "), "");
}

}  // namespace
}  // namespace linkhaul

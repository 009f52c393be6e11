/*
 * Checks the search that ignores ASCII case and the trimming of spaces. Fixed rows pin the edge
 * cases of the search, such as an empty needle, which is found even at the very end of the text
 * but not beyond it. Generated texts then compare it with a simple loop that serves as the
 * reference.
 */
#include "base/ascii.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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
  for (const auto& c : cases) {
    EXPECT_EQ(FindNoCase(c.text, c.needle, c.from), c.expected) << c.text << " / " << c.needle;
  }
}

// Long texts take the word-at-a-time path: it must agree with a plain
// search at every offset, for letters, non-letters and bytes above 127.
TEST(FindNoCase, AgreesWithAPlainSearchOnLongTexts) {
  const auto plain = [](std::string_view text, std::string_view needle, std::size_t from) {
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
      bool same = true;
      for (std::size_t j = 0; j < needle.size() && same; ++j) same = AsciiLower(text[i + j]) == AsciiLower(needle[j]);
      if (same) return i;
    }
    return std::string_view::npos;
  };
  // '`' and '@', like \xC1 and \xE1, differ only in bit 0x20, just as 'a' and 'A' do, so folding
  // case by that bit alone would give false matches.
  const char alphabet[] = {'<', 'a', 'A', 'h', 'H', 'r', '/', '>', '`', '@', '\xC1', '\xE1', 'x'};
  std::uint32_t seed = 7;
  for (int round = 0; round < 400; ++round) {
    std::string text(1 + round % 70, 'x');
    for (char& c : text) {
      // The fixed seed and the wrapping 32-bit arithmetic give the same texts on each run, so a
      // failure can be repeated.
      seed = seed * 1664525u + 1013904223u;
      c = alphabet[(seed >> 16) % sizeof alphabet];
    }
    for (const std::string_view needle : {"<a", "</a>", "href", "A", "`@", "\xC1\xE1", "ha"}) {
      // Offset 9 lies past the end of the shortest texts, where both searches must give npos.
      for (const std::size_t from : {std::size_t{0}, std::size_t{3}, std::size_t{9}}) {
        ASSERT_EQ(FindNoCase(text, needle, from), plain(text, needle, from)) << text << " / " << needle;
      }
    }
  }
}

TEST(TrimSpaces, RemovesOnlySpaceCharacters) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  EXPECT_EQ(TrimSpaces("\ta\t"), "\ta\t");
  EXPECT_EQ(TrimSpaces("   "), "");
}

}  // namespace
}  // namespace linkhaul

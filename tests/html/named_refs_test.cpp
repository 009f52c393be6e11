/*
 * Checks the table of named character references and the matcher that walks it. Names and values
 * are slices of two shared character arrays, found by offset and length. One test checks the
 * table's order and counts; the other feeds each name to a fresh matcher, a character at a time,
 * and compares the result with the table's value.
 */
#include "html/named_refs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace linkhaul {
namespace {

std::string_view NameAt(std::size_t index) {
  const named_refs::NamedRef& ref = named_refs::kRefs[index];
  return {named_refs::kNames + ref.nameOffset, ref.nameLength};
}

std::string_view ValueAt(std::size_t index) {
  const named_refs::NamedRef& ref = named_refs::kRefs[index];
  return {named_refs::kValues + ref.valueOffset, ref.valueLength};
}

// The matcher's value for a whole name, or "(none)".
std::string Match(std::string_view name) {
  NamedRefMatcher matcher;
  for (const char c : name) {
    if (!matcher.Advance(c)) return "(none)";
  }
  // Every character may fit and still end inside a longer name: "noti" only begins "notin;".
  return matcher.AtName() ? std::string(matcher.Value()) : "(none)";
}

TEST(NamedRefs, HoldTheStandardsTable) {
  std::size_t legacy = 0;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < named_refs::kCount; ++i) {
    // Names without a semicolon are the legacy ones.
    if (NameAt(i).back() != ';') ++legacy;
    longest = std::max(longest, NameAt(i).size());
    if (i > 0) {
      // Strictly less, so a duplicate fails too.
      ASSERT_LT(NameAt(i - 1), NameAt(i)) << "sorted, once each";
    }
  }
  EXPECT_EQ(named_refs::kCount, 2231u);
  EXPECT_EQ(legacy, 106u);
  EXPECT_EQ(longest, named_refs::kLongestName);
}

TEST(NamedRefs, MatcherFindsEveryNameWithItsCharacters) {
  for (std::size_t i = 0; i < named_refs::kCount; ++i) {
    ASSERT_EQ(Match(NameAt(i)), ValueAt(i)) << NameAt(i);
  }
  EXPECT_EQ(Match("amp;"), "&");
  EXPECT_EQ(Match("AElig"), "\xC3\x86");
  EXPECT_EQ(Match("nbsp;"), "\xC2\xA0");
  EXPECT_EQ(Match("CounterClockwiseContourIntegral;"), "\xE2\x88\xB3");
  EXPECT_EQ(Match("NotEqualTilde;"), "\xE2\x89\x82\xCC\xB8");
  EXPECT_EQ(Match("fjlig;"), "fj");
  EXPECT_EQ(Match("ampx"), "(none)");
  EXPECT_EQ(Match("hellip"), "(none)");
  EXPECT_EQ(Match("noti"), "(none)");
}

}  // namespace
}  // namespace linkhaul

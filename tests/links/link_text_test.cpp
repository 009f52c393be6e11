#include "links/link_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace linkhaul {
namespace {

TEST(LinkText, TrimsWhatStringTrimRemovesAtBothEndsOnly) {
  const struct {
    std::string_view text;
    std::string_view trimmed;
  } cases[] = {
      {"", ""},
      {"Download", "Download"},
      {" \t\r\n\f\vDownload \t", "Download"},
      {"  a  b  ", "a  b"},
      {"\xC2\xA0" "a\xC2\xA0" "b\xE3\x80\x80", "a\xC2\xA0" "b"},  // no-break and ideographic spaces
      {"\xEF\xBB\xBFx\xE2\x80\x8A", "x"},                          // BOM before, hair space after
      {"\xC2\xA0 \xE3\x80\x80", ""},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"a\xC2\xA0", "a"},
      {"ab\xC2\xA0", "ab"},
      {"ab\xE2\x80\x89", "ab"},  // thin space
      {"ab\xE3\x80\x80", "ab"},
      {"\xC2\xA0" "a", "a"},
      {"a\xE2\x80", "a\xE2\x80"},  // an unfinished character is U+FFFD, which stays
      {"\xE2\x80" "a", "\xE2\x80" "a"},
      // Read back from the end: the characters before the trimmed ones stay whole.
      {"Gr\xC3\xB6\xC3\x9F" "e \xE8\xAA\xAC\xE6\x98\x8E\xE3\x80\x80\xC2\xA0",
       "Gr\xC3\xB6\xC3\x9F" "e \xE8\xAA\xAC\xE6\x98\x8E"},
      {"a\xF0\x9F\x98\x80\xE2\x80\x8A", "a\xF0\x9F\x98\x80"},
      {"a\x80\x80\x80\x80\xC2\xA0", "a\x80\x80\x80\x80"},  // stray continuation bytes are U+FFFD each
      {"a\xE3\x80\x80\x80", "a\xE3\x80\x80\x80"},
      // Told from the last three bytes, whatever stands before them.
      {"\xE6\x9B\xB8", "\xE6\x9B\xB8"},
      {"\xC2\xA0\xE6\x9B\xB8", "\xE6\x9B\xB8"},
      {"\xE2\x80\x8A\xC2\xA0\xE3\x80\x80", ""},
      {"\xE2\x80\x8A\xE6\x9B\xB8", "\xE6\x9B\xB8"},
      {"\xE3\x80\x80\xC3\xA9", "\xC3\xA9"},
      {"\xC3\xA9\xE3\x80\x80", "\xC3\xA9"},
      {"\xE2\xC3\xA9", "\xE2\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimLinkText(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace linkhaul

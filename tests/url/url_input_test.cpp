#include "url/url_input.h"

#include <gtest/gtest.h>

#include <string>

namespace linkhaul::url_internal {
namespace {

// Every length the block and word tests split differently, with a tab or
// line break at every place, among bytes just above and below them.
TEST(UrlInput, FindsTabsAndLineBreaksAnywhere) {
  const std::string filler = "a\x0E\x0C\v\x01/\x80\xFF\x0F%";
  for (const char member : {'\t', '\n', '\r'}) {
    for (std::size_t length = 0; length < 40; ++length) {
      std::string text;
      for (std::size_t i = 0; i < length; ++i) text += filler[(i * 7 + length) % filler.size()];
      EXPECT_FALSE(HasTabOrNewline(text)) << "length " << length;
      for (std::size_t at = 0; at < length; ++at) {
        std::string marked = text;
        marked[at] = member;
        EXPECT_TRUE(HasTabOrNewline(marked)) << static_cast<int>(member) << " at " << at << " of " << length;
      }
    }
  }
}

}  // namespace
}  // namespace linkhaul::url_internal

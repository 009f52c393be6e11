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

// One control character or space at every place of every length: taken
// off at either end, and inside only when it is a tab or line break.
TEST(UrlInput, CleansWhereverTheByteStands) {
  for (const char member : {'\t', '\n', '\x01', ' ', '\x1F'}) {
    for (std::size_t length = 1; length < 40; ++length) {
      const std::string text(length, 'a');
      EXPECT_EQ(CleanInput(text).Text(), text);
      for (std::size_t at = 0; at < length; ++at) {
        std::string marked = text;
        marked[at] = member;
        const bool goes = at == 0 || at == length - 1 || IsTabOrNewline(member);
        EXPECT_EQ(CleanInput(marked).Text(), goes ? std::string(length - 1, 'a') : marked)
            << static_cast<int>(member) << " at " << at << " of " << length;
      }
    }
  }
}

}  // namespace
}  // namespace linkhaul::url_internal

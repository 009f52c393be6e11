#include "base/byte_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace linkhaul {
namespace {

const char* ScanOneByOne(const char* p, const char* end, std::string_view members) {
  while (p < end && members.find(*p) == std::string_view::npos) ++p;
  return p;
}

// Sets of both kinds: a few bytes compared one by one, and white space with
// punctuation, where every control byte is a candidate the table decides.
// The first kind is also searched in a room known to hold sixteen bytes.
TEST(ByteSet, FindsTheFirstMemberWhereverItStands) {
  const std::string_view sets[] = {
      std::string_view("<&\0", 3),
      std::string_view("\"&\r\0", 4),
      std::string_view("\t\n\f\r >&\0", 8),
      std::string_view("\t\n\f\r />=\0", 9),
  };
  // Filler with bytes just beside the members, controls that are no
  // members, and bytes above 0x7F (negative as char).
  const std::string filler = "ab\x1F\v\x01=;%'\xC3\xA9-\x80\xFFzq";
  for (const std::string_view members : sets) {
    for (const char member : members) {
      for (std::size_t length = 0; length < 40; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
          std::string text;
          for (std::size_t i = 0; i < length; ++i) {
            const char c = filler[(i * 7 + length) % filler.size()];
            text += members.find(c) == std::string_view::npos ? c : 'x';
          }
          if (at < length) text[at] = member;
          const ByteSet set(members);
          const char* begin = text.data();
          const char* end = begin + text.size();
          const char* const expected = ScanOneByOne(begin, end, members);
          ASSERT_EQ(set.Find(begin, end), expected)
              << "set " << static_cast<int>(members[0]) << ", member " << static_cast<int>(member) << " at " << at
              << " of " << length;
          if (set.ComparesAll() && length >= 16) {
            ASSERT_EQ(set.FindInRoom(begin, end), expected)
                << "in room: set " << static_cast<int>(members[0]) << ", member " << static_cast<int>(member)
                << " at " << at << " of " << length;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace linkhaul

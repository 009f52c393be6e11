#include "base/copy_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace linkhaul {
namespace {

// Every length through each way of moving the bytes and past them: the
// copy is exact, its end is given back, and no byte beside it is touched.
TEST(CopyBytes, CopiesEveryLengthExactlyAndNothingBesideIt) {
  for (auto* const copy : {&CopyBytes, &CopyShortBytes}) {
    for (std::size_t length = 0; length <= 80; ++length) {
      std::string source(length + 2, '\0');
      for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('!' + i % 90);
      const std::string_view bytes = std::string_view(source).substr(1, length);
      std::string room(length + 4, '#');
      char* const end = copy(&room[2], bytes);
      ASSERT_EQ(end, &room[2] + length) << length;
      ASSERT_EQ(room.substr(2, length), bytes) << length;
      ASSERT_EQ(room.substr(0, 2), "##") << length;
      ASSERT_EQ(room.substr(2 + length), "##") << length;
    }
  }
}

TEST(CopyBytes, TakesAnEmptyViewWithoutData) {
  char room[2] = {'#', '#'};
  EXPECT_EQ(CopyBytes(room, std::string_view()), room);
  EXPECT_EQ(CopyShortBytes(room, std::string_view()), room);
  EXPECT_EQ(room[0], '#');
}

}  // namespace
}  // namespace linkhaul

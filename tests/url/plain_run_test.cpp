#include "url/plain_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkhaul::url_internal {
namespace {

// Whole blocks, the last block that overlaps them, and the shorter forms:
// for every length, start and place of two other bytes among plain ones,
// the scan asks about each other byte from the start on, in order, and
// stops where it is told to.
TEST(PlainRunScan, AsksAboutEachOtherByteFromTheStartInOrder) {
  constexpr std::size_t kGap = 5;
  for (std::size_t size = 0; size <= 50; ++size) {
    for (std::size_t first = 0; first <= size; ++first) {  // size: no other byte
      std::string text(size, 'a');
      for (std::size_t k = 0; k < size; ++k) text[k] = "aZ09-._~"[k % 8];
      std::vector<std::size_t> others;
      if (first < size) others.push_back(first);
      if (first + kGap < size) others.push_back(first + kGap);
      for (const std::size_t at : others) text[at] = '/';
      // The second other byte, where there is one, stops the scan.
      const std::size_t stop = others.size() == 2 ? others[1] : size;
      for (std::size_t from = 0; from <= size; ++from) {
        std::vector<std::size_t> asked;
        const std::size_t found = FindStopAt(text, from, [&](std::size_t at) {
          asked.push_back(at);
          return at == stop;
        });
        std::vector<std::size_t> expected;
        for (const std::size_t at : others) {
          if (at >= from) expected.push_back(at);
        }
        ASSERT_EQ(found, stop >= from ? stop : size) << "size " << size << ", first " << first << ", from " << from;
        ASSERT_EQ(asked, expected) << "size " << size << ", first " << first << ", from " << from;
      }
    }
  }
}

}  // namespace
}  // namespace linkhaul::url_internal

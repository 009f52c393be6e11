#include "platform/large_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace linkhaul {
namespace {

// Memory on either side of where pages take over holds what is written to
// every byte of it.
TEST(LargeMemory, HoldsWhatIsWrittenOnEitherSideOfThePages) {
  for (const std::size_t bytes : {std::size_t{1}, kPagesFrom - 1, kPagesFrom, kPagesFrom + 1, 3 * kPagesFrom + 5}) {
    char* const memory = AllocateLarge(bytes);
    std::memset(memory, 0x5a, bytes);
    EXPECT_EQ(memory[0], 0x5a) << bytes;
    EXPECT_EQ(memory[bytes - 1], 0x5a) << bytes;
    FreeLarge(memory, bytes);
  }
}

// A vector that grows from the heap into pages keeps its elements.
TEST(LargeMemory, AVectorGrowsFromTheHeapIntoPages) {
  const std::uint32_t count = 3 * kPagesFrom / sizeof(std::uint32_t);
  std::vector<std::uint32_t, LargeAllocator<std::uint32_t>> numbers;
  for (std::uint32_t i = 0; i < count; ++i) numbers.push_back(i);
  std::uint32_t wrong = 0;
  for (std::uint32_t i = 0; i < count; ++i) wrong += numbers[i] != i;
  EXPECT_EQ(wrong, 0u);
}

TEST(LargeMemory, SizesTheSystemCannotGiveThrow) {
  EXPECT_THROW(AllocateLarge(std::numeric_limits<std::size_t>::max() - 10), std::bad_alloc);
  EXPECT_THROW(LargeAllocator<std::uint64_t>().allocate(std::numeric_limits<std::size_t>::max() / 4), std::bad_alloc);
}

}  // namespace
}  // namespace linkhaul

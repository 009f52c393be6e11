#include <sys/mman.h>

#include <cstdint>
#include <limits>

#include "platform/large_memory.h"

namespace linkhaul {
namespace {

// The size of a huge page on x86; a mapping starts on such a boundary, or
// the system cannot back its first pages with one.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t WholeHugePages(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

char* AllocatePages(std::size_t bytes) {
  const std::size_t size = WholeHugePages(bytes);
  if (size < bytes || size > std::numeric_limits<std::size_t>::max() - kHugePage) throw std::bad_alloc();
  // Mapped a huge page larger, then cut to a boundary at both ends.
  void* const mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  if (aligned > start) munmap(mapped, aligned - start);
  munmap(reinterpret_cast<void*>(aligned + size), start + kHugePage - aligned);
  char* const pages = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
  // Advice only: where huge pages are off, the memory is the same.
  madvise(pages, size, MADV_HUGEPAGE);
#endif
  return pages;
}

void FreePages(char* pages, std::size_t bytes) noexcept { munmap(pages, WholeHugePages(bytes)); }

}  // namespace linkhaul

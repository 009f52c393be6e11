/*
 * Replaces the program's operator new and delete to keep a running total of heap bytes in inUse
 * and its highest value in peak. HeapPeak sets peak back to the current total, so a second one
 * created during a measurement disturbs the first.
 */
#include "heap_peak.h"

#include <atomic>
#include <cstdlib>
#include <new>

#ifdef _WIN32
#include <malloc.h>
#define LH_BLOCK_SIZE _msize
#else
#include <malloc.h>
#define LH_BLOCK_SIZE malloc_usable_size
#endif

namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void* Allocate(std::size_t size) {
  // malloc(0) may return null, which would be mistaken for running out of memory.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  // The allocator's own block size is counted, because Release can ask for the same figure without
  // knowing the requested size.
  const std::size_t now = inUse += LH_BLOCK_SIZE(block);
  std::size_t seen = peak.load();
  // A failed exchange reloads seen, so the loop ends once another thread has stored a higher peak.
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return block;
}

void Release(void* block) noexcept {
  if (!block) return;
  inUse -= LH_BLOCK_SIZE(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

namespace linkhaul::test {

std::size_t HeapInUse() { return inUse.load(); }

HeapPeak::HeapPeak() : start_(inUse.load()) { peak = start_; }

std::size_t HeapPeak::Growth() const { return peak.load() - start_; }

}  // namespace linkhaul::test

#include <windows.h>

#include "platform/large_memory.h"

namespace linkhaul {

// Committed at once, but the system gives a page its memory only when it is
// first written. Large pages are left alone: they need a privilege that
// users do not have.
char* AllocatePages(std::size_t bytes) {
  void* const pages = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (pages == nullptr) throw std::bad_alloc();
  return static_cast<char*>(pages);
}

void FreePages(char* pages, std::size_t) noexcept { VirtualFree(pages, 0, MEM_RELEASE); }

}  // namespace linkhaul

#include "platform/large_memory.h"

namespace linkhaul {

char* AllocateLarge(std::size_t bytes) {
  if (bytes >= kPagesFrom) return AllocatePages(bytes);
  return static_cast<char*>(::operator new(bytes));
}

void FreeLarge(char* memory, std::size_t bytes) noexcept {
  if (memory == nullptr) return;
  if (bytes >= kPagesFrom) {
    FreePages(memory, bytes);
  } else {
    ::operator delete(memory);
  }
}

}  // namespace linkhaul

#include "platform/large_memory.h"

#include <array>
#include <mutex>
#include <utility>

namespace linkhaul {
namespace {

// Pages kept for reuse. A page's reading has a few sizes in use at once
// (the bytes read, the list's first block, its entries); larger ones are
// rare and given back to the system, so that little is held for nothing.
class Spares {
 public:
  char* Take(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(lock_);
    for (Spare& spare : spares_) {
      if (spare.pages != nullptr && spare.bytes == bytes) return std::exchange(spare.pages, nullptr);
    }
    return nullptr;
  }
  // Whether pages were kept; the caller gives them back otherwise.
  bool Keep(char* pages, std::size_t bytes) {
    if (bytes > kMostKept) return false;
    const std::lock_guard<std::mutex> lock(lock_);
    for (Spare& spare : spares_) {
      if (spare.pages == nullptr) {
        spare = {pages, bytes};
        return true;
      }
    }
    return false;
  }

 private:
  static constexpr std::size_t kMostKept = std::size_t{4} << 20;
  struct Spare {
    char* pages = nullptr;
    std::size_t bytes = 0;
  };
  std::mutex lock_;
  std::array<Spare, 4> spares_;
};

// Never destroyed: memory may be given back while the program ends.
Spares& TheSpares() {
  static Spares* const spares = new Spares;
  return *spares;
}

}  // namespace

char* AllocateLarge(std::size_t bytes) {
  if (bytes < kPagesFrom) return static_cast<char*>(::operator new(bytes));
  if (char* const kept = TheSpares().Take(bytes)) return kept;
  return AllocatePages(bytes);
}

void FreeLarge(char* memory, std::size_t bytes) noexcept {
  if (memory == nullptr) return;
  if (bytes < kPagesFrom) {
    ::operator delete(memory);
  } else if (!TheSpares().Keep(memory, bytes)) {
    FreePages(memory, bytes);
  }
}

}  // namespace linkhaul

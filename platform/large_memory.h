#pragma once
// Memory for buffers that may grow large, such as a page's link list or
// the bytes read from it. Small requests come from the heap. From
// kPagesFrom bytes on, whole pages come straight from the system; on Linux
// the system is asked to back them with huge pages, so that filling them
// costs one page fault per 2 MiB, not one per 4 KiB (a fault costs
// microseconds, more on a virtual machine). Pages given back are kept for
// the next request of their size: a process that reads one page after
// another would otherwise map, fault in and clear the same memory for each.
// The memory is not cleared. A failure throws std::bad_alloc, as new does.
#include <cstddef>
#include <limits>
#include <memory>
#include <new>

namespace linkhaul {

inline constexpr std::size_t kPagesFrom = std::size_t{256} << 10;

// At least bytes of memory, aligned for any type.
char* AllocateLarge(std::size_t bytes);
// Gives back what AllocateLarge gave for the same bytes.
void FreeLarge(char* memory, std::size_t bytes) noexcept;

// Large memory of a fixed size, given back when it goes.
class LargeBuffer {
 public:
  explicit LargeBuffer(std::size_t bytes) : data_(AllocateLarge(bytes), Free{bytes}) {}

  char* Data() const { return data_.get(); }
  std::size_t Size() const { return data_.get_deleter().bytes; }

 private:
  struct Free {
    std::size_t bytes;
    void operator()(char* memory) const noexcept { FreeLarge(memory, bytes); }
  };
  std::unique_ptr<char, Free> data_;
};

// For containers that may grow large: std::vector<T, LargeAllocator<T>>.
template <class T>
struct LargeAllocator {
  using value_type = T;

  LargeAllocator() = default;
  template <class U>
  explicit LargeAllocator(const LargeAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return reinterpret_cast<T*>(AllocateLarge(count * sizeof(T)));
  }
  void deallocate(T* memory, std::size_t count) noexcept {
    FreeLarge(reinterpret_cast<char*>(memory), count * sizeof(T));
  }

  template <class U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const LargeAllocator<U>&) const noexcept {
    return false;
  }
};

// The system's side: pages for at least bytes (bytes >= kPagesFrom), and
// giving them back.
char* AllocatePages(std::size_t bytes);
void FreePages(char* pages, std::size_t bytes) noexcept;

}  // namespace linkhaul

#pragma once
// The most heap memory held at once by the test program, counted by its own
// operator new and delete so that it reads the same natively and under Wine.
#include <cstddef>

namespace linkhaul::test {

// Bytes held now.
std::size_t HeapInUse();

// The peak since construction, in bytes above what was held then.
class HeapPeak {
 public:
  HeapPeak();
  HeapPeak(const HeapPeak&) = delete;
  HeapPeak& operator=(const HeapPeak&) = delete;
  std::size_t Growth() const;

 private:
  std::size_t start_;
};

}  // namespace linkhaul::test

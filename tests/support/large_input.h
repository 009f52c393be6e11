#pragma once
// The size of a test's largest inputs. Under AddressSanitizer they are an
// eighth as large: reading a gibibyte there takes minutes, the sanitizer
// looks for memory errors, which the same paths show on less input, and the
// other builds still hold the memory bounds at full size.
#include <cstdint>

namespace linkhaul::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::uint64_t kLargeInputDivisor = 8;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr std::uint64_t kLargeInputDivisor = 8;
#else
inline constexpr std::uint64_t kLargeInputDivisor = 1;
#endif
#else
inline constexpr std::uint64_t kLargeInputDivisor = 1;
#endif

constexpr std::uint64_t LargeInput(std::uint64_t bytes) { return bytes / kLargeInputDivisor; }

}  // namespace linkhaul::test

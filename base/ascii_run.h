#pragma once
// Finding the end of a run of ASCII bytes quickly: pages are mostly ASCII
// whatever their encoding, and such runs are copied as they are.
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace linkhaul {

// The position of the first byte at or after from (and before size) that is
// not ASCII; size when there is none.
inline std::size_t AsciiRunEnd(const char* bytes, std::size_t from, std::size_t size) {
  std::size_t i = from;
#ifdef __SSE2__
  // Long runs thirty-two bytes a step; the step that holds the end is
  // looked at again below, sixteen at a time.
  for (; i + 32 <= size; i += 32) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 16));
    if (_mm_movemask_epi8(_mm_or_si128(first, second)) != 0) break;
  }
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const int high = _mm_movemask_epi8(block);
    if (high != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(high)));
  }
#endif
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    const std::uint64_t high = word & 0x8080808080808080ULL;
    if (high != 0) return i + static_cast<std::size_t>(__builtin_ctzll(high)) / 8;
  }
  for (; i < size; ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return i;
  }
  return size;
}

// Copies the run of ASCII bytes that begins at bytes[from] (and ends before
// size) to out and gives where it ends, as AsciiRunEnd does: scanning and
// copying in one pass, 16 bytes at a time. out must have room for
// size - from bytes: a few bytes past the run may be written too.
inline std::size_t CopyAsciiRun(const char* bytes, std::size_t from, std::size_t size, char* out) {
  std::size_t i = from;
#ifdef __SSE2__
  for (; i + 16 <= size; i += 16, out += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);  // the part past the run is written over later
    const int high = _mm_movemask_epi8(block);
    if (high != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(high)));
  }
#endif
  for (; i + 8 <= size; i += 8, out += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    std::memcpy(out, &word, 8);
    const std::uint64_t high = word & 0x8080808080808080ULL;
    if (high != 0) return i + static_cast<std::size_t>(__builtin_ctzll(high)) / 8;
  }
  for (; i < size; ++i, ++out) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return i;
    *out = bytes[i];
  }
  return size;
}

}  // namespace linkhaul

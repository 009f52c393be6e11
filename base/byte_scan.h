#pragma once
// Finding the first byte of a small set in a run of text, sixteen bytes at a
// time where the processor has SSE2 (every x86 processor this runs on, the
// 32-bit build included), byte by byte elsewhere. Scanners for markup stop
// at a handful of bytes ("<", "&", a quote, white space) and pass over long
// runs of anything else.
#include <cstddef>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define LH_HAVE_SSE2 1
#include <emmintrin.h>
#endif

namespace linkhaul {

// The bytes to stop at. Up to four of them are compared one by one; a set
// with more has its bytes above 0x20 compared so (at most four of those)
// and all of 0x00-0x20 taken as candidates, which the table then decides:
// the sets scanned for are a few punctuation marks plus white space or NUL.
class ByteSet {
 public:
  constexpr explicit ByteSet(std::string_view members) {
    for (const char c : members) member_[static_cast<unsigned char>(c)] = true;
    const bool few = members.size() <= kLiterals;
    std::size_t count = 0;
    for (const char c : members) {
      if (few || static_cast<unsigned char>(c) > 0x20) literals_[count++] = c;
    }
    controls_ = !few;
    // Unused places repeat a member, so every place can be compared.
    for (std::size_t i = count; i < kLiterals; ++i) literals_[i] = count > 0 ? literals_[0] : members[0];
  }

  constexpr bool operator[](char c) const { return member_[static_cast<unsigned char>(c)]; }

  // Every member is compared: a set of at most four bytes.
  constexpr bool ComparesAll() const { return !controls_; }

  // Find, for a set that ComparesAll, with at least sixteen bytes from
  // p: those sixteen, where a short run mostly ends, are looked at without
  // asking how many there are.
  const char* FindInRoom(const char* p, const char* end) const {
#ifdef LH_HAVE_SSE2
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(LiteralHits(block)));
    if (mask != 0) return p + CountTrailingZeros(mask);
    p += 16;
#endif
    return Find(p, end);
  }

  // The first member in [p, end), or end.
  const char* Find(const char* p, const char* end) const {
#ifdef LH_HAVE_SSE2
    if (end - p >= 16) {
      const __m128i space = _mm_set1_epi8(0x20);
      for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hit = LiteralHits(block);
        if (!controls_) {
          // Every byte compared is a member: the first hit is the one.
          const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
          if (mask != 0) return p + CountTrailingZeros(mask);
          continue;
        }
        // Unsigned block <= 0x20: the minimum of the two is the block itself.
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(_mm_min_epu8(block, space), block));
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit)); mask != 0; mask &= mask - 1) {
          const char* candidate = p + CountTrailingZeros(mask);
          if ((*this)[*candidate]) return candidate;
        }
      }
    }
#endif
    while (p < end && !(*this)[*p]) ++p;
    return p;
  }

 private:
  static constexpr std::size_t kLiterals = 4;

#ifdef LH_HAVE_SSE2
  // The bytes of block that equal one of the literals.
  __m128i LiteralHits(__m128i block) const {
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(literals_[0])),
                                     _mm_cmpeq_epi8(block, _mm_set1_epi8(literals_[1]))),
                        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(literals_[2])),
                                     _mm_cmpeq_epi8(block, _mm_set1_epi8(literals_[3]))));
  }

  static unsigned CountTrailingZeros(unsigned mask) {
#if defined(__GNUC__) || defined(__clang__)
    return static_cast<unsigned>(__builtin_ctz(mask));
#else
    unsigned n = 0;
    while ((mask & 1u) == 0) {
      mask >>= 1;
      ++n;
    }
    return n;
#endif
  }
#endif

  bool member_[256] = {};
  char literals_[kLiterals] = {};
  bool controls_ = false;
};

}  // namespace linkhaul

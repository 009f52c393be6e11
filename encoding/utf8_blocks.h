#pragma once
// Well-formed UTF-8 passed over sixteen bytes at a time (SSE2). A block is
// well formed when the continuation bytes that its leads, and those of the
// block before, ask for are exactly its continuation bytes, no lead is one
// that never begins a character (C0, C1, F5 on), and the byte after E0, ED,
// F0 and F4 lies in the narrower range those leads allow.
#include <cstddef>

#include "base/ascii_run.h"
#include "base/byte_scan.h"  // LH_HAVE_SSE2

#ifdef LH_HAVE_SSE2

namespace linkhaul::utf8_blocks {

// unsigned byte >= low, in each lane
inline __m128i From(__m128i block, unsigned char low) {
  return _mm_cmpeq_epi8(_mm_max_epu8(block, _mm_set1_epi8(static_cast<char>(low))), block);
}

inline __m128i Is(__m128i block, unsigned char byte) {
  return _mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(byte)));
}

// The lanes of block moved up by n, the lanes freed taken from the top of
// before: lane k holds what lies n bytes before it in the text.
template <int n>
__m128i Behind(__m128i block, __m128i before) {
  return _mm_or_si128(_mm_slli_si128(block, n), _mm_srli_si128(before, 16 - n));
}

// What a block leaves for the next one to answer: itself, and which of its
// lanes hold leads of two bytes or more, of three or more, of four.
struct Carry {
  __m128i block;
  __m128i fromC2;
  __m128i fromE0;
  __m128i fromF0;
};

inline __m128i Continuations(__m128i block) {
  // 0x80-0xBF: below 0xC0 as a signed byte, which no ASCII byte is.
  return _mm_cmplt_epi8(block, _mm_set1_epi8(static_cast<char>(0xC0)));
}

// The check for text of two- and three-byte characters whose continuation
// bytes may be any (C2-DF, E1-EC, EE-EF): most text beyond ASCII. Any
// other lead fails it, for the full check to decide. fromC2 and fromE0 are
// From(block, 0xC2) and From(block, 0xE0), which the caller keeps for the
// next block; lastFromC2 and lastFromE0 are those of the block before.
inline bool CommonBlockIsValid(__m128i block, __m128i fromC2, __m128i fromE0, __m128i lastFromC2,
                               __m128i lastFromE0) {
  const __m128i asked = _mm_or_si128(Behind<1>(fromC2, lastFromC2), Behind<2>(fromE0, lastFromE0));
  const __m128i others =
      _mm_or_si128(_mm_or_si128(Is(_mm_and_si128(block, _mm_set1_epi8(static_cast<char>(0xFE))), 0xC0),
                                From(block, 0xF0)),
                   _mm_or_si128(Is(block, 0xE0), Is(block, 0xED)));
  return _mm_movemask_epi8(_mm_or_si128(_mm_xor_si128(asked, Continuations(block)), others)) == 0;
}

// The full check, for the rest, of the sixteen bytes at block. Out of line,
// so that the common check's loop keeps its constants in registers; given
// the bytes rather than vectors, which the 32- and 64-bit calling
// conventions pass each their own way.
bool BlockIsValid(const unsigned char* block, const Carry& carry);

// Whether the block that ends at i, taken from start on, ends inside a
// character: a lead among its last bytes asks for bytes past i.
inline bool EndsInside(const unsigned char* bytes, std::size_t start, std::size_t i) {
  return i > start && (bytes[i - 1] >= 0xC0 || (i - start >= 2 && bytes[i - 2] >= 0xE0) ||
                       (i - start >= 3 && bytes[i - 3] >= 0xF0));
}

// Where the blocks taken from start on end, i, moved back to the lead byte
// of a character begun before it, which is read again from there.
inline std::size_t BackToLead(const unsigned char* bytes, std::size_t start, std::size_t i) {
  if (EndsInside(bytes, start, i)) {
    do {
      --i;
    } while ((bytes[i] & 0xC0) == 0x80);
  }
  return i;
}

// Whole blocks of well-formed text from i (where a character begins) on.
// Gives where a character begins at or before the first block that is not
// such, or that the end cuts.
inline std::size_t SkipValidBlocks(const unsigned char* bytes, std::size_t i, std::size_t size) {
  const std::size_t start = i;
  // The carry, as single values: the loop keeps them in registers.
  __m128i lastBlock = _mm_setzero_si128();
  __m128i lastFromC2 = lastBlock;
  __m128i lastFromE0 = lastBlock;
  __m128i lastFromF0 = lastBlock;
  // The blocks since the last ASCII run go through the full check.
  bool full = false;
  while (i + 16 <= size) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    if (_mm_movemask_epi8(block) == 0 && !EndsInside(bytes, start, i)) {
      // Most pages are mostly ASCII, in long runs: on to the next byte that is not.
      i = AsciiRunEnd(reinterpret_cast<const char*>(bytes), i + 16, size);
      lastBlock = lastFromC2 = lastFromE0 = lastFromF0 = _mm_setzero_si128();
      full = false;
      continue;
    }
    const __m128i fromC2 = From(block, 0xC2);
    const __m128i fromE0 = From(block, 0xE0);
    if (!full) {
      if (CommonBlockIsValid(block, fromC2, fromE0, lastFromC2, lastFromE0)) {
        lastFromC2 = fromC2;
        lastFromE0 = fromE0;
        i += 16;
        continue;
      }
      // A lead the common check leaves to the full one, which then takes
      // the blocks up to the next ASCII run. lastBlock and lastFromF0 are
      // still zero: the blocks before had none of the leads they matter
      // for.
      full = true;
    }
    if (!BlockIsValid(bytes + i, Carry{lastBlock, lastFromC2, lastFromE0, lastFromF0})) break;
    lastBlock = block;
    lastFromC2 = fromC2;
    lastFromE0 = fromE0;
    lastFromF0 = From(block, 0xF0);
    i += 16;
  }
  return BackToLead(bytes, start, i);
}

// SkipValidBlocks in fewer steps, for processors with SSSE3, and in
// blocks of thirty-two bytes (the end may leave a whole block to the
// caller) for those with AVX2.
std::size_t SkipValidBlocksSsse3(const unsigned char* bytes, std::size_t i, std::size_t size);
std::size_t SkipValidBlocksAvx2(const unsigned char* bytes, std::size_t i, std::size_t size);
bool ProcessorHasSsse3();
bool ProcessorHasAvx2();

using SkipValidBlocksFunction = std::size_t (*)(const unsigned char* bytes, std::size_t i, std::size_t size);

// The fastest of the three that this processor runs.
inline SkipValidBlocksFunction FastestSkipValidBlocks() {
  if (ProcessorHasAvx2()) return SkipValidBlocksAvx2;
  if (ProcessorHasSsse3()) return SkipValidBlocksSsse3;
  return SkipValidBlocks;
}

}  // namespace linkhaul::utf8_blocks

#endif

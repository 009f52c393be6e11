// Well-formed UTF-8 checked sixteen bytes at a time with SSSE3's byte
// shuffle as a table lookup: each byte and the one before it are looked up
// by their halves in three tables of what may go wrong, and a lane is in
// error when all three name the same fault. Only what two bytes cannot tell
// (the third and fourth byte of a character) is checked apart. Processors
// without SSSE3 take SkipValidBlocks.
#include "encoding/utf8_blocks.h"

#ifdef LH_HAVE_SSE2

#include <cpuid.h>
#include <tmmintrin.h>

// The functions that use SSSE3, built for it whatever the rest is built
// for. Those that take or give vectors are always in line: a 32-bit call
// may not pass them as the caller placed them.
#define LH_SSSE3 __attribute__((target("ssse3")))
#define LH_SSSE3_IN_LINE inline __attribute__((target("ssse3"), always_inline))

namespace linkhaul::utf8_blocks {
namespace {

// The faults, one bit each (two share bit 6: the byte before tells them
// apart). "Lead" is a byte C0-FF, "continuation" 80-BF.
constexpr unsigned char kTooShort = 1 << 0;   // a lead and then no continuation
constexpr unsigned char kTooLong = 1 << 1;    // ASCII and then a continuation
constexpr unsigned char kOverlong3 = 1 << 2;  // E0 then 80-9F
constexpr unsigned char kTooLarge = 1 << 3;   // F4 then 90-BF, F5-FF then 90-BF
constexpr unsigned char kSurrogate = 1 << 4;  // ED then A0-BF
constexpr unsigned char kOverlong2 = 1 << 5;  // C0 or C1 then a continuation
constexpr unsigned char kTooLarge1000 = 1 << 6;  // F5-FF then 80-8F
constexpr unsigned char kOverlong4 = 1 << 6;     // F0 then 80-8F
constexpr unsigned char kTwoContinuations = 1 << 7;  // right only as a character's third or fourth byte
// What the byte before's high half alone decides.
constexpr unsigned char kCarry = kTooShort | kTooLong | kTwoContinuations;

LH_SSSE3_IN_LINE __m128i Table(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4,
              unsigned char b5, unsigned char b6, unsigned char b7, unsigned char b8, unsigned char b9,
              unsigned char b10, unsigned char b11, unsigned char b12, unsigned char b13, unsigned char b14,
              unsigned char b15) {
  return _mm_setr_epi8(static_cast<char>(b0), static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3),
                       static_cast<char>(b4), static_cast<char>(b5), static_cast<char>(b6), static_cast<char>(b7),
                       static_cast<char>(b8), static_cast<char>(b9), static_cast<char>(b10), static_cast<char>(b11),
                       static_cast<char>(b12), static_cast<char>(b13), static_cast<char>(b14),
                       static_cast<char>(b15));
}

struct Tables {
  __m128i beforeHigh;  // by the high half of the byte before
  __m128i beforeLow;   // by its low half
  __m128i high;        // by the high half of the byte itself
};

LH_SSSE3_IN_LINE Tables MakeTables() {
  constexpr unsigned char ascii = kTooLong;
  constexpr unsigned char continuation = kTwoContinuations;
  constexpr unsigned char large = kCarry | kTooLarge | kTooLarge1000;
  // A continuation byte: which of 80-8F, 90-9F, A0-BF it is.
  constexpr unsigned char any = kTooLong | kOverlong2 | kTwoContinuations;
  constexpr unsigned char from80 = any | kOverlong3 | kTooLarge1000 | kOverlong4;
  constexpr unsigned char from90 = any | kOverlong3 | kTooLarge;
  constexpr unsigned char fromA0 = any | kSurrogate | kTooLarge;
  return {// The byte before: 0-7, 8-B, C, D, E, F.
          Table(ascii, ascii, ascii, ascii, ascii, ascii, ascii, ascii, continuation, continuation, continuation,
                continuation, kTooShort | kOverlong2, kTooShort, kTooShort | kOverlong3 | kSurrogate,
                kTooShort | kTooLarge | kTooLarge1000 | kOverlong4),
          // Its low half: x0, x1, x2-x3, x4, x5-xC, xD, xE-xF.
          Table(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
                kCarry | kTooLarge, large, large, large, large, large, large, large, large, large | kSurrogate, large,
                large),
          // The byte itself: 0-7, 8, 9, A-B, C-F.
          Table(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, from80,
                from90, fromA0, fromA0, kTooShort, kTooShort, kTooShort, kTooShort)};
}

LH_SSSE3_IN_LINE __m128i HighHalves(__m128i bytes) {
  return _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F));
}

// A block with the high halves of its bytes, which the next block's check
// takes as those of the bytes before it.
struct Block {
  __m128i bytes;
  __m128i high;
};

LH_SSSE3_IN_LINE Block Load(const unsigned char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return {bytes, HighHalves(bytes)};
}

// The lanes of block in error, given the block before it (zero at the
// start: ASCII asks nothing of what follows).
LH_SSSE3_IN_LINE __m128i Errors(const Block& block, const Block& before, const Tables& tables) {
  const __m128i previous1 = _mm_alignr_epi8(block.bytes, before.bytes, 15);
  const __m128i faults = _mm_and_si128(
      _mm_and_si128(_mm_shuffle_epi8(tables.beforeHigh, _mm_alignr_epi8(block.high, before.high, 15)),
                    _mm_shuffle_epi8(tables.beforeLow, _mm_and_si128(previous1, _mm_set1_epi8(0x0F)))),
      _mm_shuffle_epi8(tables.high, block.high));
  // Lanes two after E0-FF or three after F0-FF must be continuations: there
  // two continuations in a row (the top bit of faults) are right, and
  // anywhere else wrong.
  const __m128i third = _mm_subs_epu8(_mm_alignr_epi8(block.bytes, before.bytes, 14), _mm_set1_epi8(0xE0 - 0x80));
  const __m128i fourth = _mm_subs_epu8(_mm_alignr_epi8(block.bytes, before.bytes, 13), _mm_set1_epi8(0xF0 - 0x80));
  const __m128i mustContinue = _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(static_cast<char>(0x80)));
  return _mm_xor_si128(faults, mustContinue);
}

LH_SSSE3_IN_LINE bool IsZero(__m128i lanes) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(lanes, _mm_setzero_si128())) == 0xFFFF;
}

// The text after an ASCII run: no block before it to answer.
LH_SSSE3_IN_LINE Block NoBlock() {
  return {_mm_setzero_si128(), _mm_setzero_si128()};
}

}  // namespace

bool ProcessorHasSsse3() {
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_SSSE3) != 0;
}

LH_SSSE3 std::size_t SkipValidBlocksSsse3(const unsigned char* bytes, std::size_t i, std::size_t size) {
  const std::size_t start = i;
  const Tables tables = MakeTables();
  Block before = NoBlock();
  // Text beyond ASCII four blocks a step, their faults tested together; a
  // lone such block among ASCII (a dash or an accent in English) alone. The
  // step that holds a fault, and the last blocks, are looked at again below
  // one at a time.
  while (i + 64 <= size) {
    const Block b0 = Load(bytes + i);
    if (_mm_movemask_epi8(b0.bytes) == 0 && !EndsInside(bytes, start, i)) {
      i = AsciiRunEnd(reinterpret_cast<const char*>(bytes), i + 16, size);
      before = NoBlock();
      continue;
    }
    const Block b1 = Load(bytes + i + 16);
    if (_mm_movemask_epi8(b1.bytes) == 0) {
      if (!IsZero(Errors(b0, before, tables))) break;
      before = b0;
      i += 16;
      continue;
    }
    const Block b2 = Load(bytes + i + 32);
    const Block b3 = Load(bytes + i + 48);
    const __m128i errors = _mm_or_si128(_mm_or_si128(Errors(b0, before, tables), Errors(b1, b0, tables)),
                                        _mm_or_si128(Errors(b2, b1, tables), Errors(b3, b2, tables)));
    if (!IsZero(errors)) break;
    before = b3;
    i += 64;
  }
  while (i + 16 <= size) {
    const Block block = Load(bytes + i);
    if (_mm_movemask_epi8(block.bytes) == 0 && !EndsInside(bytes, start, i)) {
      i = AsciiRunEnd(reinterpret_cast<const char*>(bytes), i + 16, size);
      before = NoBlock();
      continue;
    }
    if (!IsZero(Errors(block, before, tables))) break;
    before = block;
    i += 16;
  }
  return BackToLead(bytes, start, i);
}

}  // namespace linkhaul::utf8_blocks

#endif

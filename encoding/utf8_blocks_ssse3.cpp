// Well-formed UTF-8 checked sixteen bytes at a time with SSSE3's byte
// shuffle as a lookup in the tables of utf8_fault_tables.h. Processors
// without SSSE3 take SkipValidBlocks.
#include "encoding/utf8_blocks.h"

#ifdef LH_HAVE_SSE2

#include <cpuid.h>
#include <tmmintrin.h>

#include "encoding/utf8_fault_tables.h"

// The functions that use SSSE3, built for it whatever the rest is built
// for. Those that take or give vectors are always in line: a 32-bit call
// may not pass them as the caller placed them.
#define LH_SSSE3 __attribute__((target("ssse3")))
#define LH_SSSE3_IN_LINE inline __attribute__((target("ssse3"), always_inline))

namespace linkhaul::utf8_blocks {
namespace {

struct Tables {
  __m128i beforeHigh;  // by the high half of the byte before
  __m128i beforeLow;   // by its low half
  __m128i high;        // by the high half of the byte itself
};

LH_SSSE3_IN_LINE __m128i Vector(const FaultTable& table) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data()));
}

LH_SSSE3_IN_LINE Tables MakeTables() {
  return {Vector(kFaultsByHighHalfBefore), Vector(kFaultsByLowHalfBefore), Vector(kFaultsByHighHalf)};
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

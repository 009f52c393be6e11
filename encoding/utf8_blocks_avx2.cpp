// Well-formed UTF-8 checked thirty-two bytes at a time with AVX2: the
// SSSE3 check (utf8_blocks_ssse3.cpp, which explains the tables) over
// twice the width. Processors without AVX2, or systems that do not keep its
// registers, take the SSSE3 check.
#include "encoding/utf8_blocks.h"

#ifdef LH_HAVE_SSE2

#include <cpuid.h>
#include <immintrin.h>

#include "encoding/utf8_fault_tables.h"

// As in the SSSE3 check: built for AVX2 whatever the rest is built for, and
// every function that takes or gives vectors in line.
#define LH_AVX2 __attribute__((target("avx2")))
#define LH_AVX2_IN_LINE inline __attribute__((target("avx2"), always_inline))

namespace linkhaul::utf8_blocks {
namespace {

struct Tables {
  __m256i beforeHigh;
  __m256i beforeLow;
  __m256i high;
};

// The shuffle looks up within each half of the register: both halves hold
// the table.
LH_AVX2_IN_LINE __m256i BothHalves(const FaultTable& table) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data())));
}

LH_AVX2_IN_LINE Tables MakeTables() {
  return {BothHalves(kFaultsByHighHalfBefore), BothHalves(kFaultsByLowHalfBefore), BothHalves(kFaultsByHighHalf)};
}

LH_AVX2_IN_LINE __m256i LoadBytes(const unsigned char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

struct Block {
  __m256i bytes;
  __m256i high;
};

LH_AVX2_IN_LINE Block Load(const unsigned char* at) {
  const __m256i bytes = LoadBytes(at);
  return {bytes, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F))};
}

// The lanes of block moved up by n bytes, the lanes freed taken from the
// top of before. AVX2's byte shift stays within each half, so the half that
// lies before each half is put beside it first.
template <int n>
LH_AVX2_IN_LINE __m256i Behind(__m256i block, __m256i before) {
  return _mm256_alignr_epi8(block, _mm256_permute2x128_si256(before, block, 0x21), 16 - n);
}

LH_AVX2_IN_LINE __m256i Errors(const Block& block, const Block& before, const Tables& tables) {
  const __m256i previous1 = Behind<1>(block.bytes, before.bytes);
  const __m256i faults = _mm256_and_si256(
      _mm256_and_si256(_mm256_shuffle_epi8(tables.beforeHigh, Behind<1>(block.high, before.high)),
                       _mm256_shuffle_epi8(tables.beforeLow, _mm256_and_si256(previous1, _mm256_set1_epi8(0x0F)))),
      _mm256_shuffle_epi8(tables.high, block.high));
  // Lanes two after E0-FF or three after F0-FF must be continuations.
  const __m256i third = _mm256_subs_epu8(Behind<2>(block.bytes, before.bytes), _mm256_set1_epi8(0xE0 - 0x80));
  const __m256i fourth = _mm256_subs_epu8(Behind<3>(block.bytes, before.bytes), _mm256_set1_epi8(0xF0 - 0x80));
  const __m256i mustContinue =
      _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
  return _mm256_xor_si256(faults, mustContinue);
}

// Errors for the block at at, whose three bytes before are part of the
// text checked: those are read again from memory, unaligned, which costs
// fewer steps than moving lanes across the halves of the registers.
LH_AVX2_IN_LINE __m256i ErrorsAt(const unsigned char* at, __m256i bytes, const Tables& tables) {
  const __m256i lowHalves = _mm256_set1_epi8(0x0F);
  const __m256i previous1 = LoadBytes(at - 1);
  const __m256i faults = _mm256_and_si256(
      _mm256_and_si256(
          _mm256_shuffle_epi8(tables.beforeHigh, _mm256_and_si256(_mm256_srli_epi16(previous1, 4), lowHalves)),
          _mm256_shuffle_epi8(tables.beforeLow, _mm256_and_si256(previous1, lowHalves))),
      _mm256_shuffle_epi8(tables.high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), lowHalves)));
  const __m256i third = _mm256_subs_epu8(LoadBytes(at - 2), _mm256_set1_epi8(0xE0 - 0x80));
  const __m256i fourth = _mm256_subs_epu8(LoadBytes(at - 3), _mm256_set1_epi8(0xF0 - 0x80));
  const __m256i mustContinue =
      _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
  return _mm256_xor_si256(faults, mustContinue);
}

LH_AVX2_IN_LINE Block NoBlock() {
  return {_mm256_setzero_si256(), _mm256_setzero_si256()};
}

// AsciiRunEnd at twice the width: pages are mostly long runs of ASCII.
LH_AVX2_IN_LINE std::size_t AsciiRunEndAvx2(const unsigned char* bytes, std::size_t i, std::size_t size) {
  for (; i + 64 <= size; i += 64) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 32));
    if (_mm256_movemask_epi8(_mm256_or_si256(first, second)) != 0) break;
  }
  return AsciiRunEnd(reinterpret_cast<const char*>(bytes), i, size);
}

// The extended state the system saves on a switch: AVX2 is no use unless
// it keeps the upper halves of the registers too.
bool SystemKeepsYmmRegisters() {
  unsigned low = 0;
  unsigned high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  constexpr unsigned kSseAndAvxState = 0x6;
  return (low & kSseAndAvxState) == kSseAndAvxState;
}

}  // namespace

bool ProcessorHasAvx2() {
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return false;
  if (!SystemKeepsYmmRegisters()) return false;
  return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 && (ebx & bit_AVX2) != 0;
}

LH_AVX2 std::size_t SkipValidBlocksAvx2(const unsigned char* bytes, std::size_t i, std::size_t size) {
  const std::size_t start = i;
  const Tables tables = MakeTables();
  // The first block has no bytes before it to read: it is checked as if
  // ASCII were there. Every other block beyond ASCII has its three bytes
  // before it in the text (a block or an ASCII run lies before it).
  if (i + 32 <= size) {
    const Block first = Load(bytes + i);
    if (_mm256_movemask_epi8(first.bytes) != 0) {
      const __m256i errors = Errors(first, NoBlock(), tables);
      if (!_mm256_testz_si256(errors, errors)) return i;
      i += 32;
    }
  }
  // Text beyond ASCII two blocks a step, their faults tested together; a
  // lone such block among ASCII alone. The rest one block at a time.
  while (i + 64 <= size) {
    const __m256i b0 = LoadBytes(bytes + i);
    if (_mm256_movemask_epi8(b0) == 0 && !EndsInside(bytes, start, i)) {
      i = AsciiRunEndAvx2(bytes, i + 32, size);
      continue;
    }
    const __m256i errors =
        _mm256_or_si256(ErrorsAt(bytes + i, b0, tables), ErrorsAt(bytes + i + 32, LoadBytes(bytes + i + 32), tables));
    if (!_mm256_testz_si256(errors, errors)) break;
    i += 64;
  }
  while (i + 32 <= size) {
    const __m256i block = LoadBytes(bytes + i);
    if (_mm256_movemask_epi8(block) == 0 && !EndsInside(bytes, start, i)) {
      i = AsciiRunEndAvx2(bytes, i + 32, size);
      continue;
    }
    const __m256i errors = ErrorsAt(bytes + i, block, tables);
    if (!_mm256_testz_si256(errors, errors)) break;
    i += 32;
  }
  return BackToLead(bytes, start, i);
}

}  // namespace linkhaul::utf8_blocks

#endif

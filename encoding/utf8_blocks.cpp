/*
 * Checks one sixteen-byte block of UTF-8, together with what the block before it left open, by
 * gathering the wrong lanes of every rule into one mask that is tested once.
 */
#include "encoding/utf8_blocks.h"

#ifdef LH_HAVE_SSE2

namespace linkhaul::utf8_blocks {

bool BlockIsValid(const unsigned char* bytes, const Carry& carry) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  // A lead of F0 or more also counts as from E0 and from C2, so one in lane 4 asks for
  // continuations in lanes 5, 6 and 7.
  const __m128i asked =
      _mm_or_si128(_mm_or_si128(Behind<1>(From(block, 0xC2), carry.fromC2), Behind<2>(From(block, 0xE0), carry.fromE0)),
                   Behind<3>(From(block, 0xF0), carry.fromF0));
  const __m128i never = _mm_or_si128(Is(_mm_and_si128(block, _mm_set1_epi8(static_cast<char>(0xFE))), 0xC0),
                                     From(block, 0xF5));
  // The byte after E0 is A0-BF, after ED 80-9F, after F0 90-BF, after F4
  // 80-8F. Those that are no continuation bytes fail above.
  const __m128i lead = Behind<1>(block, carry.block);
  const __m128i below90 = _mm_cmplt_epi8(block, _mm_set1_epi8(static_cast<char>(0x90)));
  const __m128i belowA0 = _mm_cmplt_epi8(block, _mm_set1_epi8(static_cast<char>(0xA0)));
  const __m128i outOfRange =
      _mm_or_si128(_mm_or_si128(_mm_and_si128(Is(lead, 0xE0), belowA0), _mm_andnot_si128(belowA0, Is(lead, 0xED))),
                   _mm_or_si128(_mm_and_si128(Is(lead, 0xF0), below90), _mm_andnot_si128(below90, Is(lead, 0xF4))));
  // The XOR marks a continuation byte that no lead asked for as well as one that is missing.
  const __m128i wrong = _mm_or_si128(_mm_xor_si128(asked, Continuations(block)), _mm_or_si128(never, outOfRange));
  return _mm_movemask_epi8(wrong) == 0;
}

}  // namespace linkhaul::utf8_blocks

#endif

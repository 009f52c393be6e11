#pragma once
// Passing over the characters that no part of an address encodes and no
// reading of one stops at: letters, digits, "-", ".", "_" and "~". Most of
// every path and fragment is such, and is passed over sixteen bytes at a
// time where the processor has SSE2 (text of eight bytes or more); the other
// bytes are looked up one by one.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "base/ascii.h"
#include "base/byte_scan.h"  // LH_HAVE_SSE2

namespace linkhaul::url_internal {

constexpr bool IsPlainAddressChar(char c) {
  return IsAsciiAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

constexpr std::array<bool, 256> MakePlainAddressChars() {
  std::array<bool, 256> plain{};
  for (int c = 0; c < 256; ++c) plain[static_cast<std::size_t>(c)] = IsPlainAddressChar(static_cast<char>(c));
  return plain;
}

// Looked up for the bytes of short text, too short for a block.
inline constexpr std::array<bool, 256> kPlainAddressChars = MakePlainAddressChars();

#ifdef LH_HAVE_SSE2
// A bit for each byte of block that is not plain.
inline unsigned OtherBits(__m128i block) {
  // A range of n bytes from low is one signed compare once the bytes are
  // moved by 0x80 - low: the range then lies at -128 to -128 + n - 1, and
  // every other byte above it. A letter in either case is folded to lower
  // case first: bytes outside "A"-"Z" and "a"-"z" fold outside "a"-"z".
  const auto inRange = [](__m128i bytes, char low, int n) {
    const __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - low)));
    return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + n)));
  };
  const __m128i letter = inRange(_mm_or_si128(block, _mm_set1_epi8(0x20)), 'a', 26);
  const __m128i digit = inRange(block, '0', 10);
  // "-" and "." are neighbours, taken as one range.
  const __m128i mark = _mm_or_si128(inRange(block, '-', 2), _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('_')),
                                                                         _mm_cmpeq_epi8(block, _mm_set1_epi8('~'))));
  const __m128i plain = _mm_or_si128(_mm_or_si128(letter, digit), mark);
  return ~static_cast<unsigned>(_mm_movemask_epi8(plain)) & 0xFFFFu;
}
#endif

// What a scan passes over without asking: plain characters.
struct PlainBytes {
  static bool Passes(char c) { return kPlainAddressChars[static_cast<unsigned char>(c)]; }
#ifdef LH_HAVE_SSE2
  static unsigned Others(__m128i block) { return OtherBits(block); }
#endif
};

// A query encodes, or ends at, far fewer bytes than a path: controls,
// space, """, "#", "'", "<", ">" and bytes beyond ASCII ("`" too, which a
// fragment after it encodes). A scan of one passes over every other byte
// ("=", "&", "%", "/", ...), which a long query holds many of.
constexpr bool IsPlainInQuery(int c) {
  return c > 0x20 && c < 0x7F && c != '"' && c != '#' && c != '\'' && c != '<' && c != '>' && c != '`';
}

constexpr std::array<bool, 256> MakePlainInQuery() {
  std::array<bool, 256> plain{};
  for (int c = 0; c < 256; ++c) plain[static_cast<std::size_t>(c)] = IsPlainInQuery(c);
  return plain;
}

inline constexpr std::array<bool, 256> kPlainInQuery = MakePlainInQuery();

struct QueryBytes {
  static bool Passes(char c) { return kPlainInQuery[static_cast<unsigned char>(c)]; }
#ifdef LH_HAVE_SSE2
  static unsigned Others(__m128i block) {
    // Signed, bytes beyond ASCII lie below 0x21 with the controls and space.
    const auto is = [block](char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); };
    const __m128i low = _mm_or_si128(_mm_cmplt_epi8(block, _mm_set1_epi8(0x21)), is(0x7F));
    const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_or_si128(is('"'), is('#')), _mm_or_si128(is('\''), is('`'))),
                                       _mm_or_si128(is('<'), is('>')));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, marks)));
  }
#endif
};

// The first position of text from i on that stopsAt (given the position)
// says to stop at, or text.size(). stopsAt must pass every byte that Bytes
// passes (by default every plain character, IsPlainAddressChar); it is asked
// about the others in order, so it may keep track of what it has met.
// Always in line: each caller's stopsAt is its own, and most texts are
// scanned in fewer instructions than a call with its lambda's state takes.
template <class Bytes = PlainBytes, class StopsAt>
[[gnu::always_inline]] inline std::size_t FindStopAt(std::string_view text, std::size_t i, StopsAt stopsAt) {
  const char* const data = text.data();
  const std::size_t size = text.size();
#ifdef LH_HAVE_SSE2
  if (size >= 16) {
    if (i >= size) return i;
    // Whole blocks from i on while more than sixteen bytes are left, none
    // of their bytes looked at before.
    for (; size - i > 16; i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      for (unsigned others = Bytes::Others(block); others != 0; others &= others - 1) {
        const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(others));
        if (stopsAt(at)) return at;
      }
    }
    // The last bytes go as the block that ends with them: those before i
    // were looked at already.
    const std::size_t start = size - 16;
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start));
    for (unsigned others = Bytes::Others(block) & (0xFFFFu << (i - start)); others != 0; others &= others - 1) {
      const std::size_t at = start + static_cast<std::size_t>(__builtin_ctz(others));
      if (stopsAt(at)) return at;
    }
    return size;
  }
  if (size >= 8 && i < size) {
    // Eight to fifteen bytes as one block: the first eight, then the last
    // eight, less those the first eight hold (and those before i).
    const __m128i block = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(data)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(data + size - 8)));
    const unsigned wanted = ((0xFFu << i) & 0xFFu) | ((0xFFFFu << std::max(24 - size, i + 16 - size)) & 0xFF00u);
    for (unsigned others = Bytes::Others(block) & wanted; others != 0; others &= others - 1) {
      const auto bit = static_cast<std::size_t>(__builtin_ctz(others));
      const std::size_t at = bit < 8 ? bit : size - 16 + bit;
      if (stopsAt(at)) return at;
    }
    return size;
  }
#endif
  while (i < size && (Bytes::Passes(data[i]) || !stopsAt(i))) ++i;
  return i;
}

// The first byte of text from i on that stops says to stop at, or
// text.size(). stops must pass every plain character.
template <class Stops>
std::size_t FindStop(std::string_view text, std::size_t i, Stops stops) {
  return FindStopAt(text, i, [&](std::size_t at) { return stops(text[at]); });
}

}  // namespace linkhaul::url_internal

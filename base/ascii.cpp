#include "base/ascii.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace linkhaul {

std::string AsciiLowerCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

std::string AsciiUpperCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the word search reads bytes in little-endian order");

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;


std::uint64_t Load(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// 0x80 in each byte of v that is zero, 0 in every other byte.
constexpr std::uint64_t ZeroBytes(std::uint64_t v) { return ~(((v & kLow7) + kLow7) | v | kLow7); }

// Compares 8 text bytes at once with one needle byte, ignoring case:
// setting bit 5 turns an ASCII capital into its small letter, and only
// those two bytes end up equal to a small letter.
struct ByteMatcher {
  explicit ByteMatcher(char c)
      : fold(IsAsciiLetter(c) ? 0x20 * kEachByte : 0),
        want(static_cast<unsigned char>(AsciiLower(c)) * kEachByte) {}
  std::uint64_t Matches(std::uint64_t word) const { return ZeroBytes((word | fold) ^ want); }
  std::uint64_t fold;
  std::uint64_t want;
};

bool MatchesAt(std::string_view text, std::size_t at, std::string_view needle) {
  return EqualsNoCase(text.substr(at, needle.size()), needle);
}

// The first match of needle (2 bytes or more) whose candidate position lies
// in [i, last - 8), eight positions at a time; i is left where the search
// stopped.
std::size_t FindByWords(std::string_view text, std::string_view needle, std::size_t& i, std::size_t last) {
  const ByteMatcher first(needle[0]);
  const ByteMatcher second(needle[1]);
  for (; i + 8 <= last; i += 8) {
    std::uint64_t candidates = first.Matches(Load(text.data() + i)) & second.Matches(Load(text.data() + i + 1));
    for (; candidates != 0; candidates &= candidates - 1) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(candidates)) / 8;
      if (MatchesAt(text, at, needle)) return at;
    }
  }
  return std::string_view::npos;
}

#ifdef __SSE2__
// The same sixteen positions at a time, where the processor has the vector
// instructions for it (the 32-bit build may not: it keeps the word search).
struct VectorMatcher {
  explicit VectorMatcher(char c)
      : fold(_mm_set1_epi8(IsAsciiLetter(c) ? 0x20 : 0)), want(_mm_set1_epi8(AsciiLower(c))) {}
  __m128i Matches(const char* p) const {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_cmpeq_epi8(_mm_or_si128(bytes, fold), want);
  }
  __m128i fold;
  __m128i want;
};

std::size_t FindByVectors(std::string_view text, std::string_view needle, std::size_t& i, std::size_t last) {
  const VectorMatcher first(needle[0]);
  const VectorMatcher second(needle[1]);
  for (; i + 16 <= last; i += 16) {
    const __m128i both = _mm_and_si128(first.Matches(text.data() + i), second.Matches(text.data() + i + 1));
    for (unsigned candidates = static_cast<unsigned>(_mm_movemask_epi8(both)); candidates != 0;
         candidates &= candidates - 1) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(candidates));
      if (MatchesAt(text, at, needle)) return at;
    }
  }
  return FindByWords(text, needle, i, last);
}
#endif

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (from > text.size() || needle.size() > text.size() - from) return std::string_view::npos;
  if (needle.empty()) return from;
  const std::size_t last = text.size() - needle.size();
  std::size_t i = from;
  if (needle.size() >= 2) {
    // Pages are full of tags, so the candidates for the first two needle
    // bytes are found many positions at a time rather than one call each.
#ifdef __SSE2__
    const std::size_t found = FindByVectors(text, needle, i, last);
#else
    const std::size_t found = FindByWords(text, needle, i, last);
#endif
    if (found != std::string_view::npos) return found;
  }
  for (; i <= last; ++i) {
    if (MatchesAt(text, i, needle)) return i;
  }
  return std::string_view::npos;
}

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace linkhaul

#include "url/url_input.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "base/byte_scan.h"

namespace linkhaul::url_internal {
namespace {

constexpr ByteSet kTabOrNewline{"\t\n\r"};

// Whether any of the eight bytes at p is below limit (at most 0x80).
bool HasByteBelow(const char* p, unsigned limit) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  return ((word - limit * kOnes) & ~word & 0x80 * kOnes) != 0;
}

// Whether any byte of text is below limit (at most 0x80). Addresses are
// short and nearly none holds such a byte: all of text is tested sixteen
// bytes (or eight) at a time, the last block overlapping the one before
// rather than leaving a tail.
bool HasByteBelow(std::string_view text, unsigned limit) {
  const char* const data = text.data();
  const std::size_t size = text.size();
#ifdef LH_HAVE_SSE2
  if (size >= 16) {
    // Unsigned byte < limit: the minimum of it and limit - 1 is the byte itself.
    const __m128i most = _mm_set1_epi8(static_cast<char>(limit - 1));
    const auto any = [data, most](std::size_t at) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(block, most), block)) != 0;
    };
    for (std::size_t at = 0; at + 16 < size; at += 16) {
      if (any(at)) return true;
    }
    return any(size - 16);
  }
#endif
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      if (HasByteBelow(data + at, limit)) return true;
    }
    return HasByteBelow(data + size - 8, limit);
  }
  for (std::size_t at = 0; at < size; ++at) {
    if (static_cast<unsigned char>(data[at]) < limit) return true;
  }
  return false;
}

}  // namespace

// Tabs and line breaks lie below 0x0E, as nearly no other byte of an
// address does: the few addresses with such bytes are looked at byte by byte.
bool HasTabOrNewline(std::string_view text) {
  if (!HasByteBelow(text, 0x0E)) return false;
  const char* const end = text.data() + text.size();
  return kTabOrNewline.Find(text.data(), end) != end;
}

bool HasControlOrSpace(std::string_view text) { return HasByteBelow(text, 0x21); }

void CleanInput::Clean(std::string_view input) {
  while (!input.empty() && IsC0ControlOrSpace(input.front())) input.remove_prefix(1);
  while (!input.empty() && IsC0ControlOrSpace(input.back())) input.remove_suffix(1);
  if (!HasTabOrNewline(input)) {
    text_ = input;
    return;
  }
  storage_.reserve(input.size());
  std::remove_copy_if(input.begin(), input.end(), std::back_inserter(storage_), IsTabOrNewline);
  text_ = storage_;
}

}  // namespace linkhaul::url_internal

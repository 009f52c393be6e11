#include "url/url_input.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "base/byte_scan.h"

namespace linkhaul::url_internal {
namespace {

constexpr ByteSet kTabOrNewline{"\t\n\r"};

// Whether any of the eight bytes at p is below 0x0E, as tabs and line
// breaks are and nearly no other byte of an address: one test for a short
// address rather than one a byte.
bool HasLowByte(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  return ((word - 0x0E * kOnes) & ~word & 0x80 * kOnes) != 0;
}

}  // namespace

bool HasTabOrNewline(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  if (text.size() >= 8 && text.size() < 16 && !HasLowByte(begin) && !HasLowByte(end - 8)) return false;
  if (text.size() < 16) return kTabOrNewline.Find(begin, end) != end;
  // Whole blocks only: the last one overlaps those before rather than
  // leaving a tail to look at byte by byte.
  const char* const blocksEnd = begin + text.size() / 16 * 16;
  return kTabOrNewline.Find(begin, blocksEnd) != blocksEnd || kTabOrNewline.Find(end - 16, end) != end;
}

CleanInput::CleanInput(std::string_view input) {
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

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
// breaks are and nearly no other byte of an address.
bool HasLowByte(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  return ((word - 0x0E * kOnes) & ~word & 0x80 * kOnes) != 0;
}

// Whether any byte of text (eight bytes or more) is below 0x0E: a word at a
// time, the last word overlapping the one before rather than leaving a tail.
bool HasLowByteInWords(std::string_view text) {
  const char* const end = text.data() + text.size();
  for (const char* p = text.data(); p + 8 < end; p += 8) {
    if (HasLowByte(p)) return true;
  }
  return HasLowByte(end - 8);
}

}  // namespace

// Addresses are short: a word test passes nearly all, and the few it
// does not are looked at byte by byte.
bool HasTabOrNewline(std::string_view text) {
  if (text.size() >= 8 && !HasLowByteInWords(text)) return false;
  const char* const end = text.data() + text.size();
  return kTabOrNewline.Find(text.data(), end) != end;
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

#pragma once
// What a byte sequence beginning with a non-ASCII byte is in UTF-8, by the
// browsers' reading: a character, an error covering its longest valid start
// (the "maximal subpart"), or the start of a character cut off by the end
// of the bytes at hand.
#include <cstddef>

namespace linkhaul {

struct Utf8Sequence {
  enum Kind { kValid, kInvalid, kIncomplete } kind;
  std::size_t length;  // bytes the character, or the error, takes
};

// bytes[0] is 0x80 or above; available >= 1.
inline Utf8Sequence InspectUtf8(const unsigned char* bytes, std::size_t available) {
  const unsigned char lead = bytes[0];
  std::size_t needed;
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    if (lead == 0xE0) lower = 0xA0;  // no overlong forms
    if (lead == 0xED) upper = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    if (lead == 0xF0) lower = 0x90;
    if (lead == 0xF4) upper = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return {Utf8Sequence::kInvalid, 1};
  }
  for (std::size_t k = 1; k <= needed; ++k) {
    if (k >= available) return {Utf8Sequence::kIncomplete, available};
    if (bytes[k] < lower || bytes[k] > upper) return {Utf8Sequence::kInvalid, k};
    lower = 0x80;
    upper = 0xBF;
  }
  return {Utf8Sequence::kValid, needed + 1};
}

}  // namespace linkhaul

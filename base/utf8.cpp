/*
 * Malformed input in either direction becomes U+FFFD and the conversion carries on with what
 * follows, rather than failing.
 */
#include "base/utf8.h"

#include "base/utf8_sequence.h"

namespace linkhaul {

// at must be below text.size(), as the first byte is read unchecked.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data()) + at;
  if (bytes[0] < 0x80) {
    ++at;
    return bytes[0];
  }
  const Utf8Sequence sequence = InspectUtf8(bytes, text.size() - at);
  at += sequence.length;
  if (sequence.kind != Utf8Sequence::kValid) return kReplacementCharacter;
  // For E2 82 AC the lead gives 2, the next byte makes it 0x82 and the last 0x20AC.
  char32_t codePoint = bytes[0] & (sequence.length == 2 ? 0x1F : sequence.length == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < sequence.length; ++k) codePoint = (codePoint << 6) | (bytes[k] & 0x3F);
  return codePoint;
}

void AppendUtf16AsUtf8(const char16_t* units, std::size_t count, std::string& out) {
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00));
      // The low half is already used; without this step it would be written again as U+FFFD.
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      out += kReplacementUtf8;
    } else {
      AppendUtf8(out, unit);
    }
  }
}

}  // namespace linkhaul

#pragma once
// Writing and reading code points in UTF-8, the text form used inside.
#include <cstddef>
#include <string>
#include <string_view>

namespace linkhaul {

// U+FFFD REPLACEMENT CHARACTER: what a byte sequence that is no character becomes.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends codePoint (a Unicode scalar value) to out.
inline void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    const char bytes[] = {static_cast<char>(0xC0 | (codePoint >> 6)), static_cast<char>(0x80 | (codePoint & 0x3F))};
    out.append(bytes, 2);
  } else if (codePoint < 0x10000) {
    const char bytes[] = {static_cast<char>(0xE0 | (codePoint >> 12)),
                          static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (codePoint & 0x3F))};
    out.append(bytes, 3);
  } else {
    const char bytes[] = {
        static_cast<char>(0xF0 | (codePoint >> 18)), static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)),
        static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)), static_cast<char>(0x80 | (codePoint & 0x3F))};
    out.append(bytes, 4);
  }
}

// The code point that starts at text[at] and moves at past it; a byte
// sequence that is not well-formed UTF-8 reads as U+FFFD, one per maximal
// part of a sequence, as the decoder reads it.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

// Appends UTF-16 code units as UTF-8; an unpaired surrogate becomes U+FFFD.
void AppendUtf16AsUtf8(const char16_t* units, std::size_t count, std::string& out);

}  // namespace linkhaul

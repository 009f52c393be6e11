#pragma once
// Writing and reading code points in UTF-8, the text form used inside.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace linkhaul {

// U+FFFD REPLACEMENT CHARACTER: what a byte sequence that is no character becomes.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr char32_t kReplacementCharacter = 0xFFFD;

// A byte that continues a character rather than begins one.
constexpr bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Writes codePoint (a Unicode scalar value) as UTF-8 to out, which has room
// for 4 bytes; gives the number of bytes written.
constexpr std::size_t EncodeUtf8(char32_t codePoint, char* out) {
  const auto byte = [](char32_t bits) { return static_cast<char>(static_cast<unsigned char>(bits)); };
  if (codePoint < 0x80) {
    out[0] = byte(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    out[0] = byte(0xC0 | (codePoint >> 6));
    out[1] = byte(0x80 | (codePoint & 0x3F));
    return 2;
  }
  if (codePoint < 0x10000) {
    out[0] = byte(0xE0 | (codePoint >> 12));
    out[1] = byte(0x80 | ((codePoint >> 6) & 0x3F));
    out[2] = byte(0x80 | (codePoint & 0x3F));
    return 3;
  }
  out[0] = byte(0xF0 | (codePoint >> 18));
  out[1] = byte(0x80 | ((codePoint >> 12) & 0x3F));
  out[2] = byte(0x80 | ((codePoint >> 6) & 0x3F));
  out[3] = byte(0x80 | (codePoint & 0x3F));
  return 4;
}

// Appends codePoint (a Unicode scalar value) to out.
inline void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
    return;
  }
  char bytes[4];
  out.append(bytes, EncodeUtf8(codePoint, bytes));
}

// The code point that starts at text[at] and moves at past it; a byte
// sequence that is not well-formed UTF-8 reads as U+FFFD, one per maximal
// part of a sequence, as the decoder reads it.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

// Appends UTF-16 code units as UTF-8; an unpaired surrogate becomes U+FFFD.
void AppendUtf16AsUtf8(const char16_t* units, std::size_t count, std::string& out);

}  // namespace linkhaul

#pragma once
// What gb18030 takes from our own tables rather than the system's: the
// four-byte characters, which follow Unicode's order in runs and so are
// computed, and the two-byte characters the systems read otherwise than
// browsers do.
#include <cstdint>
#include <optional>

namespace linkhaul {

// The character of a four-byte sequence b1 b2 b3 b4, whose pointer is
// (b1 - 0x81) * 12600 + (b2 - 0x30) * 1260 + (b3 - 0x81) * 10 + (b4 - 0x30);
// none for a pointer no character has.
std::optional<char32_t> Gb18030RangesCodePoint(std::uint32_t pointer);

// The pointer of a code point at or above U+0080 that the two-byte table lacks.
std::uint32_t Gb18030RangesPointer(char32_t codePoint);

// The browsers' reading of a two-byte character where the system's differs.
std::optional<char32_t> Gb18030PairCorrection(unsigned char lead, unsigned char trail);

// The two bytes of codePoint where the system's table lacks it or has others.
bool Gb18030CorrectedBytes(char32_t codePoint, unsigned char& lead, unsigned char& trail);

}  // namespace linkhaul

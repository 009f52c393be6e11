#pragma once
// gb18030's four-byte characters, which follow Unicode's order in runs and
// so are computed rather than looked up in the system's table.
#include <cstdint>
#include <optional>

namespace linkhaul {

// The character of a four-byte sequence b1 b2 b3 b4, whose pointer is
// (b1 - 0x81) * 12600 + (b2 - 0x30) * 1260 + (b3 - 0x81) * 10 + (b4 - 0x30);
// none for a pointer no character has.
std::optional<char32_t> Gb18030RangesCodePoint(std::uint32_t pointer);

// The pointer of a code point at or above U+0080 that the two-byte table lacks.
std::uint32_t Gb18030RangesPointer(char32_t codePoint);

}  // namespace linkhaul

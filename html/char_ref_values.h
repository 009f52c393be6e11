#pragma once
// What a numeric character reference ("&#233;", "&#x80;") stands for.
#include <cstdint>

namespace linkhaul {

// value * base + digit, held just above U+10FFFF once it gets there, so
// that any number of digits reads without overflow.
std::uint32_t AccumulateDigit(std::uint32_t value, std::uint32_t base, std::uint32_t digit);

// The character a reference's number stands for: U+FFFD for 0, surrogates
// and numbers beyond U+10FFFF, and for 0x80 to 0x9F the windows-1252
// character that pages mean by it.
char32_t NumericRefCodePoint(std::uint32_t value);

}  // namespace linkhaul

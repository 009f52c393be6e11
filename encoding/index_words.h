#pragma once
// The indexes' characters as UTF-8, one word for each pointer: the bytes
// from the low end, and how many they are in the top byte, so that a
// decoder writes a character with one store and one add. 0 where the index
// has no character, and for characters of four bytes, which the decoders
// write themselves.
#include <cstdint>

namespace linkhaul {

// U+FFFD (EF BF BD) as such a word.
constexpr std::uint32_t kReplacementWord = 0xEFu | 0xBFu << 8 | 0xBDu << 16 | 3u << 24;

const std::uint32_t* Jis0208Words();
const std::uint32_t* Gb18030Words();
const std::uint32_t* Big5Words();
const std::uint32_t* EucKrWords();

}  // namespace linkhaul

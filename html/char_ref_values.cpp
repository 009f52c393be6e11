/*
 * Gathers a reference's number digit by digit, then turns the finished number into a code point.
 */
#include "html/char_ref_values.h"

#include "base/utf8.h"

namespace linkhaul {
namespace {

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

// 0x80 to 0x9F; 0 where the number stays what it is.
constexpr char16_t kC1Replacements[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

std::uint32_t AccumulateDigit(std::uint32_t value, std::uint32_t base, std::uint32_t digit) {
  // Testing before multiplying bounds the result: in base 16 the largest is 0x10FFFF * 16 + 15 =
  // 0x10FFFFF, well within 32 bits.
  if (value > kLastCodePoint) return value;
  return value * base + digit;
}

char32_t NumericRefCodePoint(std::uint32_t value) {
  if (value == 0 || value > kLastCodePoint || (value >= 0xD800 && value <= 0xDFFF)) return kReplacementCharacter;
  // 0x80 takes entry 0 and gives U+20AC; 0x81 finds 0 and stays U+0081.
  if (value >= 0x80 && value <= 0x9F && kC1Replacements[value - 0x80] != 0) return kC1Replacements[value - 0x80];
  return static_cast<char32_t>(value);
}

}  // namespace linkhaul

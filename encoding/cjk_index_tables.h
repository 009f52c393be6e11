#pragma once
// The Encoding Standard's indexes for the East Asian multi-byte encodings,
// by pointer, generated from its index files (tools/gen_cjk_indexes.py).
// Each runs over every pointer its decoder can form; 0 stands for a pointer
// without a code point.
#include <cstddef>
#include <cstdint>

namespace linkhaul {

// jis0208: Shift_JIS, EUC-JP and ISO-2022-JP (row * 94 + cell for the last two).
constexpr std::size_t kJis0208IndexSize = 11280;
extern const char16_t kJis0208Index[kJis0208IndexSize];

// jis0212: EUC-JP's three-byte characters.
constexpr std::size_t kJis0212IndexSize = 94 * 94;
extern const char16_t kJis0212Index[kJis0212IndexSize];

// gb18030: the two-byte characters of GBK and gb18030; every pointer has one.
constexpr std::size_t kGb18030IndexSize = 23940;
extern const char16_t kGb18030Index[kGb18030IndexSize];

// big5: the low 16 bits of each code point; the pointers whose code point
// lies in plane 2 (U+2xxxx) have their bit set in kBig5Plane2.
constexpr std::size_t kBig5IndexSize = 19782;
extern const char16_t kBig5Index[kBig5IndexSize];
constexpr std::size_t kBig5Plane2Words = (kBig5IndexSize + 31) / 32;
extern const std::uint32_t kBig5Plane2[kBig5Plane2Words];

inline char32_t Big5CodePoint(std::size_t pointer) {
  const char32_t low = kBig5Index[pointer];
  // Plane 2 lies outside the rows 0xA1 to 0xF9 but for three
  // pointers in 0xC8's: most characters need not look at the bits.
  if (pointer >= 5024 && pointer < 18997 && (pointer < 11205 || pointer > 11213)) return low;
  return (kBig5Plane2[pointer / 32] >> (pointer % 32) & 1) != 0 ? 0x20000 + low : low;
}

// euc-kr.
constexpr std::size_t kEucKrIndexSize = 23940;
extern const char16_t kEucKrIndex[kEucKrIndexSize];

}  // namespace linkhaul

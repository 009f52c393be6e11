#pragma once
// Big5 characters the system's table reads otherwise than browsers do:
// code page 950 lacks the control pictures and the ETEN additions (kana,
// Cyrillic, radicals) that Big5 pages use, and iconv's Hong Kong table
// differs in a few symbols. Only the rows from 0xA1 to 0xF9 are covered.
#include <optional>

namespace linkhaul {

struct Big5Correction {
  bool found;          // the pointer is one of ours
  char32_t codePoint;  // its character; 0 when it has none
};

// pointer: (lead - 0x81) * 157 + (trail - (trail < 0x7F ? 0x40 : 0x62)).
Big5Correction Big5PointerCorrection(unsigned pointer);

// The first pointer among ours that has codePoint.
std::optional<unsigned> Big5CorrectedPointer(char32_t codePoint);

}  // namespace linkhaul

#pragma once
// The characters of the bytes 0x80-0xFF in a one-byte encoding, as browsers
// read them: the system's table, corrected where it differs.
#include <array>

#include "encoding/encoding.h"

namespace linkhaul {

// Entry i is the character of byte 0x80 + i; U+FFFD where the byte is none.
using HighHalf = std::array<char32_t, 128>;

// For IsSingleByte encodings and x-user-defined. Throws Error when the
// system has no table for the encoding.
HighHalf SingleByteHighHalf(Encoding encoding);

}  // namespace linkhaul

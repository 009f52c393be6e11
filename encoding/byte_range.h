#pragma once

namespace linkhaul {

// Whether a byte lies in [low, high]: the decoders and encoders of the
// multi-byte encodings are written as such ranges.
constexpr bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

}  // namespace linkhaul

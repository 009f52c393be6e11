#pragma once
// UTF-8 read a byte at a time, as the Encoding Standard's decoder steps do:
// each maximal bad part one U+FFFD. The reference the decoder's faster
// paths are checked against, in the tests and in the fuzz target.
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "base/utf8_sequence.h"

namespace linkhaul::test {

inline std::string ReadUtf8ByteByByte(std::string_view bytes) {
  std::string text;
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < bytes.size();) {
    if (data[i] < 0x80) {
      text += bytes[i++];
      continue;
    }
    const Utf8Sequence sequence = InspectUtf8(data + i, bytes.size() - i);
    text += sequence.kind == Utf8Sequence::kValid ? bytes.substr(i, sequence.length) : kReplacementUtf8;
    i += sequence.length;
  }
  return text;
}

}  // namespace linkhaul::test

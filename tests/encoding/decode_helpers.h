#pragma once
// Decoding a byte string whole and in pieces, for the decoder tests.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "encoding/text_decoder.h"

namespace linkhaul::test {

inline std::string DecodeWhole(Encoding encoding, std::string_view bytes) {
  return TextDecoder(encoding).Decode(bytes, true);
}

// Success when bytes give text read whole, cut into two chunks at every
// position, and fed a byte at a time.
inline ::testing::AssertionResult DecodesTo(Encoding encoding, std::string_view bytes, std::string_view text) {
  const std::string whole = DecodeWhole(encoding, bytes);
  if (whole != text) return ::testing::AssertionFailure() << "read whole: \"" << whole << "\"";
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    TextDecoder decoder(encoding);
    std::string cutText = decoder.Decode(bytes.substr(0, cut), false);
    decoder.Decode(bytes.substr(cut), true, cutText);
    if (cutText != text) return ::testing::AssertionFailure() << "cut at " << cut << ": \"" << cutText << "\"";
  }
  TextDecoder decoder(encoding);
  std::string bytewise;
  for (const char byte : bytes) decoder.Decode(std::string_view(&byte, 1), false, bytewise);
  decoder.Decode({}, true, bytewise);
  if (bytewise != text) return ::testing::AssertionFailure() << "a byte at a time: \"" << bytewise << "\"";
  return ::testing::AssertionSuccess();
}

}  // namespace linkhaul::test

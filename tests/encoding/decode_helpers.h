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

// Decodes like TextDecoder::Decode, through DecodeInPlace.
inline void DecodeInPlaceTo(TextDecoder& decoder, std::string_view bytes, bool last, std::string& out) {
  std::string scratch = "left from before";
  const TextDecoder::Pieces pieces = decoder.DecodeInPlace(bytes, last, scratch);
  out.append(pieces.first);
  out.append(pieces.second);
}

// Success when bytes give text read whole, cut into two chunks at every
// position, and fed a byte at a time, by Decode and by DecodeInPlace alike.
inline ::testing::AssertionResult DecodesTo(Encoding encoding, std::string_view bytes, std::string_view text) {
  const std::string whole = DecodeWhole(encoding, bytes);
  if (whole != text) return ::testing::AssertionFailure() << "read whole: \"" << whole << "\"";
  for (const bool inPlace : {false, true}) {
    const auto decode = [inPlace](TextDecoder& decoder, std::string_view part, bool last, std::string& out) {
      if (inPlace) {
        DecodeInPlaceTo(decoder, part, last, out);
      } else {
        decoder.Decode(part, last, out);
      }
    };
    const char* const how = inPlace ? " in place" : "";
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
      TextDecoder decoder(encoding);
      std::string cutText;
      decode(decoder, bytes.substr(0, cut), false, cutText);
      decode(decoder, bytes.substr(cut), true, cutText);
      if (cutText != text) {
        return ::testing::AssertionFailure() << "cut at " << cut << how << ": \"" << cutText << "\"";
      }
    }
    TextDecoder decoder(encoding);
    std::string bytewise;
    for (const char byte : bytes) decode(decoder, std::string_view(&byte, 1), false, bytewise);
    decode(decoder, {}, true, bytewise);
    if (bytewise != text) {
      return ::testing::AssertionFailure() << "a byte at a time" << how << ": \"" << bytewise << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace linkhaul::test

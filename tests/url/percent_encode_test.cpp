#include "url/percent_encode.h"

#include <gtest/gtest.h>

#include <string>

namespace linkhaul::url_internal {
namespace {

std::string EncodedOneByOne(std::string_view text, EncodeSet set) {
  std::string out;
  for (const char c : text) {
    if (InEncodeSet(static_cast<unsigned char>(c), set)) {
      AppendPercentEncodedBytes(out, std::string_view(&c, 1));
    } else {
      out += c;
    }
  }
  return out;
}

// Long parts are passed over many bytes at a time: every byte is still
// found wherever it stands, also among plain characters and other bytes
// that stay.
TEST(PercentEncoding, FindsEveryByteToEncodeWhereverItStands) {
  const std::string plain = "aZ09-._~/%:aZ09-._~/%:aZ09-._~/%:aZ09-._~";
  for (const EncodeSet set : {EncodeSet::C0Control, EncodeSet::Fragment, EncodeSet::Query, EncodeSet::SpecialQuery,
                              EncodeSet::Path, EncodeSet::Userinfo}) {
    for (int byte = 0; byte < 256; ++byte) {
      for (std::size_t at = 0; at < plain.size(); ++at) {
        std::string text = plain;
        text[at] = static_cast<char>(byte);
        std::string out = "x";
        AppendPercentEncoded(out, text, set);
        ASSERT_EQ(out, "x" + EncodedOneByOne(text, set))
            << "set " << static_cast<int>(set) << ", byte " << byte << " at " << at;
      }
    }
  }
}

// A part is written in place up to a length, appended run by run beyond it:
// either side of that length, runs to encode at the start, inside and at
// the end come out the same.
TEST(PercentEncoding, EncodesRunsInShortAndLongParts) {
  for (const std::size_t length : {20, 255, 256, 257, 258, 700}) {
    for (const std::size_t first : {std::size_t{0}, std::size_t{1}, length / 2, length - 2}) {
      std::string text(length, 'a');
      text[first] = ' ';
      text[first + 1] = '\xC3';
      text[(first + length) / 2 + 1] = '"';
      text[length - 1] = '<';
      std::string out = "x";
      AppendPercentEncoded(out, text, EncodeSet::Path);
      EXPECT_EQ(out, "x" + EncodedOneByOne(text, EncodeSet::Path)) << "length " << length << ", first " << first;
    }
  }
}

// Told where the first byte to encode may stand, at it or before it, the
// encoding reads the same as from the start.
TEST(PercentEncoding, StartsLookingWhereTold) {
  const std::string text = "files/M\xC3\xBCller-1/a b.pdf";
  const std::string whole = "x" + EncodedOneByOne(text, EncodeSet::Path);
  for (const std::size_t from : {0, 5, 6, 7}) {
    std::string out = "x";
    AppendPercentEncoded(out, text, EncodeSet::Path, from);
    EXPECT_EQ(out, whole) << "from " << from;
  }
}

}  // namespace
}  // namespace linkhaul::url_internal

// A query written in the page's encoding as browsers write it: the
// encoding's bytes, and a numeric character reference where it has none.
#include "encoding/text_encoder.h"

#include <gtest/gtest.h>

namespace linkhaul {
namespace {

TEST(TextEncoder, WritesEachEncodingsBytesAndReferencesForTheRest) {
  const struct {
    Encoding encoding;
    std::string_view text;
    // Decoding and encoding are not mirror images. Shift_JIS reads 0xF0 0x40 as U+E000 but writes
    // U+E000 as a reference. ISO-2022-JP has to return to ASCII before a reference and at the end,
    // and writes half-width ｱ as the full-width letter.
    std::string_view bytes;
  } cases[] = {
      {Encoding::kUtf8, u8"é 日", "\xC3\xA9 \xE6\x97\xA5"},
      {Encoding::kUtf16Le, u8"é", "\xC3\xA9"},  // addresses are never UTF-16
      {Encoding::kReplacement, u8"é", "\xC3\xA9"},
      {Encoding::kWindows1252, u8"café € 日", "caf\xE9 \x80 &#26085;"},
      {Encoding::kWindows1251, u8"Привет ä", "\xCF\xF0\xE8\xE2\xE5\xF2 &#228;"},
      {Encoding::kIso8859_16, u8"ș", "\xBA"},
      {Encoding::kXUserDefined, u8"a\uF780é", "a\x80&#233;"},
      {Encoding::kShiftJis, u8"日本¥ｱ−€\uE000", "\x93\xFA\x96{\x5C\xB1\x81|&#8364;&#57344;"},
      {Encoding::kEucJp, u8"あｱ纊€", "\xA4\xA2\x8E\xB1\xF9\xA1&#8364;"},
      {Encoding::kIso2022Jp, u8"aあb", "a\x1B$B$\"\x1B(Bb"},
      {Encoding::kIso2022Jp, u8"¥ｱ", "\x1B(J\\\x1B$B%\"\x1B(B"},
      {Encoding::kIso2022Jp, u8"あ€あ", "\x1B$B$\"\x1B(B&#8364;\x1B$B$\"\x1B(B"},
      {Encoding::kIso2022Jp, u8"\x0E", "&#65533;"},  // text never switches the decoder's state
      {Encoding::kGbk, u8"中€𠀀", "\xD6\xD0\x80&#131072;"},
      {Encoding::kGb18030, u8"中€𠀀ḿ\uFFFF", "\xD6\xD0\xA2\xE3\x95\x32\x82\x36\xA8\xBC\x84\x31\xA4\x39"},
      {Encoding::kGb18030, u8"\uE5E5", "&#58853;"},
      {Encoding::kBig5, u8"繁═‧ぁ\u43F0", "\xC1\x63\xF9\xF9\xA1\x45\xC6\xE7&#17392;"},
      {Encoding::kEucKr, u8"한똠\uE000", "\xC7\xD1\x8C\x63&#57344;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextEncoder(c.encoding).Encode(c.text), c.bytes) << EncodingName(c.encoding) << " " << c.text;
  }
}

// The reference for 日 is "&#26085;". In a query a bare "&" or "#" would end the value, so the
// percent-encoded form escapes them and the ";" as well. EncodeText without that argument writes
// the plain form.
TEST(TextEncoder, WritesTheReferenceInTheFormAskedFor) {
  const TextEncoder encoder(Encoding::kWindows1252);
  EXPECT_EQ(encoder.Encode(u8"a日b", Unencodable::kPercentEncodedReference), "a%26%2326085%3Bb");
  EXPECT_EQ(EncodeText(Encoding::kWindows1252, u8"a日b"), "a&#26085;b");
}

TEST(TextEncoder, ReadsTextThatIsNotUtf8AsReplacementCharacters) {
  // 0xFF and the cut E2 82 become one U+FFFD each. Windows-1252 has no such character, so it is
  // written as a reference, whereas UTF-8 below writes its three bytes.
  EXPECT_EQ(EncodeText(Encoding::kWindows1252, "a\xFF\x62\xE2\x82"), "a&#65533;b&#65533;");
  EXPECT_EQ(EncodeText(Encoding::kUtf8, "a\xFF"), "a\xEF\xBF\xBD");
}

TEST(TextEncoder, NamesTheEncodingItWrites) {
  // Text for a UTF-16 page is written as UTF-8, so the bytes must be labelled with OutputEncoding
  // and not with the encoding passed in.
  EXPECT_EQ(TextEncoder(Encoding::kUtf16Be).OutputEncoding(), Encoding::kUtf8);
  EXPECT_EQ(TextEncoder(Encoding::kShiftJis).OutputEncoding(), Encoding::kShiftJis);
}

}  // namespace
}  // namespace linkhaul

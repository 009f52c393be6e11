// A short known text in every common encoding, read as browsers read it,
// however the bytes are cut into chunks.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "encoding/text_decoder.h"
#include "decode_helpers.h"
#include "support/utf8_by_bytes.h"

namespace linkhaul {
namespace {

using test::DecodesTo;

TEST(TextDecoder, ReadsEveryCommonEncoding) {
  const struct {
    Encoding encoding;
    // Letters from a to f that follow a hexadecimal escape are written as escapes too, such as
    // \x65 for "e", since the compiler would otherwise read them as more digits of it. The UTF-16
    // texts give their length of 22 because they contain zero bytes.
    std::string_view bytes;
    // The texts aim at what sets an encoding apart. In ISO-2022-JP, for example, the byte 0x5C is
    // half of 本 after ESC $ B but a yen sign after ESC ( J, so the result depends on the state the
    // escapes left.
    std::string_view text;
  } cases[] = {
      {Encoding::kUtf8,
       "Gr\xC3\xB6\xC3\x9F\x65 M\xC3\xBCller.pdf \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80",
       u8"Größe Müller.pdf 日本語 😀"},
      {Encoding::kUtf16Le, std::string_view("G\x00r\x00\xFC\x00\xDF\x00\x65\x00 \x00=\xD8\x00\xDE \x00\xE5\x65,g", 22),
       u8"Grüße 😀 日本"},
      {Encoding::kUtf16Be, std::string_view("\x00G\x00r\x00\xFC\x00\xDF\x00\x65\x00 \xD8=\xDE\x00\x00 e\xE5g,", 22),
       u8"Grüße 😀 日本"},
      {Encoding::kWindows1252, "Caf\xE9 \x96 \x93quoted\x94 \x80 \x9C \x81", u8"Café – “quoted” € œ \u0081"},
      {Encoding::kWindows1250, "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2", u8"Příliš žluťoučký kůň"},
      {Encoding::kWindows1251, "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0 \xB9\x31", u8"Привет, мир №1"},
      {Encoding::kWindows1253, "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1 \xEA\xFC\xF3\xEC\xE5", u8"Καλημέρα κόσμε"},
      {Encoding::kWindows1254, "T\xFCrk\xE7\x65 \xF0\xFC\xFE\xFD\xF6\xE7 \xDD", u8"Türkçe ğüşıöç İ"},
      {Encoding::kWindows1255, "\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED \xA4", u8"שלום עולם ₪"},
      {Encoding::kWindows1256, "\xE3\xD1\xCD\xC8\xC7 \xC8\xC7\xE1\xDA\xC7\xE1\xE3", u8"مرحبا بالعالم"},
      {Encoding::kWindows1257, "\xC0\xFEuolas \xEBgl\xEB", u8"Ąžuolas ėglė"},
      {Encoding::kWindows1258, "\xD0\xF5n \xFD \xFE", u8"Đơn ư ₫"},
      {Encoding::kWindows874, "\xC0\xD2\xC9\xD2\xE4\xB7\xC2 \x80", u8"ภาษาไทย €"},
      {Encoding::kIso8859_2, "\xA3\xF3\x64\xBC \xAE\xEF\xE1r", u8"Łódź Žďár"},
      {Encoding::kIso8859_3, "\xA1\x61\xF5\x61r \xF5\x64id", u8"Ħaġar ġdid"},
      {Encoding::kIso8859_4, "\xC0\x62\x65le \xB3", u8"Ābele ŗ"},
      {Encoding::kIso8859_5, "\xBC\xDE\xE1\xDA\xD2\xD0 \xF0", u8"Москва №"},
      {Encoding::kIso8859_6, "\xD9\xD1\xC8\xEA", u8"عربي"},
      {Encoding::kIso8859_7, "\xC5\xEB\xEB\xDC\xE4\xE1 \xA4 \xA1\xE1\xA2", u8"Ελλάδα € ‘α’"},
      {Encoding::kIso8859_8, "\xF2\xE1\xF8\xE9\xFA \xFD", u8"עברית \u200E"},
      {Encoding::kIso8859_8I, "\xF2\xE1\xF8\xE9\xFA", u8"עברית"},
      {Encoding::kIso8859_10, "\xAF\xBB \xFF", u8"Ŋŧ ĸ"},
      {Encoding::kIso8859_13, "\xD9\xF3\x64\xEA \xA5x\xA1", u8"Łódź „x”"},
      {Encoding::kIso8859_14, "\xA8 \xBA", u8"Ẁ ẃ"},
      {Encoding::kIso8859_15, "\xA4uro \xBCuvre \xBE", u8"€uro Œuvre Ÿ"},
      {Encoding::kIso8859_16, "\xAAtiin\xFE\xE3 \xFE\x61r\xE3", u8"Știință țară"},
      {Encoding::kKoi8R, "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2", u8"Привет мир"},
      {Encoding::kKoi8U, "\xB7\xD6\xC1\xCB \xAD \xAE", u8"Їжак ґ ў"},
      {Encoding::kIbm866, "\x8F\xE0\xA8\xA2\xA5\xE2 \xB0\xB1\xB2", u8"Привет ░▒▓"},
      {Encoding::kMacintosh, "Caf\x8E \xC6\xBD \xDE", u8"Café ∆Ω ﬁ"},
      {Encoding::kXMacCyrillic, "\x8F\xF0\xE8\xE2\xE5\xF2 \xA2 \xFF", u8"Привет Ґ €"},
      {Encoding::kShiftJis, "\x93\xFA\x96{\x8C\xEA\x82\xCC\x83\x65\x83L\x83X\x83g \xB6\xC0\xB6\xC5 \x81`\x87@ \xF0\x40",
       u8"日本語のテキスト ｶﾀｶﾅ ～① \uE000"},
      {Encoding::kEucJp,
       "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8 \x8E\xB6\x8E\xC0\x8E\xB6\x8E\xC5",
       u8"日本語のテキスト ｶﾀｶﾅ"},
      {Encoding::kIso2022Jp, "\x1B$BF|K\x5C\x38l\x1B(B text \x1B$B$+$J\x1B(B \x1B(J\x5C~\x1B(I\x31\x1B(B",
       u8"日本語 text かな ¥‾ｱ"},
      {Encoding::kGbk, "\xBC\xF2\xCC\xE5\xD6\xD0\xCE\xC4\xCD\xF8\xD2\xB3 \x80", u8"简体中文网页 €"},
      {Encoding::kGb18030, "\xD6\xD0\xCE\xC4 \xA2\xE3 \x95\x32\x82\x36 \xA8\xBC \x81\x30\x81\x30",
       u8"中文 € 𠀀 ḿ \u0080"},
      {Encoding::kBig5, "\xC1\x63\xC5\xE9\xA4\xA4\xA4\xE5\xBA\xF4\xAD\xB6 \xA1\x45 \xC6\xE7", u8"繁體中文網頁 ‧ ぁ"},
      {Encoding::kEucKr, "\xC7\xD1\xB1\xB9\xBE\xEE \xC0\xA5 \x8C\x63", u8"한국어 웹 똠"},
      {Encoding::kXUserDefined, "a\x80\xFF", u8"a\uF780\uF7FF"},
  };
  for (const auto& c : cases) {
    // Naming the encoding matters here, as the failing row could not be told from the loop
    // otherwise.
    EXPECT_TRUE(DecodesTo(c.encoding, c.bytes, c.text)) << EncodingName(c.encoding);
  }
}

TEST(TextDecoder, LongTextPassesThroughInOnePiece) {
  // Past the sizes at which runs are copied or handed over in batches.
  std::string bytes;
  std::string text;
  // A round adds 24 bytes of Shift_JIS and 26 of UTF-8, so the decoders get 480000 and 520000
  // bytes. In Shift_JIS, 本 ends in 0x7B, the byte of an ASCII "{", so a run of ASCII must not be
  // taken to start there.
  for (int i = 0; i < 20000; ++i) {
    bytes += "\x93\xFA\x96{ ascii text between ";
    text += u8"日本 ascii text between ";
  }
  EXPECT_EQ(test::DecodeWhole(Encoding::kShiftJis, bytes), text);
  // The expected text doubles as UTF-8 input, which must come out unchanged.
  EXPECT_EQ(test::DecodeWhole(Encoding::kUtf8, text), text);
}

// Pages of good and bad sequences in every order, so that each falls on
// every place of a block and across blocks' ends.
TEST(TextDecoder, Utf8ReadInBlocksAsByteByByte) {
  // The first ten pieces must stay the well-formed ones, since the choice below counts on it.
  // After them come overlong forms, a surrogate, values above U+10FFFF, stray bytes and characters
  // cut short. The last, DF BF, is well-formed again. Neighbours can also join up: E2 82 followed
  // by 80 is U+2080.
  const std::string_view pieces[] = {
      "a", "ascii words here", "\xC3\xA9", "\xE2\x82\xAC", "\xEF\xBC\x8C", "\xE0\xA0\x80", "\xED\x9F\xBF",
      "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF3\xA0\x80\x80", "\xE0\x9F\x80", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF",
      "\xF4\x90\x80\x80", "\xC0\x80", "\xC1\xBF", "\xF5\x80", "\xFF", "\x80", "\xBF\xBF", "\xC3",
      "\xE2\x82", "\xF0\x9F\x98", "\xDF\xBF"};
  // A fixed seed gives the same pages in every run, so the page number in a failure is enough to
  // find the input again.
  std::uint32_t random = 12345;
  for (int page = 0; page < 400; ++page) {
    std::string bytes;
    for (int n = 0; n < 60; ++n) {
      // Unsigned arithmetic wraps at 32 bits by definition. The low bits of such a generator
      // repeat after a few steps, so the choice is taken from bit 16 upwards.
      random = random * 1103515245u + 12345u;
      // Mostly good text, as pages are.
      const std::size_t pick = (random >> 16) % 64;
      // Picks below 32 take one of the ten good pieces; the others run over the full list, where
      // 32 gives index 8 and 63 gives index 15. In sum, 45 of the 64 picks are well-formed pieces.
      bytes += pieces[pick < 32 ? pick % 10 : pick % std::size(pieces)];
    }
    // The reference reader goes byte by byte and has no blocks, so a difference points at the
    // handling of blocks or their ends.
    EXPECT_EQ(test::DecodeWhole(Encoding::kUtf8, bytes), test::ReadUtf8ByteByByte(bytes)) << page;
  }
}

// Compares addresses, not contents: an equal text held in another buffer fails, which is how a
// copy is noticed.
bool PieceLiesInBytes(std::string_view piece, std::string_view bytes) {
  return piece.data() >= bytes.data() && piece.data() + piece.size() <= bytes.data() + bytes.size();
}

TEST(TextDecoder, ValidUtf8IsHandedOnWithoutACopy) {
  TextDecoder decoder(Encoding::kUtf8);
  std::string scratch;
  // "€" cut after its first byte: the rest of the chunk is handed on as it
  // is, the cut character completed from the next chunk.
  const std::string first = "<a href=x>caf\xC3\xA9 \xE2";
  // The chunk is a named string because pieces.second points into it and has to be read while it
  // is still alive.
  TextDecoder::Pieces pieces = decoder.DecodeInPlace(first, false, scratch);
  EXPECT_EQ(pieces.first, "");
  // The lone 0xE2 is in neither piece; the decoder keeps it for the next call.
  EXPECT_EQ(pieces.second, "<a href=x>caf\xC3\xA9 ");
  EXPECT_TRUE(PieceLiesInBytes(pieces.second, first));
  const std::string second = "\x82\xAC</a>";
  pieces = decoder.DecodeInPlace(second, true, scratch);
  // These three bytes come from two chunks, 0xE2 from the first and 0x82 0xAC from the second, so
  // this piece cannot be a view of either one.
  EXPECT_EQ(pieces.first, "\xE2\x82\xAC");
  EXPECT_EQ(pieces.second, "</a>");
  EXPECT_TRUE(PieceLiesInBytes(pieces.second, second));
}

}  // namespace
}  // namespace linkhaul

// What is not a character becomes U+FFFD exactly where and as often as a
// browser shows it, also when the bytes come in pieces.
#include <gtest/gtest.h>

#include "decode_helpers.h"

namespace linkhaul {
namespace {

using test::DecodesTo;

struct Case {
  std::string_view bytes;
  std::string_view text;
};

void ExpectAll(Encoding encoding, std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_TRUE(DecodesTo(encoding, c.bytes, c.text)) << EncodingName(encoding);
}

TEST(DecoderErrors, Utf8ReplacesEachMaximalPartOfABadSequence) {
  ExpectAll(Encoding::kUtf8, {
                                 {"a\x80z", u8"a\uFFFDz"},        // a lone continuation byte
                                 {"\xC0\x80", u8"\uFFFD\uFFFD"},  // overlong forms
                                 {"\xE0\x80\xAF", u8"\uFFFD\uFFFD\uFFFD"},
                                 {"\xED\xA0\x80", u8"\uFFFD\uFFFD\uFFFD"},            // a surrogate
                                 {"\xF4\x90\x80\x80", u8"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
                                 {"\xE2\x82z", u8"\uFFFDz"},                          // cut short: one U+FFFD
                                 {"\xF0\x9F\x98z", u8"\uFFFDz"},
                                 {"\xF0\x9F\x98", u8"\uFFFD"},  // cut by the end of the page
                                 {"\xFE\xFF", u8"\uFFFD\uFFFD"},
                                 {"\xE2\x82\xAC\xF0\x9F\x98\x80", u8"€😀"},
                             });
}

TEST(DecoderErrors, Utf16PairsSurrogatesAndReportsLoneOnes) {
  ExpectAll(Encoding::kUtf16Le, {
                                    {std::string_view("=\xD8\x00\xDE", 4), u8"😀"},
                                    {std::string_view("=\xD8\x61\x00", 4), u8"\uFFFDa"},     // lead without trail
                                    {std::string_view("\x00\xDE\x61\x00", 4), u8"\uFFFDa"},  // trail alone
                                    {std::string_view("=\xD8", 2), u8"\uFFFD"},              // lead at the end
                                    {std::string_view("a\x00\x62", 3), u8"a\uFFFD"},         // an odd byte at the end
                                });
  ExpectAll(Encoding::kUtf16Be, {{std::string_view("\xD8=\xDE\x00\x00z", 6), u8"😀z"}});
}

TEST(DecoderErrors, MultiByteLeadReadsAnAsciiByteAfterItAgain) {
  ExpectAll(Encoding::kShiftJis, {
                                     {"\x81 x", u8"\uFFFD x"},   // the space is no second byte
                                     {"\x81\xFD", u8"\uFFFD"},   // a non-ASCII byte goes with the lead
                                     {"\x85\x40", u8"\uFFFD@"},  // a pair with no character
                                     {"\xA0\xFD\xFF", u8"\uFFFD\uFFFD\uFFFD"},
                                     {"\x80", u8"\u0080"},
                                     {"\x93", u8"\uFFFD"},  // a lead at the end of the page
                                     {"\x81\x7F", u8"\uFFFD\x7F"},
                                     {"\xF0\x40\xF9\xFC\xFA\x40", u8"\uE000\uE757ⅰ"},  // user-defined, then the index
                                     // ASCII copied in blocks, a character across a block's end
                                     {"0123456789abcdefghijklmn\x93\xFA\x96{opqrstuvwxyz0123456789!",
                                      u8"0123456789abcdefghijklmn日本opqrstuvwxyz0123456789!"},
                                 });
  ExpectAll(Encoding::kEucJp, {
                                  {"\x8E\x20", u8"\uFFFD "},
                                  {"\x8E\xE0", u8"\uFFFD"},
                                  {"\x8F\xA1\x41", u8"\uFFFDA"},
                                  {"\xA4\xA2\xA4", u8"あ\uFFFD"},
                                  {"\x8F\xB0\xA1x\x8F\xA2\xAF", u8"丂x˘"},  // JIS X 0212
                                  {"\x8F\xA1\xA1", u8"\uFFFD"},             // a pointer it has no character for
                                  {"\x8F\xB0", u8"\uFFFD"},
                              });
  ExpectAll(Encoding::kGb18030, {
                                    {"\x81\x30\x20", u8"\uFFFD0 "},  // four bytes begun, then not
                                    {"\x81\x30\x81\x20", u8"\uFFFD0\uFFFD "},
                                    {"\x84\x31\xA4\x39", u8"\uFFFF"},
                                    {"\xE3\x32\x9A\x35", u8"\U0010FFFF"},
                                    {"\x84\x31\xA5\x30", u8"\uFFFD"},  // a pointer no character has
                                    {"\xA3\xA0", u8"\u3000"},
                                    {"\xFF\x81", u8"\uFFFD\uFFFD"},
                                    {"\x81\x30\x81", u8"\uFFFD"},  // cut by the end of the page
                                    {"\x80\x81\x40\xFE\xFE", u8"€丂\uE4C5"},
                                    {"\x81\x7F\x81\xFF", u8"\uFFFD\x7F\uFFFD"},
                                });
  EXPECT_TRUE(DecodesTo(Encoding::kGbk, "\x80\x81\x30\x81\x30", u8"€\u0080"));  // GBK reads as gb18030
  ExpectAll(Encoding::kBig5, {
                                 {"\x88\x62\xA4\x40", u8"Ê̄一"},
                                 {"\xA1 ", u8"\uFFFD "},
                                 {"\x80\xFF", u8"\uFFFD\uFFFD"},
                                 {"\xC8\xCC", u8"\uFFFD"},
                                 {"\x87\x40\xC8\x7A", u8"䏰𠃌"},  // below the common rows; beyond U+FFFF
                                 {"\xA1\x80", u8"\uFFFD"},
                             });
  ExpectAll(Encoding::kEucKr, {
                                  {"\xB0\xA1\x81\x41", u8"가갂"},
                                  {"\xC9\xA1\xFE\x41", u8"\uFFFD\uFFFDA"},  // the user-defined rows
                                  {"\x81\x7F", u8"\uFFFD\x7F"},
                              });
}

TEST(DecoderErrors, Iso2022JpKeepsItsStateAcrossChunks) {
  ExpectAll(Encoding::kIso2022Jp, {
                                      {"\x1B$B$\"\x1B(Bz", u8"あz"},
                                      {"\x1B$@$\"", u8"あ"},  // the older designation
                                      {"\x1B(Bx\x1B(J\\", u8"x¥"},
                                      {"\x1B(B\x1B(Bx", u8"\uFFFDx"},  // two escapes, nothing between
                                      {"\x1B$x", u8"\uFFFD$x"},        // no escape sequence
                                      {"\x1B", u8"\uFFFD"},
                                      {"\x1B$", u8"\uFFFD$"},
                                      {"\x1B$B$", u8"\uFFFD"},  // half a character at the end
                                      {"\x1B$B$\x1B(Bz", u8"\uFFFDz"},
                                      {"\x0E\x0F\x80", u8"\uFFFD\uFFFD\uFFFD"},
                                      {"\x1B(I\x60", u8"\uFFFD"},
                                      {"\x1B(I\x1B(", u8"\uFFFD\uFF68"},  // a cut escape's bytes read again at the end
                                      {"\x1B$B$\"$$\x22\x2F$\"\x1B(B", u8"あい\uFFFDあ"},  // a pair with no character
                                      {"\x1B$B$\"$$$", u8"あい\uFFFD"},
                                      {"\x1B$B$\"\n$$", u8"あ\uFFFDい"},  // no other byte between pairs
                                  });
}

TEST(DecoderErrors, Iso2022JpRunsEndAtTheirFirstOtherByteWhereverItStands) {
  // Runs are searched sixteen bytes at a time: the byte that ends one is
  // put at every place of the first two blocks.
  const auto times = [](std::string_view piece, std::size_t count) {
    std::string repeated;
    for (std::size_t i = 0; i < count; ++i) repeated += piece;
    return repeated;
  };
  const std::string tail = times("$$", 10);
  const std::string tailText = times(u8"い", 10);
  for (std::size_t count = 0; count < 34; ++count) {
    const std::string letters(count, 'x');
    EXPECT_TRUE(DecodesTo(Encoding::kIso2022Jp, "\x1B(B" + letters + "\x0Ey", letters + u8"\uFFFDy")) << count;
    EXPECT_TRUE(DecodesTo(Encoding::kIso2022Jp, "\x1B(B" + letters + "\x80y", letters + u8"\uFFFDy")) << count;
    const std::string pairs = "\x1B$B" + times("$\"", count / 2);
    const std::string pairsText = times(u8"あ", count / 2);
    // A byte that is no row ends the run, whether it stands for a row or a cell.
    EXPECT_TRUE(DecodesTo(Encoding::kIso2022Jp, pairs + "\n" + tail, pairsText + u8"\uFFFD" + tailText)) << count;
    EXPECT_TRUE(DecodesTo(Encoding::kIso2022Jp, pairs + "$\x80" + tail, pairsText + u8"\uFFFD" + tailText)) << count;
  }
}

TEST(DecoderErrors, ReplacementEncodingIsOneReplacementCharacter) {
  EXPECT_TRUE(DecodesTo(Encoding::kReplacement, "any bytes", u8"\uFFFD"));
  EXPECT_EQ(test::DecodeWhole(Encoding::kReplacement, ""), "");
}

}  // namespace
}  // namespace linkhaul

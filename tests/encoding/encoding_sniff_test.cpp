/*
 * Checks how a page's encoding is picked from its first bytes: a byte order mark decides first,
 * then a declaration in the markup, then the fallback the caller passes. The SniffEncoding cases
 * cover that order, the length of the mark and the 1024-byte window. The PrescanEncoding cases
 * cover the markup alone; with no fallback there, finding nothing shows as nullopt.
 */
#include "encoding/encoding_sniff.h"

#include <gtest/gtest.h>

#include <string>

namespace linkhaul {
namespace {

// Differs from the encodings declared in the SniffEncoding cases, so getting it back means that no
// mark or declaration was followed.
constexpr Encoding kFallback = Encoding::kWindows1252;

TEST(SniffEncoding, ByteOrderMarkWinsAndIsSkipped) {
  const struct {
    // The UTF-16 cases give their length of 4, because a view made from a plain literal would end
    // at the zero byte.
    std::string_view start;
    Encoding encoding;
    // Bytes to skip before the text starts; 0 when the encoding came from the markup or the
    // fallback.
    std::size_t bomLength;
  } cases[] = {
      {"\xEF\xBB\xBF<meta charset=shift_jis>", Encoding::kUtf8, 3},
      {std::string_view("\xFE\xFF\0<", 4), Encoding::kUtf16Be, 2},
      {std::string_view("\xFF\xFE<\0", 4), Encoding::kUtf16Le, 2},
      {"\xFF\xFE", Encoding::kUtf16Le, 2},
      {"\xEF\xBB", kFallback, 0},  // a mark cut short is none
      {"\xBB\xBF", kFallback, 0},
      {"", kFallback, 0},
      {"<meta charset=koi8-r>", Encoding::kKoi8R, 0},
  };
  for (const auto& c : cases) {
    const SniffedEncoding sniffed = SniffEncoding(c.start, kFallback);
    EXPECT_EQ(sniffed.encoding, c.encoding) << c.start;
    EXPECT_EQ(sniffed.bomLength, c.bomLength) << c.start;
  }
  // With nothing declared, the answer follows the argument and is not a fixed default.
  EXPECT_EQ(SniffEncoding("<p>", Encoding::kShiftJis).encoding, Encoding::kShiftJis);
}

TEST(SniffEncoding, LooksAtTheFirst1024BytesOnly) {
  const std::string padding(1000, ' ');
  // The tag is 18 bytes long. After 1000 spaces it ends at byte 1018, inside the window; after
  // 1030 it starts beyond it.
  EXPECT_EQ(SniffEncoding(padding + "<meta charset=gbk>", kFallback).encoding, Encoding::kGbk);
  EXPECT_EQ(SniffEncoding(padding + std::string(30, ' ') + "<meta charset=gbk>", kFallback).encoding, kFallback);
  // The element must end within them.
  EXPECT_EQ(SniffEncoding(std::string(1006, ' ') + "<meta charset=gbk>", kFallback).encoding, Encoding::kGbk);
  // 1006 + 18 is exactly 1024, so the tag above just fits. One more space leaves its closing ">"
  // outside, and the whole declaration is then ignored.
  EXPECT_EQ(SniffEncoding(std::string(1007, ' ') + "<meta charset=gbk>", kFallback).encoding, kFallback);
}

TEST(PrescanEncoding, FindsTheDeclarationABrowserFollows) {
  const struct {
    // Some rules the cases pin down: a charset attribute beats the content attribute even when it
    // comes later, an unknown label lets the scan go on to the next meta, and an XML declaration
    // counts only from the very first byte, so a space before it is enough to lose it.
    std::string_view bytes;
    // nullopt, for no declaration, is kept apart from kReplacement, which is the answer for a
    // declared label such as iso-2022-kr.
    std::optional<Encoding> encoding;
  } cases[] = {
      {"<meta charset=\"utf-8\">", Encoding::kUtf8},
      {"<!DOCTYPE html><HTML><HEAD><META CHARSET=Shift_JIS>", Encoding::kShiftJis},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-jp\">", Encoding::kEucJp},
      {"<meta content='text/html;charset=EUC-JP' http-equiv='content-type'>", Encoding::kEucJp},
      {"<meta http-equiv=content-type content=\"text/html; charset = windows-1251 ; x\">", Encoding::kWindows1251},
      {"<meta http-equiv=content-type content=\"charsetx; charset=windows-1251\">", Encoding::kWindows1251},
      {"<meta http-equiv=content-type content=\"charset='koi8-r' x\">", Encoding::kKoi8R},
      {"<meta/charset=gbk>", Encoding::kGbk},
      {"<meta charset = \" gbk \" >", Encoding::kGbk},
      {"<META HTTP-EQUIV=CONTENT-TYPE CONTENT='TEXT/HTML; CHARSET=ISO-8859-2'>", Encoding::kIso8859_2},
      {"<meta charset=gbk charset=big5>", Encoding::kGbk},  // the first of an attribute counts
      {"<meta Charset=gbk CHARSET=big5>", Encoding::kGbk},  // whatever case each is written in
      {"<meta http-equiv=content-type content=\"charset=gbk\" charset=big5>", Encoding::kBig5},
      {"<meta charset=bogus><meta charset=koi8-r>", Encoding::kKoi8R},
      {"<!-- <meta charset=big5> --><meta charset=gbk>", Encoding::kGbk},
      {"<!--><meta charset=gbk>", Encoding::kGbk},  // "-->" may share the opening dashes
      {"<div title=\"<meta charset=big5>\"><meta charset=koi8-u>", Encoding::kKoi8U},
      {"<!doctype html><?php x ?></p><meta charset=gbk>", Encoding::kGbk},
      {"<meta charset=\"utf-16le\">", Encoding::kUtf8},  // as browsers take a declared UTF-16
      {"<meta charset=x-user-defined>", Encoding::kWindows1252},
      {"<meta charset=iso-2022-kr>", Encoding::kReplacement},
      {"<?xml version=\"1.0\" encoding=\"windows-1251\"?>", Encoding::kWindows1251},
      {"<?xml version='1.0' encoding = 'UTF-16'?>", Encoding::kUtf8},
      {std::string_view("<\0?\0x\0m\0l\0", 10), Encoding::kUtf16Le},
      {std::string_view("\0<\0?\0x\0m\0l", 10), Encoding::kUtf16Be},
      // Nothing a browser follows.
      {"<meta content=\"text/html; charset=euc-jp\">", std::nullopt},  // no http-equiv
      {"<meta http-equiv=refresh content=\"0; charset=big5\">", std::nullopt},
      {"<meta http-equiv=content-type content='charset=\"unclosed'>", std::nullopt},
      {"<metal charset=gbk>", std::nullopt},
      {"</meta charset=gbk>", std::nullopt},
      {"<meta charset=gbk", std::nullopt},  // the bytes end inside the element
      {"<!-- <meta charset=gbk>", std::nullopt},
      {"<p title='<meta charset=gbk>", std::nullopt},
      {"<meta charset=\"\">", std::nullopt},
      {"<?xml encoding=\"big5\"", std::nullopt},
      {" <?xml version=\"1.0\" encoding=\"big5\"?>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrescanEncoding(c.bytes), c.encoding) << c.bytes;
  }
}

}  // namespace
}  // namespace linkhaul

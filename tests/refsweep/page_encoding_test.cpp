#include "refsweep/page_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace linkhaul {
namespace {

TEST(DeclaresUtf8, ByTheByteOrderMarkOrTheFirstMetaElementThatNamesAnEncoding) {
  const struct {
    std::string head;
    bool utf8;
  } cases[] = {
      {"\xEF\xBB\xBF<html>", true},
      {"<html><head><meta charset=utf-8>", true},
      {"<META CHARSET=\"UTF8\">", true},
      {"<meta charset = ' Unicode-1-1-UTF-8 ' >", true},
      {"<meta/charset=x-unicode20utf8>", true},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", true},
      {"<meta content='text/html;charset=\"UTF-8\"' http-equiv=content-type>", true},  // in either order
      {"<meta content=\"text/html; charset=utf-8\">", false},                           // not a content type
      {"<meta name=description content=\"charset=utf-8\">", false},
      {"<meta charset=windows-1251><meta charset=utf-8>", false},  // the first one decides
      {"<meta charset=\"\"><meta charset=utf-8>", true},            // an empty name names nothing
      {"<meta charset=utf-8 charset=koi8-r>", true},                // a repeated attribute counts once
      {"<!-- <meta charset=windows-1251> --><meta charset=utf-8>", true},
      {"<!-- <meta charset=utf-8> -->", false},
      {"<title lang='<meta charset=utf-8>'>", false},  // inside another tag's attribute
      {"<metadata charset=utf-8>", false},
      {"<?xml encoding=\"utf-8\"?><p>utf-8</p>", true},  // an XML declaration, when no meta element names one
      {"<p>utf-8</p><?xml encoding=\"utf-8\"?>", false},  // ... only at the very start
      // A page's own bytes cannot be UTF-16 if they declare it: browsers read UTF-8.
      {"<meta charset=utf-16>", true},
      {"<meta http-equiv=content-type content=\"text/html; charset=UTF-16LE\">", true},
      {"\xFF\xFE<meta charset=utf-8>", false},  // a UTF-16 byte order mark outweighs any declaration
      {"plain text", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DeclaresUtf8(c.head), c.utf8) << c.head;
}

}  // namespace
}  // namespace linkhaul

/*
 * Covers the tidying of strings cut from a page: character references are decoded in addresses and
 * texts, stray white space is removed from addresses, and runs of it are collapsed in texts. The
 * two decoders part ways beyond ASCII: an address takes such a character as percent-encoded UTF-8,
 * while a text keeps the reference as written, except that a no-break space becomes a plain one.
 */
#include "links/char_refs.h"

#include <gtest/gtest.h>

namespace linkhaul {
namespace {

TEST(DecodeAddressRefs, DecodesReferencesIntoThePagesBytes) {
  const struct {
    std::string_view text, decoded;
  } cases[] = {
      {"dl.php?id=1&amp;file=x.zip", "dl.php?id=1&file=x.zip"},
      {"a&#38;b", "a&b"},
      {"a&#x26;b&#X26;c", "a&b&c"},
      {"&lt;&gt;&quot;&apos;&AMP;", "<>\"'&"},
      {"a&foo;b", "a&foo;b"},            // unknown name
      {"a & b&", "a & b&"},              // bare "&"
      {"a&amp b", "a&amp b"},            // no ";"
      {"&#;&#x;&#12a;", "&#;&#x;&#12a;"},  // no digits, or not ended by ";"
      {"&amp;amp;", "&amp;"},            // decoded once
      {"caf&#233;.zip", "caf%C3%A9.zip"},
      {"&#xE9;&#x20AC;&#x1F600;", "%C3%A9%E2%82%AC%F0%9F%98%80"},
      {"a&nbsp;b", "a%C2%A0b"},
      {"&#0;&#xD800;&#x110000;", "%EF%BF%BD%EF%BF%BD%EF%BF%BD"},  // no character
      {"&#99999999999999999999;", "%EF%BF%BD"},                  // no wrap-around
  };
  // &#233; is U+00E9, whose UTF-8 bytes C3 A9 become %C3%A9. Zero, a surrogate or a number above
  // 10FFFF becomes U+FFFD, written %EF%BF%BD.
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeAddressRefs(c.text), c.decoded) << c.text;
  }
}

TEST(DecodeTextRefs, KeepsWhatThePagesBytesCannotShow) {
  EXPECT_EQ(DecodeTextRefs("Tom &amp; Jerry&#33;"), "Tom & Jerry!");
  EXPECT_EQ(DecodeTextRefs("Get&nbsp;it&#160;now"), "Get it now");
  EXPECT_EQ(DecodeTextRefs("caf&#233; &eacute;"), "caf&#233; &eacute;");
}

TEST(StripAddressSpace, TrimsWhiteSpaceAndDropsLineBreaksAndTabs) {
  EXPECT_EQ(StripAddressSpace(" \t\r\n\fa b\r\n/c\td \f\n"), "a b/cd");
  EXPECT_EQ(StripAddressSpace(" \n "), "");
}

TEST(CollapseSpace, OneSpaceBetweenWordsNoneAround) {
  EXPECT_EQ(CollapseSpace("  Big\r\n\t file \f"), "Big file");
  EXPECT_EQ(CollapseSpace("\n"), "");
}

}  // namespace
}  // namespace linkhaul

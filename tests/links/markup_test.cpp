/*
 * Exercises the reading of anchors as plain strings: cutting text out between two markers, drawing
 * address and text from one anchor, and telling how much of an unfinished anchor is already
 * settled. An anchor can give an address, a result whose address is empty, or no result, and the
 * tests keep the last two apart. The extension of an address is checked at the end.
 */
#include "links/markup.h"

#include <gtest/gtest.h>

namespace linkhaul {
namespace {

TEST(FindDelimited, FindsTextBetweenMarkersWhateverTheirCase) {
  const DelimitedMatch with = FindDelimited("xx<HEAD>t</head>yy", 1, "<head>", "</head>", true);
  EXPECT_EQ(with.Text, "<HEAD>t</head>");
  EXPECT_TRUE(with.StartFound);
  EXPECT_TRUE(with.EndFound);
  // Positions count from 1 and point just behind the end marker: it fills indexes 9 to 15, so the
  // next character is the 17th.
  EXPECT_EQ(with.Position, 17u);

  // Leaving the markers out changes only Text; Position is still behind the end marker.
  const DelimitedMatch without = FindDelimited("xx<HEAD>t</head>yy", 0, "<head>", "</head>", false);
  EXPECT_EQ(without.Text, "t");
  EXPECT_EQ(without.Position, 17u);
}

TEST(FindDelimited, ReportsHowFarItGot) {
  const DelimitedMatch open = FindDelimited("ab<a href=x>", 0, "<a", "</a>", true);
  EXPECT_EQ(open.Text, "");
  EXPECT_TRUE(open.StartFound);
  EXPECT_FALSE(open.EndFound);
  // With no end marker, Position is where the start marker begins, here the third character, and
  // Text stays empty.
  EXPECT_EQ(open.Position, 3u);

  const DelimitedMatch none = FindDelimited("<a>x</a>", 2, "<a", "</a>", true);
  EXPECT_FALSE(none.StartFound);
  EXPECT_EQ(none.Position, 0u);
  EXPECT_FALSE(FindDelimited("<a></a>", 8, "<a", "</a>", true).StartFound);  // past the end

  // The end marker is looked for behind the start marker, not inside it.
  const DelimitedMatch adjacent = FindDelimited(R"(<base href="u" />)", 0, "href=", "\"", false);
  // The quote right behind "href=" is taken as the end marker, so nothing lies between. An empty
  // Text is thus no sign of failure; EndFound tells the two apart.
  EXPECT_TRUE(adjacent.EndFound);
  EXPECT_EQ(adjacent.Text, "");
  EXPECT_EQ(FindDelimited("aXa", 0, "a", "a", true).Text, "aXa");
}

TEST(GetAttributeValue, ReadsAddressAndText) {
  const struct {
    std::string_view anchor, href, text;
  } cases[] = {
      {"<a href='a/b.zip'>Get it</a>", "a/b.zip", "Get it"},
      {"<A HREF='b.zip'>B</A>", "b.zip", "B"},
      {R"(<a href="c.zip">C</a>)", "c.zip", "C"},
      {"<a href=c.zip target=x>C</a>", "c.zip", "C"},
      {"<a href=c.zip>C</a>", "c.zip", "C"},
      // The first double quote after "=" wins over the unquoted reading.
      {R"(<a href=c.zip title="t">C</a>)", "t", "C"},
      {"<a href='f.zip'><b>Big</b> file</a>", "f.zip", "Big"},
      {"<a href='f.zip'>  spaced  </a>", "f.zip", "spaced"},
      {"<a href='d/e.zip'><img src='i.gif'></a>", "d/e.zip", "e.zip"},
      {"<a href='e.zip'></a>", "e.zip", "e.zip"},
      {"<a href='d/'>  </a>", "d/", ""},
      {"<a name='top'>x</a>", "", ""},
      {"<a href>x</a>", "", ""},
      {"<a href='x.zip>x", "", ""},  // an unclosed quote gives no address
      {"<a href=''>x</a>", "", ""},
      {"<a href='x.zip'>no closing tag", "x.zip", ""},
      {"<a href=\"javascript:open('x/y.zip')\">Y</a>", "x/y.zip", "Y"},
      {"<a href='javascript:go(\"w.zip\")'>W</a>", "w.zip", "W"},
  };
  // The text ends at the first closing tag, and tags before it are skipped, so "Big" is read
  // without " file". Where it is blank, the name behind the address's last slash stands in:
  // "d/e.zip" gives "e.zip", while "d/" has no name to give. With no closing tag at all the text
  // is empty and nothing stands in.
  for (const auto& c : cases) {
    const std::optional<AnchorInfo> info = GetAttributeValue(c.anchor);
    ASSERT_TRUE(info.has_value()) << c.anchor;
    EXPECT_EQ(info->Href, c.href) << c.anchor;
    EXPECT_EQ(info->Text, c.text) << c.anchor;
  }
}

// Addresses and texts as a browser reads them: references decoded, stray
// white space gone.
TEST(GetAttributeValue, DecodesReferencesAndTidiesWhiteSpace) {
  const struct {
    std::string_view anchor, href, text;
  } cases[] = {
      {"<a href='dl.php?id=1&amp;file=x.zip'>X</a>", "dl.php?id=1&file=x.zip", "X"},
      {"<a href='a&#38;b&#x26;c'>X</a>", "a&b&c", "X"},
      {"<a href='a&foo;b&c & d'>X</a>", "a&foo;b&c & d", "X"},
      {"<a href='http://h/dl.php?id=1&amp;\r\n\tfile=x.zip'>X</a>", "http://h/dl.php?id=1&file=x.zip", "X"},
      {"<a href=\"  x y.zip \n\">X</a>", "x y.zip", "X"},
      {"<a href= x.zip >X</a>", "x.zip", "X"},
      {"<a href=\tx.zip\n>X</a>", "x.zip", "X"},
      {"<a href='caf&#233;.zip'>X</a>", "caf%C3%A9.zip", "X"},
      {"<a href='x.zip'>Tom &amp;\r\n  Jerry&nbsp;</a>", "x.zip", "Tom & Jerry"},
      {"<a href='d/b&amp;c.zip'>\n</a>", "d/b&c.zip", "b&c.zip"},  // the name, decoded
      {"<a href='javascript:open(\"a&amp;b.zip\")'>X</a>", "a&b.zip", "X"},
      {"<a href=' \n '>X</a>", "", ""},
  };
  // Text is given only beside an address: once the white space is gone from the last address
  // nothing is left, so its "X" is dropped too.
  for (const auto& c : cases) {
    const std::optional<AnchorInfo> info = GetAttributeValue(c.anchor);
    ASSERT_TRUE(info.has_value()) << c.anchor;
    EXPECT_EQ(info->Href, c.href) << c.anchor;
    EXPECT_EQ(info->Text, c.text) << c.anchor;
  }
}

// A script address needs a quoted argument to unwrap. Failure is a missing value, unlike the empty
// Href of an anchor that merely has no address.
TEST(GetAttributeValue, FailsWhenTheAddressCannotBeCut) {
  for (const std::string_view anchor : {
           "<a href='javascript:void(0)'>x</a>",
           "<a href=\"javascript:history.back()\">x</a>",
           "<a href=\"javascript:f('a)\">x</a>",  // one quote of the chosen kind
           "<a href>x=1</a>",                    // the "=" stands after the tag's ">"
       }) {
    EXPECT_FALSE(GetAttributeValue(anchor).has_value()) << anchor;
  }
}

// The reach counts the leading characters that settle address and text, up to and including the
// "</" that ends the text. In the second case the marker, the address and "X" take 17 characters
// and "</" two more, which makes 19. No value means that later text could still change the result.
TEST(UnfinishedAnchorReach, KeepsWhatLaterTextCannotChange) {
  const struct {
    std::string_view anchor;
    std::optional<std::size_t> reach;
  } cases[] = {
      {"<aside class=x><p>text</p>", 2},  // no address yet: only the marker counts
      {"<a href=\"x.zip\">X</b> more", 19},
      {"<a href=\"x.zip\"><b>X</b>", 22},
      {"<a href=x title=\"t\">x</b>", 23},  // the quoted value after "=" is what is read
      {"<a title=\"t\" href=x>x</b>", std::nullopt},
      {"<a href='x.zip'>X</b> more", std::nullopt},  // a double quote may still come
      {"<a href=x.zip>X</b>", std::nullopt},
      {"<a href=\"x.zip\">X", std::nullopt},  // its text still open
      {"<a href=\"x.zip", std::nullopt},
      {"<a hre", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnfinishedAnchorReach(c.anchor), c.reach) << c.anchor;
  }
}

// Dots before the last slash or backslash belong to folders, so "a.b/c" has no extension; neither
// has "x.", with nothing behind its dot.
TEST(GetFileExtension, TakesTheLastSegmentsExtension) {
  const struct {
    std::string_view path, extension;
  } cases[] = {
      {"a/b.ZIP", "ZIP"}, {"a.b/c", ""}, {"c", ""}, {"a\\b.txt", "txt"}, {"x.", ""},
      {"f.php?id=1", "php?id=1"}, {"dl.cgi?f=a.zip", "zip"}, {"a.tar.gz", "gz"}, {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
  }
}

}  // namespace
}  // namespace linkhaul

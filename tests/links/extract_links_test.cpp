#include "links/extract_links.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

namespace linkhaul {
namespace {

using test::ScratchFile;
using Entries = std::vector<std::string>;

constexpr std::string_view kPageUrl = "http://host/dir/page.html";

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(LH_TEST_DATA_DIR) + "/links/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Entries Extract(std::string_view page, const LinkFilter& filter = {}, std::size_t chunkSize = kExtractChunkSize,
                std::string_view pageUrl = kPageUrl) {
  const ScratchFile file(page);
  LinkList list;
  ExtractLinks(pageUrl, file.Path(), filter, list, chunkSize);
  return list.Entries();
}

LinkFilter Filter(std::string search, Items ignore = {}) {
  LinkFilter filter;
  filter.SearchFilter = std::move(search);
  filter.IgnoreItems = std::move(ignore);
  return filter;
}

TEST(ExtractLinks, ReadsEveryFormOfAnchorInPageOrder) {
  const Entries expected = {
      "",
      "http://host/dir/files/one.zip", "One",
      "http://host/two.ZIP", "Two",
      "http://host/dir/three.rar", "Three",
      "http://mirror.example/four.zip", "Four mirror",  // the text of nested elements counts
      "http://host/dir/five.zip", "Five",  // the script call unwrapped; void(0) before it skipped
      // mailto: has nothing to download; "" is the page itself
      "http://host/dir/files/one.zip", "",  // a duplicate stays; an image without alt gives no text
      "http://host/top/six.exe", "Six",
  };
  EXPECT_EQ(Extract(ReadFixture("page.html")), expected);
}

// Whatever the chunk size, every marker cut by a chunk boundary is found and
// the list is the one a reading of the whole page gives.
TEST(ExtractLinks, ChunkBoundariesChangeNothing) {
  const std::string page = ReadFixture("page.html");
  const Entries whole = Extract(page, {}, page.size() + 1);
  ASSERT_EQ(whole.size(), 15u);
  for (std::size_t chunk = 1; chunk <= page.size(); ++chunk) {
    ASSERT_EQ(Extract(page, {}, chunk), whole) << "chunk size " << chunk;
  }
}

// A page read from the disk in several pieces, each cut into chunks, and
// read again for a base element at its end: characters and anchors that
// straddle any of those cuts read as in one piece.
TEST(ExtractLinks, PageLongerThanOneReadReadsAsAWhole) {
  std::string page = "\xEF\xBB\xBF";  // a byte order mark, which no cut may count as text
  for (int i = 0; i < 40000; ++i) {
    page += "<a href=" + std::to_string(i) + ".zip>\xE2\x82\xAC" + std::to_string(i) + "</a>";
  }
  page += "<base href=http://other/>";
  const Entries whole = Extract(page, {}, page.size() + 1);
  ASSERT_EQ(whole.size(), 1u + 2 * 40000);
  EXPECT_EQ(whole[1], "http://other/0.zip");
  EXPECT_EQ(whole.back(), "\xE2\x82\xAC" "39999");
  EXPECT_EQ(Extract(page), whole);
  EXPECT_EQ(Extract(page, {}, 1000), whole);
}

// Of a long unfinished anchor only what decides its address and text is
// kept between chunks; the links stay those of a whole reading.
TEST(ExtractLinks, LongUnfinishedAnchorsReadAsAWhole) {
  std::string filler;
  for (int i = 0; i < 20; ++i) filler += "lorem <b>ipsum</b> dolor ";
  const std::string plain(300, 'x');
  const std::string pages[] = {
      "<aside>" + filler + "<a href=\"x.zip\">X</a><a href=y.zip>Y</a>",  // "href" far behind "<aside"
      "<a href='single.zip'>S</b>" + plain + " title=\"late\" </a>",     // a late double quote wins
      "<a href=\"q.zip\">" + plain + "Q</i>" + filler + "</a>",            // text ends far behind the address
      "<a href=\"r.zip\">" + plain + "</a>",                               // text ends at the end marker
      "<a title=\"" + plain + "\" href=z.zip>Z</a>",
      "<a href=u.zip>U</b>" + filler + "'single' \"dq\"</a><A HREF=v.zip>V</A>",
  };
  for (const std::string& page : pages) {
    const ScratchFile file(page);
    const auto extract = [&](std::size_t chunk) {
      LinkList list;
      ExtractLinks(kPageUrl, file.Path(), {}, list, chunk);
      return list.Entries();
    };
    const Entries whole = extract(page.size());
    ASSERT_GT(whole.size(), 1u) << page;
    for (std::size_t chunk = 1; chunk <= 80; ++chunk) {
      ASSERT_EQ(extract(chunk), whole) << "chunk size " << chunk << " of " << page;
    }
  }
}

TEST(ExtractLinks, AnchorLongerThanSeveralChunks) {
  const std::string title(40000, 't');
  const std::string page = "<a href=a.zip>A</a><a title='" + title + "' href='long.zip'>Long</a><a href=b.zip>B</a>";
  const Entries expected = {"", "http://host/dir/a.zip", "A", "http://host/dir/long.zip", "Long",
                            "http://host/dir/b.zip", "B"};
  EXPECT_EQ(Extract(page), expected);
  EXPECT_EQ(Extract(page, {}, 100), expected);
}

TEST(ExtractLinks, SearchFilterAndIgnoreList) {
  const std::string page =
      "<a href='a/B.GIF'>1</a><a href='a/b.gif?x=1'>2</a><a href='a/b'>3</a>"
      "<a href='Mirror/x.ZIP'>4</a><a href='y.rar'>5</a><a href='z.zip'>6</a>";
  const auto urls = [&](const LinkFilter& filter) {
    std::string texts;
    const Entries entries = Extract(page, filter);
    for (std::size_t i = 2; i < entries.size(); i += 2) texts += entries[i];
    return texts;
  };
  const struct {
    std::string search;
    Items ignore;
    std::string texts;  // of the links kept
  } cases[] = {
      {"", {}, "123456"},
      {"zip;rar", {}, "456"},  // any alternative, case ignored
      {"zip; RAR ", {}, "456"},  // alternatives are trimmed
      {"zip;", {}, "123456"},  // an empty alternative lets everything through
      {"mirror zip", {}, "4"},  // every required term
      {"zip", {}, "46"},
      {"mirror  zip", {}, "4"},  // two spaces: an empty term, found everywhere
      {"nothing", {}, ""},
      {"", {"gif"}, "23456"},  // "gif?x=1" is no ignored extension; "b" has none
      {"", {"gif", "zip"}, "235"},
      {"", {""}, "123456"},  // a blank ignore list ignores nothing
      {"a/", {"gif"}, "23"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(urls(Filter(c.search, c.ignore)), c.texts) << "search «" << c.search << "»";
  }
}

TEST(ExtractLinks, BaseTagOfTheHeadSection) {
  const struct {
    std::string head;
    std::string url;  // that "f.zip" resolves to
  } cases[] = {
      {R"(<head><base href="http://b.example/x/"></head>)", "http://b.example/x/f.zip"},
      {"<head><BASE HREF='http://b.example/y/' /></head>", "http://b.example/y/f.zip"},
      {"<head><base href=http://b.example/z/index.html></head>", "http://b.example/z/f.zip"},
      // A relative base is read against the page address.
      {"<head><base href='/other/'></head>", "http://host/other/f.zip"},
      {"<head><base href='//cdn.example/files/'></head>", "http://cdn.example/files/f.zip"},
      // An invalid base leaves the page address as the base.
      {"<head><base href='http://b.example:99999/'></head>", "http://host/dir/f.zip"},
      // The base tag ends at its ">": a later tag's href is no base.
      {"<head><base target=_top><link href=http://cdn.example/c/ /></head>", "http://host/dir/f.zip"},
      // The first base element with an href counts wherever it stands, even after the links.
      {"<head></head><base href='http://b.example/x/'>", "http://b.example/x/f.zip"},
      {"<base href='/one/'><base href='/two/'>", "http://host/one/f.zip"},
  };
  for (const auto& c : cases) {
    const Entries entries = Extract(c.head + "<a href=f.zip>F</a>");
    ASSERT_EQ(entries.size(), 3u) << c.head;
    EXPECT_EQ(entries[1], c.url) << c.head;
    EXPECT_EQ(Extract("<a href=f.zip>F</a>" + c.head)[1], c.url) << c.head << " after the link";
  }
}

TEST(ExtractLinks, AnchorsAnywhereInThePageCount) {
  const std::string page = "<a href=before.zip>0</a><head><a href=in.zip>1</a></head><a href=after.zip>2</a>";
  const Entries all{"", "http://host/dir/before.zip", "0", "http://host/dir/in.zip", "1", "http://host/dir/after.zip", "2"};
  EXPECT_EQ(Extract(page), all);
  EXPECT_EQ(Extract(page, {}, 40), all);
}

TEST(ExtractLinks, MarkupThatOpensLikeAnAnchor) {
  EXPECT_EQ(Extract("<abbr title='t'>t</abbr><a href='y.zip'>Y</a>"), (Entries{"", "http://host/dir/y.zip", "Y"}));
  EXPECT_EQ(Extract("<a href=x.zip>X</a><aside><a href=y.zip>Y", {}, 8),
            (Entries{"", "http://host/dir/x.zip", "X", "http://host/dir/y.zip", "Y"}));
}

TEST(ExtractLinks, RelativeLinksOfAPageWithoutSchemeAreSkipped) {
  EXPECT_EQ(Extract("<a href=f.zip>F</a><a href='ftp://m/g.zip'>G</a>", {}, kExtractChunkSize, "page.html"),
            (Entries{"", "ftp://m/g.zip", "G"}));
}

TEST(ExtractLinks, ListHoldsPositionZeroAndExactlyTheLinks) {
  const ScratchFile file("<a href=a.zip>A</a>");
  LinkList list;
  list.SetReferrer("kept");
  list.Append("old", "old");
  ExtractLinks(kPageUrl, file.Path(), {}, list);
  EXPECT_EQ(list.Entries(), (Entries{"kept", "http://host/dir/a.zip", "A"}));

  for (const std::string_view page : {"", "<p>no anchors</p>", "<a name=x>x</a>"}) {
    const ScratchFile empty(page);
    ExtractLinks(kPageUrl, empty.Path(), {}, list);
    EXPECT_EQ(list.Entries(), Entries{""}) << page;
  }
}

TEST(ExtractLinks, MissingPageFileLeavesTheListAsItWas) {
  LinkList list;
  list.Append("u", "t");
  ExtractLinks(kPageUrl, std::string(LH_TEST_DATA_DIR) + "/links/no-such-page.html", {}, list);
  EXPECT_EQ(list.Entries(), (Entries{"", "u", "t"}));
}

TEST(ExtractLinks, AddressesAsABrowserFollowsThem) {
  const Entries expected = {
      "",
      "http://host/dir/dl.php?id=1&file=x.zip", "Tom & Jerry",
      "http://host/dir/dl.php?id=2&file=y.zip", "Y",
      "http://host/dir/dl.php?id=3&file=z.zip", "Z",
      "http://host/cgi/get?a=1&b=2&foo;", "Raw",
      "http://files.example/pub/long-name.tar.gz", "Spread over two lines",
      "http://host/dir/spaced.zip", "Quoted",
      "http://host/dir/unquoted.zip", "Unquoted",
      "http://host/dir/caf%C3%A9-%E2%82%AC.zip", "Caf\xC3\xA9\xC2\xA0menu",  // a no-break space is no white space
      "http://host/dir/pic.gif", "Picture",
  };
  const std::string page = ReadFixture("references.html");
  EXPECT_EQ(Extract(page), expected);
  EXPECT_EQ(Extract(page, {}, 61), expected);
}

// A link to the page itself, whatever its fragment, has nothing to fetch;
// an address that only begins like the page's is another.
TEST(ExtractLinks, LinksToThePageItselfAreLeftOut) {
  const Entries expected = {
      "",
      "http://host/dir/page.html?", "Query",
      "http://host/dir/page.html2", "Longer",
      "http://host/dir/page.htm#top", "Shorter",
      "http://host/dir/page.htmx", "Same length",
  };
  EXPECT_EQ(Extract("<a href=''>Empty</a><a href='#top'>Top</a><a href='page.html#a#b'>Fragment</a>"
                    "<a href='page.html?'>Query</a><a href='page.html2'>Longer</a>"
                    "<a href='page.htm#top'>Shorter</a><a href='page.htmx'>Same length</a>"),
            expected);
}

// Under a base of its own, a fragment alone or nothing leads there: a link
// like any other, before the base element (read again once it is known)
// as after it.
TEST(ExtractLinks, AFragmentUnderAnotherBaseIsALink) {
  EXPECT_EQ(Extract("<a href=' #a'>A</a><base href='http://b.example/x/'><a href=''>B</a>"),
            (Entries{"", "http://b.example/x/#a", "A", "http://b.example/x/", "B"}));
}

// The page's own address, short or long, is still known under a base, as
// the one a relative base is read against: links to it are left out.
TEST(ExtractLinks, LinksToThePageAreLeftOutUnderABase) {
  for (const std::string_view pageUrl : {std::string_view("http://h/p"), kPageUrl}) {
    const std::string page = "<base href='../b/'><a href='" + std::string(pageUrl) + "#x'>Page</a><a href='c'>C</a>";
    const std::string base = pageUrl == "http://h/p" ? "http://h/b/c" : "http://host/b/c";
    EXPECT_EQ(Extract(page, {}, kExtractChunkSize, pageUrl), (Entries{"", base, "C"})) << pageUrl;
  }
}

// The filter and the ignore list see the decoded, tidied address.
TEST(ExtractLinks, FilterAndIgnoreListSeeTheDecodedAddress) {
  const std::string page = ReadFixture("references.html");
  const Entries search = Extract(page, Filter("1&file"));
  EXPECT_EQ(search, (Entries{"", "http://host/dir/dl.php?id=1&file=x.zip", "Tom & Jerry"}));
  const Entries ignored = Extract(page, Filter("", {"gif"}));
  EXPECT_EQ(ignored.size(), 17u);
  EXPECT_EQ(ignored.back(), "Caf\xC3\xA9\xC2\xA0menu");
}

TEST(ExtractLinks, NoLimitOnTheNumberOfLinks) {
  std::string page;
  const std::size_t count = 20000;
  for (std::size_t i = 0; i < count; ++i) page += "<a href='f" + std::to_string(i) + ".zip'>F</a>\n";
  const Entries entries = Extract(page);
  ASSERT_EQ(entries.size(), 2 * count + 1);
  EXPECT_EQ(entries[2 * count - 1], "http://host/dir/f19999.zip");
}

}  // namespace
}  // namespace linkhaul

namespace linkhaul {
namespace {

// Texts go over as textContent.trim() gives them: no-break and other Unicode
// spaces at the ends go, those inside stay.
TEST(ExtractLinks, TextTrimmedAsABrowserTrimsIt) {
  const Entries entries = Extract(
      "<a href=a>&nbsp;de&nbsp;</a><a href=b>&#x2003; x&nbsp;y &#x3000;</a><a href=c>&nbsp;</a>"
      "<a href=d>&#xFEFF;&#x200B;z</a>");
  EXPECT_EQ(entries, (Entries{"", "http://host/dir/a", "de", "http://host/dir/b", "x\xC2\xA0y", "http://host/dir/c", "",
                              "http://host/dir/d", "\xE2\x80\x8Bz"}));  // U+200B is no space
}

// One reading for the options window: every link, and beside each the
// address the filter looks at, so filtering later gives what ExtractLinks gives.
TEST(ReadPageLinks, EveryLinkWithTheAddressTheFilterSees) {
  const ScratchFile file("<a href=' x/a.ZIP '>A</a><a href='mailto:m@x'>M</a><a href='b.gif?&amp;q'>B</a>"
                         "<base href='http://other/'>");
  const PageLinks page = ReadPageLinks(kPageUrl, file.Path());
  EXPECT_EQ(page.Links.Entries(), (Entries{"", "http://other/x/a.ZIP", "A", "http://other/b.gif?&q", "B"}));
  EXPECT_EQ(page.Hrefs, (std::vector<std::string>{"x/a.ZIP", "b.gif?&q"}));
  EXPECT_EQ(ReadPageLinks(kPageUrl, file.Path() + ".missing").Links.LinkCount(), 0u);
}

}  // namespace
}  // namespace linkhaul

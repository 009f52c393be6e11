/*
 * Checks the link sort at three levels: the comparison CompareForSort, the generic ShellSortBy,
 * and SortLinks on whole lists. The list tests build a LinkList, sort it in place with an order
 * from ChosenSortOrder and read it back. ListOf makes each text from its URL and UrlsOf checks
 * that text again, so a sort that moved URLs without their texts fails even when the URL order is
 * right.
 */
#include "sort/sort_links.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/text_compare.h"
#include "sort/shell_sort.h"

namespace linkhaul {
namespace {

// Repeated URLs would get equal texts here, so a test of links that differ only in their text has
// to build its list by hand.
LinkList ListOf(const std::vector<std::string>& urls) {
  LinkList list;
  list.SetReferrer("http://h/page.htm");
  for (const auto& url : urls) list.Append(url, "text of " + url);
  return list;
}

// The URLs in list order, each checked to still carry its own text.
std::vector<std::string> UrlsOf(const LinkList& list) {
  std::vector<std::string> urls;
  // Links are numbered from 1, so the loop includes LinkCount() itself; an empty list gives an
  // empty vector.
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
    urls.emplace_back(list.Url(k));
    // A mismatch is recorded and the walk goes on, so the caller still compares the complete
    // order.
    EXPECT_EQ(list.Text(k), "text of " + urls.back());
  }
  return urls;
}

// The key function for plain strings: the item is its own key. The returned reference lasts only
// as long as the item passed in.
const std::string& Itself(const std::string& item) { return item; }

// True means that a, standing before b, has to move behind it. The result is "a is greater,
// ignoring case" flipped by descending: "b" before "a" gives true ascending and false descending.
// Equal keys are not greater, so they give true only when descending.
TEST(CompareForSort, IsGreaterExclusiveOrDescending) {
  const struct {
    std::string_view a, b;
    bool descending, moves;
  } cases[] = {
      {"b", "a", false, true},
      {"a", "b", false, false},
      {"A", "a", false, false},  // equal keys stay in an ascending pass
      {"b", "a", true, false},
      {"a", "b", true, true},
      {"A", "a", true, true},  // and pass each other in a descending one
  };
  for (const auto& c : cases) EXPECT_EQ(CompareForSort(c.a, c.b, c.descending), c.moves) << c.a << c.b << c.descending;
}

// The last row shows that the order does not follow character codes: "|" has a higher code than
// "b", yet "a|z" comes before "ab".
TEST(ShellSort, SortsEitherWayAndMovesEqualKeysOnlyWhenDescending) {
  const struct {
    std::vector<std::string> items;
    bool descending;
    std::vector<std::string> sorted;
  } cases[] = {
      {{}, false, {}},
      {{"x"}, true, {"x"}},
      {{"b", "C", "a"}, false, {"a", "b", "C"}},
      {{"b", "C", "a"}, true, {"C", "b", "a"}},
      {{"a", "A"}, false, {"a", "A"}},
      {{"a", "A"}, true, {"A", "a"}},
      {{"ab", "a", "a|z"}, false, {"a", "a|z", "ab"}},
  };
  // Each row is copied because the sort works in place and the table is const.
  for (auto c : cases) {
    ShellSortBy(c.items, c.descending, Itself);
    EXPECT_EQ(c.items, c.sorted);
  }
}

// The fixed seed gives the same items in every run. Numbers may repeat, but items that compare
// equal here are identical strings, so their order among themselves cannot show and std::sort can
// serve as the reference.
TEST(ShellSort, OrdersLargeInputsCompletely) {
  std::mt19937 random(7);
  std::vector<std::string> items;
  for (int i = 0; i < 5000; ++i) items.push_back(std::to_string(random() % 100000) + "x");
  std::vector<std::string> expected = items;
  // The descending pass starts from the ascending result, not from the random order.
  for (const bool descending : {false, true}) {
    ShellSortBy(items, descending, Itself);
    // std::sort needs a comparison that is false for equal items, so CompareForSort, true for
    // equal keys when descending, could not be used here.
    std::sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
      return descending ? CompareTextNoCase(a, b) > 0 : CompareTextNoCase(a, b) < 0;
    });
    EXPECT_EQ(items, expected);
  }
}

// By extension the rar link leads, and the two zip links fall back to their names, a before b.
// With neither direction chosen the list must stay as it was, whichever key is named.
TEST(SortLinks, OrdersPairsByNameOrExtension) {
  const std::vector<std::string> zips = {"http://h/d/b.zip", "http://h/d/A.rar", "http://h/d/a.zip"};
  const struct {
    std::vector<std::string> urls;
    bool byExtension, ascending, descending;
    std::vector<std::string> sorted;
  } cases[] = {
      {zips, false, true, false, {"http://h/d/A.rar", "http://h/d/a.zip", "http://h/d/b.zip"}},
      {zips, true, true, false, {"http://h/d/A.rar", "http://h/d/a.zip", "http://h/d/b.zip"}},
      {zips, false, false, true, {"http://h/d/b.zip", "http://h/d/a.zip", "http://h/d/A.rar"}},
      {zips, true, false, true, {"http://h/d/b.zip", "http://h/d/a.zip", "http://h/d/A.rar"}},
      {zips, false, true, true, {"http://h/d/b.zip", "http://h/d/a.zip", "http://h/d/A.rar"}},  // descending wins
      {zips, false, false, false, zips},
      {zips, true, false, false, zips},
      {{"http://h/only.zip"}, false, true, false, {"http://h/only.zip"}},
      // A URL ending in "/" has an empty name.
      {{"http://h/a.zip", "http://h/dir/"}, false, true, false, {"http://h/dir/", "http://h/a.zip"}},
      // A name without "." is its own extension.
      {{"http://h/x.zip", "http://h/README", "http://h/y.htm"}, true, true, false,
       {"http://h/y.htm", "http://h/README", "http://h/x.zip"}},
      // A prefix sorts first.
      {{"http://h/ab", "http://h/a"}, false, true, false, {"http://h/a", "http://h/ab"}},
      // Without a "/" past the first character the whole URL is the name.
      {{"nohost", "http://h/m", "/z"}, false, true, false, {"/z", "http://h/m", "nohost"}},
      // Equal names fall back to the URL.
      {{"http://b/f.zip", "http://a/f.zip"}, false, true, false, {"http://a/f.zip", "http://b/f.zip"}},
      // Equal extensions fall back to the name.
      {{"http://h/b.ZIP", "http://h/a.zip"}, true, true, false, {"http://h/a.zip", "http://h/b.ZIP"}},
  };
  for (const auto& c : cases) {
    LinkList list = ListOf(c.urls);
    SortLinks(list, ChosenSortOrder(c.byExtension, c.ascending, c.descending));
    // The first URL labels a failure, so every row needs at least one.
    EXPECT_EQ(UrlsOf(list), c.sorted) << c.urls[0] << " ext=" << c.byExtension << " asc=" << c.ascending
                                      << " desc=" << c.descending;
    EXPECT_EQ(list.Referrer(), "http://h/page.htm");
  }
}

// Names and URLs are equal here apart from case, so the texts decide: "b" moves from first to
// last.
TEST(SortLinks, OrdersEqualNamesByTextAndKeepsEqualKeysAsTheShellSortLeavesThem) {
  LinkList list;
  list.Append("http://h/f.zip", "b");
  list.Append("http://h/f.zip", "A");
  list.Append("http://h/F.zip", "a");
  SortLinks(list, ChosenSortOrder(false, true, false));
  // The second and third keys differ only in case: ascending leaves them as they came.
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"", "http://h/f.zip", "A", "http://h/F.zip", "a",
                                                      "http://h/f.zip", "b"}));
  // This sort starts from the result above, A, a, b. "b" moves to the front, and the two equal
  // keys change places.
  SortLinks(list, ChosenSortOrder(false, false, true));
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"", "http://h/f.zip", "b", "http://h/F.zip", "a",
                                                      "http://h/f.zip", "A"}));
}

TEST(SortLinks, KeepsPairsWithSeparatorsWhole) {
  LinkList list;
  list.Append("http://h/q?a=1|2/z.zip", "one|two");
  list.Append("http://h/b|c.zip", "|");
  list.Append("http://h/a.zip", "plain");
  // All extensions are zip, so the names decide: z.zip, b|c.zip, a.zip, which is also the order
  // they were added in. The ascending sort below is the one that has to move them.
  SortLinks(list, ChosenSortOrder(true, false, true));
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"", "http://h/q?a=1|2/z.zip", "one|two", "http://h/b|c.zip",
                                                      "|", "http://h/a.zip", "plain"}));
  SortLinks(list, ChosenSortOrder(false, true, false));
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"", "http://h/a.zip", "plain", "http://h/b|c.zip", "|",
                                                      "http://h/q?a=1|2/z.zip", "one|two"}));
}

TEST(SortLinks, HandlesListsBeyondSixteenThousandLinks) {
  std::vector<std::string> urls;
  // Adding 100000 keeps every number at six digits, so text order equals number order. The list
  // runs from f120000 down to f100001, and sorting must exactly reverse it.
  for (int i = 20000; i > 0; --i) urls.push_back("http://h/f" + std::to_string(100000 + i) + ".zip");
  LinkList list = ListOf(urls);
  SortLinks(list, ChosenSortOrder(true, true, false));
  std::reverse(urls.begin(), urls.end());
  EXPECT_EQ(UrlsOf(list), urls);
}

}  // namespace
}  // namespace linkhaul

/*
 * Tests what the link picker shows, in which order, and which links it would hand over, along with
 * the helpers that name links, count them and store layout numbers. A test builds a small fixed
 * page, changes the picker through Show and the checking calls, and reads it back through Texts,
 * the rows as shown, and Checked, the links that would go. Row numbers follow the order of the
 * latest Show, so filtering or sorting changes which link a row number means.
 */
#include "app/link_picker.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace linkhaul {
namespace {

using Strings = std::vector<std::string>;

// A page's links as ReadPageLinks gives them: href as written, absolute URL, text.
LinkPicker Picker(const std::vector<std::array<std::string, 3>>& links) {
  // Hrefs and Links are filled in step, so the same position in both belongs to one link.
  PageLinks page;
  for (const auto& link : links) {
    page.Hrefs.push_back(link[0]);
    page.Links.Append(link[1], link[2]);
  }
  return LinkPicker(std::move(page));
}

LinkPicker Sample() {
  return Picker({{"b.zip", "http://h/b.zip", "B"},
                 {"a.pdf", "http://h/a.pdf", "A"},
                 {"mirror/c.zip", "http://m/mirror/c.zip", "C"},
                 {"d.exe", "http://h/d.exe", "D"},
                 {"e.gif", "http://h/e.gif", "E"}});
}

Strings Texts(const LinkPicker& picker) {
  Strings texts;
  for (std::size_t row = 0; row < picker.ShownCount(); ++row) texts.emplace_back(picker.Text(row));
  return texts;
}

Strings Checked(const LinkPicker& picker) {
  Strings texts;
  // LinkList counts from 1, unlike the picker's rows, which start at 0.
  const LinkList list = picker.CheckedLinks();
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) texts.emplace_back(list.Text(k));
  return texts;
}

LinkFilter Filter(std::string search, Items ignore = {}) {
  LinkFilter filter;
  filter.SearchFilter = std::move(search);
  filter.IgnoreItems = std::move(ignore);
  return filter;
}

constexpr SortOrder kNoSort{};
constexpr SortOrder kByName{SortKey::Name, SortDirection::Ascending};
constexpr SortOrder kByExtensionDown{SortKey::Extension, SortDirection::Descending};

TEST(LinkPicker, ShowsWhatTheFilterAndSortLetThrough) {
  LinkPicker picker = Sample();
  EXPECT_EQ(Texts(picker), (Strings{"B", "A", "C", "D", "E"}));
  // Words parted by a space must both match, so "MIRROR zip" leaves C alone, while a semicolon
  // parts alternatives, so "pdf;exe" gives A and D.
  const struct {
    LinkFilter filter;
    SortOrder order;
    Strings texts;
  } cases[] = {
      {Filter("zip"), kNoSort, {"B", "C"}},
      {Filter("MIRROR zip"), kNoSort, {"C"}},
      {Filter("pdf;exe"), kNoSort, {"A", "D"}},
      {Filter("", {"gif", "exe"}), kNoSort, {"B", "A", "C"}},
      {Filter(""), kByName, {"A", "B", "C", "D", "E"}},
      {Filter("", {"gif"}), kByExtensionDown, {"C", "B", "A", "D"}},  // zip zip pdf exe
      {Filter("nothing"), kByName, {}},
  };
  for (const auto& c : cases) {
    // One picker goes through all the cases, so each Show must replace the filter and order of the
    // case before, not narrow them further.
    picker.Show(c.filter, c.order);
    EXPECT_EQ(Texts(picker), c.texts) << "search «" << c.filter.SearchFilter << "»";
  }
}

// The order the window shows is the order a plain run hands over.
TEST(LinkPicker, SortAgreesWithTheRunsSort) {
  LinkPicker picker = Sample();
  for (const SortOrder order : {kByName, kByExtensionDown, SortOrder{SortKey::Extension, SortDirection::Ascending}}) {
    // A fresh Sample is in page order, so both sorts start from the same list, and the tie between
    // the two zip links must fall the same way in both.
    LinkList list = Sample().CheckedLinks();
    SortLinks(list, order);
    picker.Show(Filter(""), order);
    EXPECT_EQ(picker.CheckedLinks().Entries(), list.Entries());
  }
}

TEST(LinkPicker, ChecksSurviveFilteringAndOnlyShownCheckedRowsGo) {
  LinkPicker picker = Sample();
  EXPECT_EQ(Checked(picker), (Strings{"B", "A", "C", "D", "E"}));
  picker.SetRowsChecked({1, 3}, false);  // A, D
  picker.Show(Filter("zip"), kNoSort);
  EXPECT_EQ(Checked(picker), (Strings{"B", "C"}));
  picker.CheckAll(false);  // only B and C: A and D stay unchecked, E checked
  picker.Show(Filter(""), kByName);
  EXPECT_EQ(Checked(picker), (Strings{"E"}));
  // Sorted by name, row 0 is A, which was unchecked as row 1 in page order: a check belongs to the
  // link, not to the row.
  EXPECT_FALSE(picker.IsChecked(0));
  EXPECT_EQ(picker.CheckedShownCount(), 1u);
}

TEST(LinkPicker, QuickChoicesAndKeys) {
  LinkPicker picker = Sample();
  picker.CheckOnly(FileKind::Archives);
  EXPECT_EQ(Checked(picker), (Strings{"B", "C"}));
  picker.InvertChecks();
  EXPECT_EQ(Checked(picker), (Strings{"A", "D", "E"}));
  picker.CheckOnly(FileKind::Programs);
  EXPECT_EQ(Checked(picker), (Strings{"D"}));
  // Space: a mixed selection takes the opposite of its first row.
  picker.ToggleRows({0, 3});  // B unchecked, D checked: both checked
  EXPECT_EQ(Checked(picker), (Strings{"B", "D"}));
  picker.ToggleRows({3, 4});  // D checked, E unchecked: both unchecked
  EXPECT_EQ(Checked(picker), (Strings{"B"}));
  picker.CheckAll(true);
  EXPECT_EQ(picker.CheckedShownCount(), 5u);
}

TEST(LinkPicker, NamesTypesAndKinds) {
  const struct {
    std::string url, name, type;
  } cases[] = {
      {"http://h/dir/Caf%C3%A9%20menu.PDF?x=/y.zip#f", "Caf\xC3\xA9 menu.PDF", "pdf"},
      {"http://h/dir/a%FF.zip", "a%FF.zip", "zip"},  // not UTF-8 decoded: left as it is
      {"http://h/dir/sub/", "sub", ""},
      {"http://h/", "h", ""},
      {"ftp://h:21/x.tar.gz", "x.tar.gz", "gz"},
      {"http://h/.hidden", ".hidden", ""},
      {"magnet:?xt=urn:btih:1", "magnet:?xt=urn:btih:1", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayName(c.url), c.name) << c.url;
    // The type comes from the display name, so the query ?x=/y.zip in the first case cannot supply
    // it: the result is pdf.
    EXPECT_EQ(DisplayType(DisplayName(c.url)), c.type) << c.url;
  }
  EXPECT_EQ(KindOfExtension("GZ"), FileKind::Archives);
  EXPECT_EQ(KindOfExtension("mkv"), FileKind::Video);
  EXPECT_EQ(KindOfExtension("zip rar"), std::nullopt);
  EXPECT_EQ(KindOfExtension(""), std::nullopt);
  EXPECT_EQ(KindOfExtension("html"), std::nullopt);
}

TEST(LinkPicker, CountText) {
  EXPECT_EQ(LinkCountText(143, 2518), "143 of 2,518 links");
  EXPECT_EQ(LinkCountText(1000000, 1234567), "1,000,000 of 1,234,567 links");
  EXPECT_EQ(LinkCountText(1, 1), "1 of 1 link");
  EXPECT_EQ(LinkCountText(0, 0), "0 of 0 links");
}

}  // namespace
}  // namespace linkhaul

#include "app/layout_numbers.h"

namespace linkhaul {
namespace {

TEST(LayoutNumbers, RoundTripAndAnythingElseIsNone) {
  EXPECT_EQ(JoinNumbers({-8, 20, 600, 552}), "-8,20,600,552");
  EXPECT_EQ(SplitNumbers("-8,20, 600 ,552", 4), (std::vector<int>{-8, 20, 600, 552}));
  // A wrong count, an empty field, a letter or a number too large for int rejects the whole
  // string; no partial list comes back.
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,,3,4", "1,2,3,x", "1,2,3,99999999999"}) {
    EXPECT_EQ(SplitNumbers(bad, 4), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace linkhaul

#include "links/link_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace linkhaul {
namespace {

LinkList ListOf(std::size_t count, std::size_t urlSize) {
  LinkList list;
  for (std::size_t k = 1; k <= count; ++k)
    list.Append(std::to_string(k) + std::string(urlSize, 'u'), "t" + std::to_string(k));
  return list;
}

// Links that fill several blocks, one larger than a block, and an empty
// text come back as they went in.
TEST(LinkList, KeepsEveryLinkAcrossBlocks) {
  LinkList list = ListOf(3000, 1000);
  const std::string huge(3 << 20, 'h');
  list.Append(huge, "");
  list.Append("after", "x");
  ASSERT_EQ(list.LinkCount(), 3002u);
  EXPECT_EQ(list.Url(2999), "2999" + std::string(1000, 'u'));
  EXPECT_EQ(list.Text(2999), "t2999");
  EXPECT_EQ(list.Url(3001), huge);
  EXPECT_EQ(list.Text(3001), "");
  EXPECT_EQ(list.Url(3002), "after");
}

// A list long enough that its entries move from the heap into pages.
TEST(LinkList, KeepsEveryLinkOfALongList) {
  const LinkList list = ListOf(300000, 2);
  ASSERT_EQ(list.LinkCount(), 300000u);
  for (const std::size_t k : {1, 65536, 65537, 262144, 262145, 300000}) {
    EXPECT_EQ(list.Url(k), std::to_string(k) + "uu");
    EXPECT_EQ(list.Text(k), "t" + std::to_string(k));
  }
}

TEST(LinkList, AJoinedAddressIsLeftOutWhenKeepSaysNo) {
  LinkList list;
  EXPECT_FALSE(list.AppendJoined("http://h/", "a", "no", [](std::string_view) { return false; }));
  std::string seen;
  EXPECT_TRUE(list.AppendJoined("http://h/", "b", "yes", [&](std::string_view url) {
    seen = url;
    return true;
  }));
  EXPECT_EQ(seen, "http://h/b");
  ASSERT_EQ(list.LinkCount(), 1u);
  EXPECT_EQ(list.Url(1), "http://h/b");
  EXPECT_EQ(list.Text(1), "yes");
}

// An address written in place may take less than the room asked for it:
// its text, and the next link, follow what it took.
TEST(LinkList, AWrittenAddressTakesWhatItWrote) {
  LinkList list;
  const auto keep = [](std::string_view) { return true; };
  const auto write = [](char* url) {
    const std::string_view address = "http://h/%41";
    return std::copy(address.begin(), address.end(), url);
  };
  EXPECT_TRUE(list.AppendWritten(40, write, "first", keep));
  EXPECT_FALSE(list.AppendWritten(40, write, "left out", [](std::string_view) { return false; }));
  list.Append("http://h/next", "second");
  ASSERT_EQ(list.LinkCount(), 2u);
  EXPECT_EQ(list.Url(1), "http://h/%41");
  EXPECT_EQ(list.Text(1), "first");
  EXPECT_EQ(list.Url(2), "http://h/next");
  EXPECT_EQ(list.Text(2), "second");
}

// A copy holds the same links, and each list then takes links of its own.
TEST(LinkList, ACopyIsAListOfItsOwn) {
  LinkList original = ListOf(1500, 1000);
  LinkList copy = original;
  copy.Append("copy", "c");
  original.Append("original", "o");
  LinkList assigned;
  assigned.Append("gone", "g");
  assigned = copy;
  ASSERT_EQ(copy.LinkCount(), 1501u);
  ASSERT_EQ(assigned.LinkCount(), 1501u);
  EXPECT_EQ(copy.Url(1500), original.Url(1500));
  EXPECT_EQ(copy.Url(1501), "copy");
  EXPECT_EQ(assigned.Url(1501), "copy");
  EXPECT_EQ(original.Url(1501), "original");
  EXPECT_EQ(original.Text(1501), "o");
}

}  // namespace
}  // namespace linkhaul

/*
 * Checks splitting a text at a separator and the count convention for the resulting list, in which
 * an empty text gives no element at all.
 */
#include "base/string_items.h"

#include <gtest/gtest.h>

namespace linkhaul {
namespace {

TEST(SplitItems, KeepsEveryPieceUntrimmed) {
  EXPECT_EQ(SplitItems("", ';'), Items{});
  EXPECT_EQ(SplitItems("a;;b", ';'), (Items{"a", "", "b"}));
  EXPECT_EQ(SplitItems("a;", ';'), (Items{"a", ""}));
  EXPECT_EQ(SplitItems(";", ';'), (Items{"", ""}));
  EXPECT_EQ(SplitItems(" a ; b", ';'), (Items{" a ", " b"}));
}

TEST(CountItems, MinusOneForNoElementZeroForOneEmptyElement) {
  EXPECT_EQ(CountItems(Items{}), -1);
  EXPECT_EQ(CountItems(SplitItems("", ';')), -1);
  EXPECT_EQ(CountItems(SplitItems("abc", ';')), 1);
  EXPECT_EQ(CountItems(SplitItems("a;b", ';')), 2);
  // Splitting never gives a single empty element, so this list is built by hand.
  EXPECT_EQ(CountItems(Items{""}), 0);
  EXPECT_EQ(CountItems(Items{"", ""}), 2);
}

}  // namespace
}  // namespace linkhaul

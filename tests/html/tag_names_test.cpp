/*
 * Checks that LookupTag turns a lower-case element name into its TagId and that TagName turns the
 * TagId back into the same name.
 */
#include "html/tag_names.h"

#include <gtest/gtest.h>

namespace linkhaul {
namespace {

TEST(TagNames, KnowsTheNamesThatDecideLinksAndNothingElse) {
  EXPECT_EQ(LookupTag("a"), TagId::kA);
  EXPECT_EQ(LookupTag("area"), TagId::kArea);
  EXPECT_EQ(LookupTag("annotation-xml"), TagId::kAnnotationXml);
  EXPECT_EQ(LookupTag("foreignobject"), TagId::kForeignObject);
  EXPECT_EQ(LookupTag("h6"), TagId::kH6);
  EXPECT_EQ(LookupTag("xmp"), TagId::kXmp);
  // The match covers the whole name and does not fold case: one letter too many, or a capital "A",
  // gives kOther.
  for (const char* other : {"", "abbr", "audio", "aa", "svgx", "foreignobjects", "A", "1", "-a", "h7"}) {
    EXPECT_EQ(LookupTag(other), TagId::kOther) << other;
  }
}

TEST(TagNames, GiveEachKnownElementItsName) {
  for (const char* name : {"a", "annotation-xml", "foreignobject", "h1", "xmp"}) {
    EXPECT_EQ(TagName(LookupTag(name)), name);
  }
  EXPECT_EQ(TagName(TagId::kOther), "");
}

}  // namespace
}  // namespace linkhaul

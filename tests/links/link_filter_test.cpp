/*
 * Checks how an extension is cut from an address: what follows the last dot behind the last slash
 * or backslash, query included, so "f.php?id=1" gives "php?id=1".
 */
#include "links/link_filter.h"

#include <gtest/gtest.h>

#include <string_view>

namespace linkhaul {
namespace {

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

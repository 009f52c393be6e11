/*
 * Pins how ResolveRelative joins a link to the address of its base. Each table of links is run
 * against one base through ExpectResolved. The standard's own examples come first, then links and
 * bases as pages have them, where it matters whether the base ends in a slash. The last test
 * covers bases without a scheme, which give an empty string.
 */
#include "links/resolve_relative.h"

#include <gtest/gtest.h>

namespace linkhaul {
namespace {

// One link and the address it must give; the views refer to string literals, which outlive every
// use.
struct ResolveCase {
  std::string_view link, expected;
};

// EXPECT lets the remaining links run after a wrong one. The message names base and link because
// every table fails on this same line.
void ExpectResolved(std::string_view base, std::initializer_list<ResolveCase> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveRelative(base, c.link), c.expected) << "base «" << base << "» link «" << c.link << "»";
  }
}

// The normal and abnormal examples of the generic URI syntax (RFC 3986, 5.4).
TEST(ResolveRelative, StandardNormalExamples) {
  // The base has the path /b/c/d;p and the query q. A link with a path of its own replaces what
  // follows the last slash: "../g" makes /b/c/../g, which shortens to /b/g. A query alone keeps
  // the file, so "?y" gives d;p?y, and a fragment alone keeps the old query as well.
  ExpectResolved("http://a/b/c/d;p?q", {
                                           {"g:h", "g:h"},
                                           {"g", "http://a/b/c/g"},
                                           {"./g", "http://a/b/c/g"},
                                           {"g/", "http://a/b/c/g/"},
                                           {"/g", "http://a/g"},
                                           {"//g", "http://g"},
                                           {"?y", "http://a/b/c/d;p?y"},
                                           {"g?y", "http://a/b/c/g?y"},
                                           {"#s", "http://a/b/c/d;p?q#s"},
                                           {"g#s", "http://a/b/c/g#s"},
                                           {"g?y#s", "http://a/b/c/g?y#s"},
                                           {";x", "http://a/b/c/;x"},
                                           {"g;x", "http://a/b/c/g;x"},
                                           {"g;x?y#s", "http://a/b/c/g;x?y#s"},
                                           {"", "http://a/b/c/d;p?q"},
                                           {".", "http://a/b/c/"},
                                           {"./", "http://a/b/c/"},
                                           {"..", "http://a/b/"},
                                           {"../", "http://a/b/"},
                                           {"../g", "http://a/b/g"},
                                           {"../..", "http://a/"},
                                           {"../../", "http://a/"},
                                           {"../../g", "http://a/g"},
                                       });
}

TEST(ResolveRelative, StandardAbnormalExamples) {
  // Steps above the root are dropped: from /b/c/ two of them reach the root and the third changes
  // nothing, so "../../../g" gives /g. Only a whole segment "." or ".." is a step, which leaves
  // "g." and "..g" as names, and dots behind "?" or "#" are not touched. "http:g" has a scheme, so
  // it stands as it is even though the base has the same one.
  ExpectResolved("http://a/b/c/d;p?q", {
                                           {"../../../g", "http://a/g"},
                                           {"../../../../g", "http://a/g"},
                                           {"/./g", "http://a/g"},
                                           {"/../g", "http://a/g"},
                                           {"g.", "http://a/b/c/g."},
                                           {".g", "http://a/b/c/.g"},
                                           {"g..", "http://a/b/c/g.."},
                                           {"..g", "http://a/b/c/..g"},
                                           {"./../g", "http://a/b/g"},
                                           {"./g/.", "http://a/b/c/g/"},
                                           {"g/./h", "http://a/b/c/g/h"},
                                           {"g/../h", "http://a/b/c/h"},
                                           {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
                                           {"g;x=1/../y", "http://a/b/c/y"},
                                           {"g?y/./x", "http://a/b/c/g?y/./x"},
                                           {"g?y/../x", "http://a/b/c/g?y/../x"},
                                           {"g#s/./x", "http://a/b/c/g#s/./x"},
                                           {"g#s/../x", "http://a/b/c/g#s/../x"},
                                           {"http:g", "http:g"},  // strict parsing
                                       });
}

// The cases a page's links meet, with the standard's answer throughout.
TEST(ResolveRelative, PageLinksAgainstAFileInAFolder) {
  // The colon in "page.htm?t=1:2" comes after the "?" and so marks no scheme; the link stays
  // relative. A result that names a folder keeps its closing slash: ".." from /dir/sub/ gives
  // /dir/.
  ExpectResolved("http://host/dir/sub/page.html", {
                                                      {"//mirror/x.js", "http://mirror/x.js"},
                                                      {"/abs/x.zip", "http://host/abs/x.zip"},
                                                      {"x.zip", "http://host/dir/sub/x.zip"},
                                                      {"./x.zip", "http://host/dir/sub/x.zip"},
                                                      {"../x.zip", "http://host/dir/x.zip"},
                                                      {"../../x.zip", "http://host/x.zip"},
                                                      {"../../../x.zip", "http://host/x.zip"},
                                                      {"..", "http://host/dir/"},
                                                      {"../", "http://host/dir/"},
                                                      {"../..", "http://host/"},
                                                      {".", "http://host/dir/sub/"},
                                                      {"./", "http://host/dir/sub/"},
                                                      {"sub2/", "http://host/dir/sub/sub2/"},
                                                      {"a/../b", "http://host/dir/sub/b"},
                                                      {"a/./b", "http://host/dir/sub/a/b"},
                                                      {".hidden", "http://host/dir/sub/.hidden"},
                                                      {"?p=2", "http://host/dir/sub/page.html?p=2"},
                                                      {"#top", "http://host/dir/sub/page.html#top"},
                                                      {"page.htm?t=1:2", "http://host/dir/sub/page.htm?t=1:2"},
                                                      {"ftp://m/f.zip", "ftp://m/f.zip"},
                                                  });
}

TEST(ResolveRelative, PageLinksAgainstOtherBases) {
  // All three bases have the root as their folder. The bare host needs a "/" put in, or "x.zip"
  // would run into the host name.
  for (const std::string_view base : {"http://host", "http://host/", "http://host/page.html"}) {
    ExpectResolved(base, {
                             {"x.zip", "http://host/x.zip"},
                             {"./x.zip", "http://host/x.zip"},
                             {"../x.zip", "http://host/x.zip"},
                             {"..", "http://host/"},
                         });
  }
  // The closing slash makes dir the folder itself, so ".." leaves it for the root.
  ExpectResolved("http://host/dir/", {{"../x.zip", "http://host/x.zip"}, {"..", "http://host/"}});
  // A page without an extension is a file; a folder keeps its dotted name.
  ExpectResolved("http://host/downloads/linux", {{"f.zip", "http://host/downloads/f.zip"}});
  ExpectResolved("http://host/v1.2/", {{"f.zip", "http://host/v1.2/f.zip"}});
  // The base's query and fragment stay behind; its parameters are path.
  ExpectResolved("http://host/a/p.php?x=1#f", {{"g", "http://host/a/g"}, {"", "http://host/a/p.php?x=1"}});
}

// A scheme starts with a letter, so "1x:" is none. The result is then empty even for a link that
// is a full address by itself.
TEST(ResolveRelative, NothingWithoutABaseScheme) {
  for (const std::string_view base : {"", "host/dir/page.html", "/dir/page.html", "1x://host/"}) {
    EXPECT_EQ(ResolveRelative(base, "x.zip"), "") << base;
    EXPECT_EQ(ResolveRelative(base, "http://h/x.zip"), "") << base;
  }
}

}  // namespace
}  // namespace linkhaul

/*
 * Pins down how ParseUrl cuts a URL, first by comparing whole UrlParts values, then by looking at
 * the scheme alone for texts whose colon may or may not end one. The rows cover delimiters that
 * are missing, repeated or out of order. PrintTo makes a failed comparison show the fields one by
 * one.
 */
#include "links/url_parts.h"

#include <gtest/gtest.h>

#include <ostream>

namespace linkhaul {

// gtest finds this by argument-dependent lookup in the namespace of UrlParts, so it has to stand
// outside the unnamed namespace.
void PrintTo(const UrlParts& p, std::ostream* os) {
  *os << "{" << p.Scheme << " | " << p.NetLoc << " | " << p.Path << " | " << p.Params << " | " << p.Query
      << " | " << p.Fragment << "}";
}

namespace {

TEST(ParseUrl, CutsTheSixComponents) {
  // After a host the path loses its leading slash and one trailing slash: "/dir//" becomes "dir/".
  // Without a host "/dir/f.html" keeps its slash. The fragment starts after the last "#", so
  // "a#b#c" gives the path "a#b" and the fragment "c". A host runs up to the next "/", which is
  // why "host?x=1" stays whole while the query is filled as well.
  const struct {
    std::string_view url;
    UrlParts expected;  // scheme, netloc, path, params, query, fragment
  } cases[] = {
      {"http://host/a/b/c.html;p?q=1#f", {"http", "host", "a/b/c.html", "p", "q=1", "f"}},
      {"http://host/a/b/c.html;p?q=1#", {"http", "host", "a/b/c.html", "p", "q=1", ""}},
      {"http://host/a/b/c.html;p?", {"http", "host", "a/b/c.html", "p", "", ""}},
      {"http://host/a/b/c.html;", {"http", "host", "a/b/c.html", "", "", ""}},
      {"http://host/a/b/c.html;p#f", {"http", "host", "a/b/c.html", "p", "", "f"}},
      {"http://host/a/b/c.html?q=1;x", {"http", "host", "a/b/c.html", "", "q=1;x", ""}},
      {"http://host", {"http", "host", "", "", "", ""}},
      {"http://host/", {"http", "host", "", "", "", ""}},
      {"http://host/dir/", {"http", "host", "dir", "", "", ""}},
      {"http://host/dir//", {"http", "host", "dir/", "", "", ""}},
      {"http://host?x=1", {"http", "host?x=1", "", "", "x=1", ""}},
      {"dir/f.html", {"", "", "dir/f.html", "", "", ""}},
      {"/dir/f.html", {"", "", "/dir/f.html", "", "", ""}},
      {"#top", {"", "", "", "", "", "top"}},
      {"?a=1", {"", "", "", "", "a=1", ""}},
      {"a#b#c", {"", "", "a#b", "", "", "c"}},
      {"", {}},
      // Delimiters out of order leave just the affected field empty.
      {"a#b?c", {"", "", "a#b", "", "", "b?c"}},
      {"http://host?x/y", {"http", "host?x", "", "", "x/y", ""}},
      // Without "//" the path starts at the first character, scheme included.
      {"about:blank", {"about", "", "about:blank", "", "", ""}},
      {"mailto:a@b.c", {"mailto", "", "mailto:a@b.c", "", "", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseUrl(c.url), c.expected) << c.url;
  }
}

TEST(ParseUrl, SchemeOnlyWhenTheTextBeforeTheColonIsAValidScheme) {
  const struct {
    std::string_view url, scheme;
  } cases[] = {
      {"http://h/x", "http"},
      {"svn+ssh://h/x", "svn+ssh"},
      {"z39.50s://h", "z39.50s"},
      {"HTTP://h/", "HTTP"},
      {"C:\\dir\\f.htm", ""},   // a drive letter
      {"page.htm?t=1:2", ""},   // ":" in the query
      {"/files/a:b.zip", ""},   // ":" in the path
      {"1ab:x", ""},            // must start with a letter
      {":x", ""},
      {"a_b:x", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseUrl(c.url).Scheme, c.scheme) << c.url;
  }
  // With no scheme recognised, the colon and what precedes it stay in the path.
  EXPECT_EQ(ParseUrl("C:\\dir\\f.htm").Path, "C:\\dir\\f.htm");
  EXPECT_EQ(ParseUrl("page.htm?t=1:2").Path, "page.htm");
}

}  // namespace
}  // namespace linkhaul

#include "url/url.h"

#include <gtest/gtest.h>

#include <vector>

#include "encoding/text_encoder.h"
#include "url/url_input.h"

namespace linkhaul {
namespace {

constexpr char kFailure[] = "failure";

std::string Resolved(std::string_view base, std::string_view href, const QueryEncoder* encoder = nullptr) {
  const std::optional<Url> baseUrl = ParseUrl(base);
  if (!baseUrl) return "invalid base";
  const UrlResolver resolver(*baseUrl, encoder);
  const std::optional<std::string> resolved = resolver.Resolve(href);
  // Appended to a list's text, the address is the same whatever stands
  // before it (here a scheme whose queries would not go in the page's
  // encoding), and nothing is left behind when it is invalid.
  std::string appended = "ws:";
  EXPECT_EQ(resolver.ResolveInto(href, appended), resolved.has_value()) << href;
  EXPECT_EQ(appended, "ws:" + resolved.value_or("")) << href;
  // Tidied first, as the extraction hands it over, it resolves alike.
  std::string tidied;
  EXPECT_EQ(resolver.ResolveInto(url_internal::CleanInput(href), tidied), resolved.has_value()) << href;
  EXPECT_EQ(tidied, resolved.value_or("")) << href;
  return resolved.value_or(kFailure);
}

// The pieces a page's link comes as, found in its text as it stands, give
// the address the parser gives; a link that needs tidying comes as none.
void ExpectPiecesAgree(const UrlResolver& resolver, const std::string& href,
                       const std::optional<std::string>& expected) {
  const bool tidy = url_internal::CleanInput(href).Text() == href;
  if (const std::optional<UrlResolver::Joined> joined = resolver.JoinedAddress(href)) {
    EXPECT_TRUE(tidy) << "joined pieces of «" << href << "»";
    EXPECT_EQ(std::string(joined->head) + std::string(joined->tail), expected) << "href «" << href << "»";
  }
  if (const std::optional<UrlResolver::Encoded> encoded = resolver.EncodedAddress(href)) {
    EXPECT_TRUE(tidy) << "written pieces of «" << href << "»";
    std::string written(encoded->MostSize(), '\0');
    written.resize(static_cast<std::size_t>(encoded->WriteTo(written.data()) - written.data()));
    EXPECT_EQ(written, expected) << "href «" << href << "»";
  }
}

struct ResolveCase {
  std::string_view href, expected;
};

void ExpectResolved(std::string_view base, std::initializer_list<ResolveCase> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(Resolved(base, c.href), c.expected) << "base «" << base << "» href «" << c.href << "»";
  }
}

// Links that the RFC 3986 reading handed over otherwise than a click in a
// browser fetches.
TEST(UrlResolver, LinksAsBrowsersFollowThem) {
  ExpectResolved("http://example.org/foo/bar",
                 {
                     {"files\\setup.exe", "http://example.org/foo/files/setup.exe"},
                     {"My File.zip", "http://example.org/foo/My%20File.zip"},
                     {"M\xC3\xBCller.pdf", "http://example.org/foo/M%C3%BCller.pdf"},
                     {"http:foo.com", "http://example.org/foo/foo.com"},
                     {"http://f:/c", "http://f/c"},
                     {"http://EXAMPLE.org:80/a", "http://example.org/a"},
                     {"http://Dl-2.EXAMPLE.org/a", "http://dl-2.example.org/a"},
                     {"http://b\u00FCcher.example/x.zip", "http://xn--bcher-kva.example/x.zip"},
                     {"http://f:999999/c", kFailure},
                     {"http://f:b/c", kFailure},
                     {"http://0x7f.1/", "http://127.0.0.1/"},
                     {"//g", "http://g/"},
                     {" x.zip\t", "http://example.org/foo/x.zip"},
                     {"dl.php?f=a b&q='1'", "http://example.org/foo/dl.php?f=a%20b&q=%271%27"},
                     {"#top", "http://example.org/foo/bar#top"},
                 });
}

// The examples of RFC 3986, 5.4, on which browsers agree with it ("//g"
// and "http:g" they read otherwise: see above).
TEST(UrlResolver, GenericSyntaxExamples) {
  ExpectResolved("http://a/b/c/d;p?q", {
                                           {"g:h", "g:h"},
                                           {"g", "http://a/b/c/g"},
                                           {"./g", "http://a/b/c/g"},
                                           {"g/", "http://a/b/c/g/"},
                                           {"/g", "http://a/g"},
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
                                       });
}

TEST(UrlResolver, PageLinksAgainstOtherBases) {
  for (const std::string_view base : {"http://host", "http://host/", "http://host/page.html"}) {
    ExpectResolved(base, {{"x.zip", "http://host/x.zip"}, {"../x.zip", "http://host/x.zip"}, {"..", "http://host/"}});
  }
  ExpectResolved("http://host/downloads/linux", {{"f.zip", "http://host/downloads/f.zip"}});
  // The base's query and fragment stay behind, except for a fragment link.
  ExpectResolved("http://host/a/p.php?x=1#f",
                 {{"g", "http://host/a/g"}, {"", "http://host/a/p.php?x=1"}, {"#h", "http://host/a/p.php?x=1#h"}});
  ExpectResolved("https://u:p@host:8080/a/", {{"b", "https://u:p@host:8080/a/b"}, {"/c", "https://u:p@host:8080/c"}});
  // Against an address with an opaque path only a fragment link resolves.
  ExpectResolved("mailto:me@example.org", {{"x.zip", kFailure}, {"#f", "mailto:me@example.org#f"}});
  ExpectResolved("file:///C:/dir/page.html", {{"../../x.zip", "file:///C:/x.zip"}, {"/y.zip", "file:///C:/y.zip"}});
}

// The resolver's short path must give exactly what the parser gives, for
// every form a link can take. The links are all strings of up to three of
// these pieces.
TEST(UrlResolver, AgreesWithTheParserOnEveryForm) {
  const std::vector<std::string> pieces = {
      "a", "/", "\\", ".", "..", "%2e", "%2E", "?",  "#",     " ",        "\xC3\xBC", "'",     "\"",        "<",
      "`", "{", ":",  "@", "1",  "0x",  "\t",  "C|", "http:", "HTTP://X", "ws://h",   "xn--a", "ftp://1.2",
      "_", "+",
  };
  const std::vector<std::string> bases = {
      "http://host/dir/page.html",
      "https://u:p@host:8080/a/b/?q=1#f",
      "http://host",
      "ws://h/x?y",
      "ftp://h/a/",
      "file:///C:/dir/f",
      "sc://h/p",
      "mailto:x",
  };
  std::vector<std::string> hrefs = {""};
  for (const std::string& a : pieces) {
    hrefs.push_back(a);
    for (const std::string& b : pieces) {
      hrefs.push_back(a + b);
      for (const std::string& c : pieces) hrefs.push_back(a + b + c);
    }
  }
  for (const std::string& base : bases) {
    const Url baseUrl = *ParseUrl(base);
    const UrlResolver resolver(baseUrl);
    for (const std::string& href : hrefs) {
      const std::optional<Url> parsed = ParseUrl(href, &baseUrl);
      std::optional<std::string> expected;
      if (parsed) expected = Serialize(*parsed);
      ASSERT_EQ(resolver.Resolve(href), expected) << "base «" << base << "» href «" << href << "»";
      ExpectPiecesAgree(resolver, href, expected);
    }
  }
}

// A base put together by hand may have a host and no path, which the
// parser never gives: its links still resolve as the parser reads them.
TEST(UrlResolver, ABaseWithAHostButNoPathAgreesWithTheParser) {
  Url base;
  base.Scheme = "http";
  base.Host = "host";
  base.Query = "q";
  const UrlResolver resolver(base);
  for (const std::string href : {"", "x.zip", "../x.zip", "a/b", "/y", "?r", "#f", "http://h/z"}) {
    const std::optional<Url> parsed = ParseUrl(href, &base);
    const std::optional<std::string> expected = parsed ? std::optional(Serialize(*parsed)) : std::nullopt;
    EXPECT_EQ(resolver.Resolve(href), expected) << "href «" << href << "»";
    ExpectPiecesAgree(resolver, href, expected);
  }
}

// Long links are looked through sixteen bytes at a time: a piece that
// changes how the link is written must count wherever it falls in a block
// or in the bytes left after the last one.
TEST(UrlResolver, AgreesWithTheParserWherePiecesFallInLongLinks) {
  const std::vector<std::string> pieces = {"",   " ",  "/", "\\", "/.",  "/..", "/%2e/", "/../",    "?",
                                           "?'", "?`", "#", "#`", "#?'", "??",  "{",     "\xC3\xBC",
                                           ":",  "_:", "+:", "/:"};
  const Url base = *ParseUrl("http://host/dir/sub/page.html");
  const UrlResolver resolver(base);
  for (const std::string_view head : {"", "../", "../../", "./../.././", "../../../../../", "/", "?", "#", "http://h/"}) {
    for (std::size_t before = 0; before <= 33; ++before) {
      for (const std::string& piece : pieces) {
        for (const std::size_t after : {0, 1, 15, 16}) {
          const std::string href = std::string(head) + std::string(before, 'a') + piece + std::string(after, 'b');
          const std::optional<Url> parsed = ParseUrl(href, &base);
          const std::optional<std::string> expected = parsed ? std::optional(Serialize(*parsed)) : std::nullopt;
          ASSERT_EQ(resolver.Resolve(href), expected) << "href «" << href << "»";
          ExpectPiecesAgree(resolver, href, expected);
        }
      }
    }
  }
}

// A query, and a fragment after it, are passed over sixteen bytes at a time
// where they hold nothing to encode: every byte must count wherever it falls.
TEST(UrlResolver, AgreesWithTheParserOnEveryByteOfAQueryOrFragment) {
  const Url base = *ParseUrl("http://host/dir/page.html");
  const UrlResolver resolver(base);
  for (int byte = 1; byte < 256; ++byte) {
    const std::string b(1, static_cast<char>(byte));
    for (const std::size_t at : {0, 5, 14, 15, 16, 17, 31, 40}) {
      const std::string run(at, 'q');
      for (const std::string& href : {"p?" + run + b + "=1&x=%41", "p?" + run + b, "?" + run + "&" + b + "/",
                                      "p?a#" + run + b + "&z", "p?" + run + "#" + b + run}) {
        const std::optional<Url> parsed = ParseUrl(href, &base);
        const std::optional<std::string> expected = parsed ? std::optional(Serialize(*parsed)) : std::nullopt;
        ASSERT_EQ(resolver.Resolve(href), expected) << "byte " << byte << " href «" << href << "»";
        ExpectPiecesAgree(resolver, href, expected);
      }
    }
  }
}

// Links whose path differs from one written as it stands only by bytes to
// encode are written in place; any other change, or text to tidy, is left
// to the resolver's other paths.
TEST(UrlResolver, WritesPathsToEncodeInPlace) {
  const UrlResolver resolver(*ParseUrl("http://host/dir/sub/page.html?q"));
  const auto written = [&](std::string_view href) -> std::optional<std::string> {
    const std::optional<UrlResolver::Encoded> encoded = resolver.EncodedAddress(href);
    if (!encoded) return std::nullopt;
    std::string out(encoded->MostSize(), '\0');
    out.resize(static_cast<std::size_t>(encoded->WriteTo(out.data()) - out.data()));
    return out;
  };
  const std::pair<std::string_view, std::string_view> inPlace[] = {
      {"files/M\xC3\xBCller-2.pdf", "http://host/dir/sub/files/M%C3%BCller-2.pdf"},
      {"../a b/c d.zip?x=1#top", "http://host/dir/a%20b/c%20d.zip?x=1#top"},
      {"/\xE6\x97\xA5`{}\"<>", "http://host/%E6%97%A5%60%7B%7D%22%3C%3E"},
      {"./../../../x%zz\x7F", "http://host/x%zz%7F"},
      {"plain/%2ex", "http://host/dir/sub/plain/%2ex"},
  };
  for (const auto& [href, expected] : inPlace) EXPECT_EQ(written(href), std::optional<std::string>(expected)) << href;
  for (const std::string_view href :
       {" a\xC3\xBC", "a\xC3\xBC ", "a\tb\xC3\xBC", "\xC3\xBC/../x", "\xC3\xBC/%2E", "\xC3\xBC\\x", "a\xC3\xBC:x",
        "x?\xC3\xBC", "x#\xC3\xBC", "//h/\xC3\xBC", "?\xC3\xBC", "a\x01b"}) {
    EXPECT_EQ(written(href), std::nullopt) << href;
  }
}

// An absolute link's host is read sixteen bytes at once where as many
// follow its start: every form of label and end of host, at every length
// around the block's, must read as the parser reads it.
TEST(UrlResolver, AgreesWithTheParserOnHostsReadAtOnce) {
  const std::vector<std::string> labels = {"",    "a", "ab1", "x",  "xn--ab",        "12",      "0x7f",
                                           "a-b", "A", "a_b", "9a", "abcdefghijklm", "\xC3\xBC"};
  const std::vector<std::string> ends = {"", "/", "/p", "?q", "#f", ":80/", "@h/", " /", "\\", "%41/", "."};
  const Url base = *ParseUrl("http://host/dir/page.html");
  const UrlResolver resolver(base);
  for (const std::string& a : labels) {
    for (const std::string& b : labels) {
      for (const std::string& c : {std::string(), std::string("."), std::string(".a"), std::string(".1.")}) {
        for (const std::string& end : ends) {
          // Sixteen bytes or more after the host's start, whatever its length.
          const std::string href = "https://" + a + "." + b + c + end + "/" + std::string(16, 'p');
          const std::optional<Url> parsed = ParseUrl(href, &base);
          ASSERT_EQ(resolver.Resolve(href), parsed ? std::optional(Serialize(*parsed)) : std::nullopt)
              << "href «" << href << "»";
        }
      }
    }
  }
}

// Addresses written as the parser writes them are split, and read as it
// reads them; every other is left to it.
TEST(ParsePlainAddress, SplitsOnlyWhatTheParserWritesAsItStands) {
  const std::vector<std::string> split = {
      "http://example.org/", "https://doc.example.org/std/index.html", "ws://h/a?q#f", "ftp://h./x/y/",
      "http://h/a?b/c?d#e?f#g", "https://h/#", "http://h/a/?", "http://h//a//b/",
  };
  const std::vector<std::string> left = {
      "http://example.org", "HTTP://h/", "http://H/", "http://h:80/", "http://u@h/", "http://1.2.3.4/",
      "http://xn--nxasmq6b.com/", "file:///x", "foo://h/x", "mailto:a@b", "http://h/a/../b", "http://h/%2e/",
      "http://h/a b", "http://h/a\\b", " http://h/", "http://h/\t", "http://h/\xC3\xBC", "http://h/?\xC3\xBC",
      "http://h/#a b", "http://h/a\n", "http://h.0x1/", "https:/h/", "",
  };
  for (const std::string& address : split) {
    const std::optional<Url> plain = ParsePlainAddress(address);
    ASSERT_TRUE(plain) << address;
    EXPECT_EQ(*plain, *ParseUrl(address)) << address;
    EXPECT_EQ(Serialize(*plain, true), address.substr(0, address.find('#'))) << address;
  }
  for (const std::string& address : left) EXPECT_FALSE(ParsePlainAddress(address)) << address;
}

// A windows-1252 page: Latin-1 and the euro sign as one byte each, other
// characters as "&#N;" (or "%26%23N%3B"). Counts its calls.
class Windows1252 : public QueryEncoder {
 public:
  explicit Windows1252(std::string_view referencePrefix = "&#", std::string_view referenceSuffix = ";")
      : prefix_(referencePrefix), suffix_(referenceSuffix) {}

  std::string Encode(std::string_view utf8) const override {
    ++calls;
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      unsigned long c = lead & (0xFFu >> (length + 1));
      for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
      i += length;
      if (c >= 0xA0 && c <= 0xFF) {
        out.push_back(static_cast<char>(c));
      } else if (c == 0x20AC) {
        out.push_back('\x80');
      } else {
        out += prefix_ + std::to_string(c) + suffix_;
      }
    }
    return out;
  }
  mutable int calls = 0;

 private:
  std::string prefix_, suffix_;
};

TEST(QueryEncoder, QueriesOfAPageInALegacyEncodingTakeItsBytes) {
  const Windows1252 encoder;
  const struct {
    std::string_view input, expected;
  } cases[] = {
      {"http://h/?q=\xC3\xA9", "http://h/?q=%E9"},
      {"http://h/?q=\xE2\x82\xAC&r=\xC3\xA9t\xC3\xA9", "http://h/?q=%80&r=%E9t%E9"},
      // A character the encoding lacks goes as its HTML form, "#" included.
      {"http://h/?q=\xE4\xB8\xAD", "http://h/?q=%26%2320013%3B"},
      // Only the query: the path and the fragment stay UTF-8.
      {"http://h/\xC3\xA9?\xC3\xA9#\xC3\xA9", "http://h/%C3%A9?%E9#%C3%A9"},
      // WebSocket and non-special addresses are UTF-8 always.
      {"ws://h/?q=\xC3\xA9", "ws://h/?q=%C3%A9"},
      {"sc://h/?q=\xC3\xA9", "sc://h/?q=%C3%A9"},
  };
  for (const auto& c : cases) {
    const std::optional<Url> url = ParseUrl(c.input, nullptr, &encoder);
    ASSERT_TRUE(url) << c.input;
    EXPECT_EQ(Serialize(*url), c.expected) << c.input;
  }
  EXPECT_EQ(Resolved("http://h/dir/p.html", "find?q=\xC3\xA9#\xC3\xA9", &encoder), "http://h/dir/find?q=%E9#%C3%A9");
  EXPECT_EQ(Resolved("http://h/dir/p.html", "?q=\xE2\x82\xAC", &encoder), "http://h/dir/p.html?q=%80");
  // An encoder that writes the query's form of a missing character itself.
  const Windows1252 percentForms("%26%23", "%3B");
  EXPECT_EQ(Serialize(*ParseUrl("http://h/?q=\xE4\xB8\xAD\xC3\xA9", nullptr, &percentForms)),
            "http://h/?q=%26%2320013%3B%E9");
}

// The system's encoders behind the interface, as the capture puts them there.
class SystemEncoder : public QueryEncoder {
 public:
  explicit SystemEncoder(Encoding encoding) : encoder_(encoding) {}
  std::string Encode(std::string_view utf8) const override {
    return encoder_.Encode(utf8, Unencodable::kPercentEncodedReference);
  }

 private:
  TextEncoder encoder_;
};

TEST(QueryEncoder, TheSystemsEncodersServeIt) {
  const struct {
    Encoding encoding;
    std::string_view query, expected;
  } cases[] = {
      {Encoding::kWindows1252, "q=\xC3\xA9\xE4\xB8\xAD", "q=%E9%26%2320013%3B"},
      {Encoding::kShiftJis, "q=\xE6\x97\xA5\xE6\x9C\xAC", "q=%93%FA%96{"},
      {Encoding::kIso2022Jp, "q=\xE6\x97\xA5\xE6\x9C\xAC&r=1", "q=%1B$BF|K\\%1B(B&r=1"},
  };
  for (const auto& c : cases) {
    const SystemEncoder encoder(c.encoding);
    const std::optional<Url> url = ParseUrl("http://h/?" + std::string(c.query), nullptr, &encoder);
    ASSERT_TRUE(url) << EncodingName(c.encoding);
    EXPECT_EQ(url->Query, c.expected) << EncodingName(c.encoding);
  }
}

TEST(QueryEncoder, AsciiQueriesNeverReachTheEncoder) {
  const Windows1252 encoder;
  const Url base = *ParseUrl("http://h/p");
  EXPECT_EQ(Serialize(*ParseUrl("http://h/\xC3\xA9?a=1&b='x'", nullptr, &encoder)), "http://h/%C3%A9?a=1&b=%27x%27");
  EXPECT_EQ(UrlResolver(base, &encoder).Resolve("x?a=1"), "http://h/x?a=1");
  EXPECT_EQ(encoder.calls, 0);
}

TEST(ParseUrl, TakesAnAddressApart) {
  const std::optional<Url> url = ParseUrl("HTTP://Me:Pa ss@[2001:DB8:0:0:1::1]:8080/a/%2e%2E/b/?x=1#y z");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->Scheme, "http");
  EXPECT_EQ(url->Username, "Me");
  EXPECT_EQ(url->Password, "Pa%20ss");
  EXPECT_EQ(url->Host, "[2001:db8::1:0:0:1]");
  EXPECT_EQ(url->Port, 8080);
  EXPECT_EQ(url->Path, "/b/");
  EXPECT_FALSE(url->HasOpaquePath);
  EXPECT_EQ(url->Query, "x=1");
  EXPECT_EQ(url->Fragment, "y%20z");
  EXPECT_EQ(Serialize(*url, true), "http://Me:Pa%20ss@[2001:db8::1:0:0:1]:8080/b/?x=1");

  const std::optional<Url> mail = ParseUrl("mailto:Me@Example.org");
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->Host, std::nullopt);
  EXPECT_TRUE(mail->HasOpaquePath);
  EXPECT_EQ(mail->Path, "Me@Example.org");
  EXPECT_EQ(mail->Query, std::nullopt);
}

TEST(ParseUrl, RelativeTextIsNoAddressWithoutABase) {
  for (const std::string_view text : {"", "x.zip", "/dir/page.html", "//host/x", "?q", "#f", "1x://host/", "://h"}) {
    EXPECT_FALSE(ParseUrl(text)) << text;
  }
}

}  // namespace
}  // namespace linkhaul

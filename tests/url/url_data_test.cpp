// The URL Standard's own conformance cases (web-platform-tests), derived
// into tests/data/url by derive_cases.py there.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>

#include "case_table.h"
#include "url/url.h"

namespace linkhaul {
namespace {

using test::CaseLine;
using test::ReadCaseTable;

constexpr char kTableFailure[] = "failure";

// Cases where the system's IDNA conversion departs from UTS #46 as browsers
// apply it, each with the reason. A case listed here that starts to pass is
// reported, so the list stays exact.
constexpr char kHyphens[] = "IDNA2008 checks hyphens in a Unicode label: leading, trailing, \"--\" third and fourth";
constexpr char kLength[] = "IDNA2008 limits a label to 63 characters";
constexpr char kSymbols[] = "IDNA2008 disallows symbols and punctuation that UTS #46 lets through";
constexpr char kOldUnicode[] = "the system's mapping tables are older than the data's Unicode version";
const std::map<std::string, std::string> kKnownDifferences = {
#ifndef _WIN32                      // libidn2
    {"ftp://%e2%98%83", kSymbols},  // U+2603 snowman
    {"https://%e2%98%83", kSymbols},
    {"a\u2020--", kHyphens},
    {"-\u2020", kHyphens},
    {"a.b..-q--a\u0308-.e", kHyphens},
    {"xn----zmb.1-", kHyphens},
    {"xn----3vs.xn--0kj", kHyphens},
    {"x01234567890123456789012345678901234567890123456789012345678901\u2020", kLength},
    {"1.Assbcssssssssd\u03c3\u03c3ssssssssssssssssessssssssssssssssssssxssssssssssssssssssssyssssssssssssssss\u0302ssz",
     kLength},
    {"www.lookout\u2027net", kSymbols},
    {"\u2665.net", kSymbols},
    {"xn--zca.xn--lgd921mvv0m", kSymbols},  // U+102F3 Coptic epact number
    {"\u16ad\u3002\U0001d320\u00df\U00016af1", kSymbols},
    {"\u16ad\uff61\U0001d320SS\U00016af1", kSymbols},
    {"\u03c2.\u0641\u0645\u064a\U0001f79b1.", kSymbols},
    {"1\U0001da19\u2e16.", kSymbols},
    {"\U0002f868.com", kOldUnicode},  // now mapped to U+36FC
    {"\u1e9e.com", kOldUnicode},      // capital sharp s: "ß" now, "ss" before
    {"\u1e9e.foo.com", kOldUnicode},
#endif
};

// Windows converts domains by rules that vary with its version, and Wine's
// stand-in for that follows IDNA2003; there the cases that pages meet, those
// with an http(s) base, are run.
bool RunsOnThisSystem(const std::string& base) {
#ifdef _WIN32
  return base.rfind("http:", 0) == 0 || base.rfind("https:", 0) == 0;
#else
  (void)base;
  return true;
#endif
}

struct UrlCase {
  int line;
  std::string input, base, expected;
};

std::vector<UrlCase> UrlCases() {
  std::vector<UrlCase> cases;
  for (const CaseLine& line : ReadCaseTable("url/urltestdata.txt")) {
    EXPECT_EQ(line.Fields.size(), 3u) << "line " << line.Number;
    if (line.Fields.size() == 3) cases.push_back({line.Number, line.Fields[0], line.Fields[1], line.Fields[2]});
  }
  return cases;
}

std::optional<Url> ParseBase(const UrlCase& c) {
  if (c.base.empty()) return std::nullopt;
  std::optional<Url> base = ParseUrl(c.base);
  EXPECT_TRUE(base) << "line " << c.line << ": base " << c.base;
  return base;
}

std::string Outcome(const std::optional<Url>& url) { return url ? Serialize(*url) : kTableFailure; }

bool IsKnownDifference(const std::string& input) { return kKnownDifferences.count(input) != 0; }

struct Tally {
  std::size_t cases = 0, passed = 0, known = 0;
};

// Checks outcome against what the case expects, or against the listed
// difference.
void Check(const std::string& input, int line, const std::string& outcome, const std::string& expected, Tally& tally) {
  ++tally.cases;
  if (IsKnownDifference(input)) {
    ++tally.known;
    EXPECT_NE(outcome, expected) << "line " << line << ": «" << input << "» now passes; remove it from the list";
    return;
  }
  EXPECT_EQ(outcome, expected) << "line " << line << ": «" << input << "»";
  if (outcome == expected) ++tally.passed;
}

void Print(const char* table, const Tally& tally) {
  std::printf("%s: %zu of %zu cases pass, %zu known differences\n", table, tally.passed, tally.cases, tally.known);
}

TEST(UrlTestData, EveryCaseParsesAsInBrowsers) {
  const std::vector<UrlCase> cases = UrlCases();
  ASSERT_GT(cases.size(), 800u);
  Tally tally;
  for (const UrlCase& c : cases) {
    if (!RunsOnThisSystem(c.base)) continue;
    const std::optional<Url> base = ParseBase(c);
    Check(c.input, c.line, Outcome(ParseUrl(c.input, base ? &*base : nullptr)), c.expected, tally);
  }
  Print("urltestdata", tally);
}

// The resolver's short path gives what the parser gives.
TEST(UrlTestData, ResolverGivesTheSameAddresses) {
  for (const UrlCase& c : UrlCases()) {
    const std::optional<Url> base = ParseBase(c);
    if (!base || !RunsOnThisSystem(c.base) || IsKnownDifference(c.input)) continue;
    const std::optional<std::string> resolved = UrlResolver(*base).Resolve(c.input);
    EXPECT_EQ(resolved.value_or(kTableFailure), c.expected) << "line " << c.line << ": «" << c.input << "»";
  }
}

TEST(UrlTestData, SerializedAddressesReadBackUnchanged) {
  for (const UrlCase& c : UrlCases()) {
    if (c.expected == kTableFailure || !RunsOnThisSystem(c.base) || IsKnownDifference(c.input)) continue;
    const std::optional<Url> url = ParseUrl(c.expected);
    ASSERT_TRUE(url) << "line " << c.line << ": " << c.expected;
    EXPECT_EQ(Serialize(*url), c.expected) << "line " << c.line;
  }
}

// Hosts of UTS #46's and the standard's IDNA cases, read as "https://host/x".
TEST(UrlTestData, InternationalDomainNames) {
#ifdef _WIN32
  GTEST_SKIP() << "the system's conversion: see RunsOnThisSystem";
#endif
  const std::vector<CaseLine> cases = ReadCaseTable("url/hosts.txt");
  ASSERT_GT(cases.size(), 200u);
  Tally tally;
  for (const CaseLine& c : cases) {
    ASSERT_EQ(c.Fields.size(), 2u) << "line " << c.Number;
    const std::string expected = c.Fields[1] == kTableFailure ? kTableFailure : "https://" + c.Fields[1] + "/x";
    Check(c.Fields[0], c.Number, Outcome(ParseUrl("https://" + c.Fields[0] + "/x")), expected, tally);
  }
  Print("hosts", tally);
}

}  // namespace
}  // namespace linkhaul

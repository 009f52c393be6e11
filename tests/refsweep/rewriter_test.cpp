#include "refsweep/rewriter.h"

#include <gtest/gtest.h>

#include <random>

#include "support/literal_rewrite.h"
#include "string_streams.h"

namespace linkhaul {
namespace {

std::string Rewrite(const std::string& input, const std::vector<std::string>& names,
                    std::size_t piece = std::string::npos, const std::string& prefix = "base") {
  StringSource in(input, piece);
  StringSink out;
  RewriteStream(in, out, prefix, names);
  return out.text;
}

struct Case {
  std::vector<std::string> names;
  std::string input, expected;
};

const Case kCases[] = {
    {{"pic.gif"}, "src=pic.gif>", "src=\"base/pic.gif\">"},
    {{"pic.gif"}, "src=\"pic.gif\">", "src=\"base/pic.gif\">"},
    {{"pic.gif"}, "src='pic.gif'>", "src='base/pic.gif'>"},
    {{"pic.gif"}, "url(pic.gif)", "url(\"base/pic.gif\")"},
    {{"pic.gif"}, "src=pic.gif", "src=\"base/pic.gif\""},  // input ends right after the name
    {{"pic.gif"}, "pic.gif pic.gif\"", "\"base/pic.gif\" base/pic.gif\""},
    {{"pic.gif"}, "src=PIC.GIF", "src=PIC.GIF"},
    {{"pic.gif"}, "src=pic.g", "src=pic.g"},  // input ends inside a match
    {{"pic.gif"}, "src=\"dir/pic.gif\"", "src=\"dir/base/pic.gif\""},
    {{"pic.gif"}, "ppic.gif", "ppic.gif"},  // the breaking "p" is not tried again
    {{"ab"}, "aab", "aab"},
    {{"ab", "abc"}, "ab abc ab", "ab \"base/abc\" ab"},  // a name that begins another is never replaced
    {{"abc", "ab"}, "abd", "abd"},
    {{"a.gif", "b.gif"}, "a.gifb.gif", "\"base/a.gif\"b.gif"},  // the character after a name is not examined
    {{"a.gif"}, "a.gifa.gif", "\"base/a.gif\"a.gif"},
    {{"x"}, "x\nx", "\"base/x\"\r\n\"base/x\""},  // the LF after a name goes out as CR LF
    {{"pic.gif"}, "pic.gif\r\n", "\"base/pic.gif\"\r\n"},  // the CR is gone before the name ends
    {{"pic.gif"}, "pic.gif\x1a\"", "\"base/pic.gif\""},    // Ctrl-Z ends the input right after the name
    {{"pic.gif"}, "pic.\r\rgif", "\"base/pic.gif\""},      // CR bytes never reach the matcher
    {{}, "a\r\nb\rc\nd\x1a" "after", "a\r\nbc\r\nd"},
    {{"\xE9t\xE9.gif"}, "<\xE9t\xE9.gif>", "<\"base/\xE9t\xE9.gif\">"},  // 8-bit names
};

TEST(Rewriter, MatchesTheRulesWhereverTheInputIsCut) {
  for (const Case& c : kCases) {
    for (const std::size_t piece : {std::string::npos, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
      EXPECT_EQ(Rewrite(c.input, c.names, piece), c.expected) << c.input << " in pieces of " << piece;
    }
  }
}

TEST(Rewriter, UsesEveryNameWhateverTheCountAndLength) {
  std::vector<std::string> names;
  std::string input, expected;
  const std::string prefix(300, 'p');  // longer than any fixed slot would be
  for (int i = 0; i < 500; ++i) {
    names.push_back("file" + std::to_string(1000 + i) + std::string(static_cast<std::size_t>(i), 'x') + ".gif");
    input += "<img src=" + names.back() + ">\n";
    expected += "<img src=\"" + prefix + "/" + names.back() + "\">\r\n";
  }
  EXPECT_EQ(Rewrite(input, names, std::string::npos, prefix), expected);
}

TEST(Rewriter, PrefixLineBreaksFollowTextModeToo) {
  EXPECT_EQ(Rewrite("x", {"x"}, std::string::npos, "a\nb"), "\"a\r\nb/x\"");
}

// Random names that begin, contain and repeat one another, random input
// from the same few characters plus quotes and line ends, cut at random:
// the streaming rewriter must give exactly what the literal rules give.
TEST(Rewriter, EqualsTheLiteralRulesOnRandomInput) {
  std::mt19937 random(20240611);
  const std::string nameChars = "ab.c";
  const std::string inputChars = "ab.c\"'x\n\r";
  const auto pick = [&](const std::string& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  const auto upTo = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::string> names(upTo(6));
    for (std::string& name : names) {
      for (std::size_t n = 1 + upTo(3); n > 0; --n) name += pick(nameChars);
    }
    std::string input;
    for (std::size_t n = upTo(120); n > 0; --n) input += pick(inputChars);
    if (upTo(20) == 0) input.insert(upTo(input.size()), 1, '\x1a');
    const std::size_t piece = 1 + upTo(8);
    ASSERT_EQ(Rewrite(input, names, piece, "p"), LiteralRewrite(input, "p", names))
        << "input " << ::testing::PrintToString(input) << ", names " << ::testing::PrintToString(names);
  }
}

TEST(Rewriter, LargeInputCrossesBlockBoundaries) {
  // Text mode works on 64 KiB blocks; names, CR LF pairs and matches must
  // survive any block cut. 300 000 bytes puts several cuts inside names.
  std::string input;
  for (int i = 0; input.size() < 300000; ++i) input += (i % 7 == 0) ? "pic.gif\r\n" : "xpic.gi pic.gif'";
  const std::vector<std::string> names = {"pic.gif", "pic.gifx"};
  EXPECT_EQ(Rewrite(input, names), LiteralRewrite(input, "base", names));
}

}  // namespace
}  // namespace linkhaul

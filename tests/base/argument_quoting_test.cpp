#include "base/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace linkhaul {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(QuoteArgument, EscapesQuotesAndTheBackslashesBeforeThem) {
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"", "\"\""},
      {"http://h/a b", "\"http://h/a b\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},          // a\"b: the backslash doubled, the quote escaped
      {"C:\\dir\\", "\"C:\\dir\\\\\""},      // trailing backslash doubled before the closing quote
      {"a\\b\\\\c", "\"a\\b\\\\c\""},        // backslashes elsewhere stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteArgument(c.text), c.quoted) << c.text;
}

TEST(QuoteArgument, ArrivesAsExactlyOneArgument) {
  for (const std::string text : {"", " ", "http://h/a b?x=\"1\"&y=2", "\\", "\\\\\"", "\"\"", "a\tb", "x\\\\y\\",
                                 "%PATH% & | < > ^", "\"a b\" c"}) {
    EXPECT_THAT(SplitCommandLine("prog " + QuoteArgument(text)), ElementsAre("prog", text)) << text;
  }
}

TEST(SplitCommandLine, FollowsTheRunTimeRules) {
  const struct {
    std::string commandLine;
    std::vector<std::string> argv;
  } cases[] = {
      {"", {""}},
      {"prog", {"prog"}},
      {"\"C:\\Program Files\\x.exe\" a", {"C:\\Program Files\\x.exe", "a"}},
      {"C:\\dir\\\"x y\" a", {"C:\\dir\\x y", "a"}},  // no escapes in the program name
      {"p  a\t\tb ", {"p", "a", "b"}},
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p a\"b c\"d", {"p", "ab cd"}},
      {"p \"\"", {"p", ""}},
      {"p a\\\\b", {"p", "a\\\\b"}},        // backslashes not before a quote are literal
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},  // 2n backslashes: n, and the quote groups
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},    // 2n+1: n and a literal quote
      {"p \"a\"\"b\"", {"p", "a\"b"}},      // "" inside quotes: a literal quote
      {" URLS.lst", {"", "URLS.lst"}},      // a leading blank leaves no program name
  };
  for (const auto& c : cases) EXPECT_THAT(SplitCommandLine(c.commandLine), ElementsAreArray(c.argv)) << c.commandLine;
}

}  // namespace
}  // namespace linkhaul

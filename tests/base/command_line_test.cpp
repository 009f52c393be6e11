/*
 * Checks the two ways to get the argument string: cutting the program name off a whole command
 * line, and joining an argv array into one string. Either way the result leaves out the program
 * name and can be split again at spaces.
 */
#include "base/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkhaul {
namespace {

TEST(SkipProgramName, SkipsTheNameByTheWindowsRules) {
  const struct {
    std::string_view commandLine, rest;
  } cases[] = {
      {R"(linkhaul.exe http://a/ "C:\x y\p.htm")", R"(http://a/ "C:\x y\p.htm")"},
      {R"("C:\Program Files\Linkhaul\linkhaul.exe" http://a/ p)", "http://a/ p"},
      {"\"C:\\a b\\linkhaul.exe\"http://a/", "http://a/"},  // the closing quote ends the name
      {"linkhaul.exe\t \tx  y  ", "x  y  "},                 // the rest keeps its own spacing
      {"linkhaul.exe", ""},
      {"linkhaul.exe   ", ""},
      {"\"C:\\unclosed name.exe x", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SkipProgramName(c.commandLine), c.rest) << c.commandLine;
}

TEST(JoinArguments, QuotesArgumentsThatGetArgWouldSplitOrLose) {
  // An empty argument needs its quotes, or "x" would become the first one. A tab needs none,
  // because GetArg separates only at spaces. These arrays have no closing null pointer, so the
  // count alone bounds them.
  const struct {
    std::vector<const char*> argv;
    std::string joined;
  } cases[] = {
      {{"linkhaul"}, ""},
      {{"linkhaul", "http://a/b.htm", "/tmp/cache/opr1.htm"}, "http://a/b.htm /tmp/cache/opr1.htm"},
      {{"linkhaul", "http://a/", "/tmp/my cache/p.htm"}, "http://a/ \"/tmp/my cache/p.htm\""},
      {{"linkhaul", "", "x"}, "\"\" x"},
      {{"linkhaul", "a\tb"}, "a\tb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinArguments(static_cast<int>(c.argv.size()), c.argv.data()), c.joined) << c.joined;
  }
}

}  // namespace
}  // namespace linkhaul

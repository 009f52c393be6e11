/*
 * Checks how the text after the program name is obtained: cut from a raw command line by
 * SkipProgramName, or put together from argv by JoinArguments. ProcessArgumentString is checked
 * against the arguments this test program itself was started with.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkhaul {
namespace {

// An unquoted name ends at the first blank, a quoted one at its closing quote even if no blank
// follows. An unclosed quote takes in the whole line, leaving nothing.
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

// The program name is left out. A space or an empty argument calls for quotes; a tab does not.
TEST(JoinArguments, QuotesArgumentsThatGetArgWouldSplitOrLose) {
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

// CTest also runs this program with the arguments below; on Windows the
// string then comes from the real process command line.
TEST(ProcessArgumentString, IsTheCommandLineAfterTheProgramName) {
  const std::vector<std::string> args = ::testing::internal::GetArgvs();
  // An ordinary run lacks these arguments and skips the test.
  if (args.size() != 4 || args[2] != "http://x/") GTEST_SKIP() << "run without the test arguments";
  std::vector<const char*> argv;
  // The pointers refer to the strings in args, which must stay unchanged while argv is used.
  for (const auto& arg : args) argv.push_back(arg.c_str());
  EXPECT_EQ(ProcessArgumentString(static_cast<int>(argv.size()), argv.data()),
            args[1] + " http://x/ \"C:\\a b\\c.htm\"");
}

}  // namespace
}  // namespace linkhaul

#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkhaul {
namespace {

// CTest also runs this program with the arguments below; on Windows the
// string then comes from the real process command line.
TEST(ProcessArgumentString, IsTheCommandLineAfterTheProgramName) {
  const std::vector<std::string> args = ::testing::internal::GetArgvs();
  if (args.size() != 4 || args[2] != "http://x/") GTEST_SKIP() << "run without the test arguments";
  std::vector<const char*> argv;
  for (const auto& arg : args) argv.push_back(arg.c_str());
  EXPECT_EQ(ProcessArgumentString(static_cast<int>(argv.size()), argv.data()),
            args[1] + " http://x/ \"C:\\a b\\c.htm\"");
}

}  // namespace
}  // namespace linkhaul

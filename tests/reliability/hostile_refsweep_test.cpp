// Refsweep where things go wrong: a folder as the pattern, a disk that fills
// up during the output. It answers through its exit code and one line on
// standard error, and no file is lost or half-written. (A missing input or
// output folder: tests/refsweep/refsweep_program_test.cpp.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/run_program.h"
#include "support/file_guards.h"
#include "hostile_files.h"

namespace linkhaul {
namespace {

using ::testing::HasSubstr;
using test::TempFolder;

class HostileRefsweep : public ::testing::Test {
 protected:
  ProgramResult Run(const std::vector<std::string>& args) {
    return RunProgram(LH_REFSWEEP_PROGRAM, args, "", capture_ / "");
  }

  TempFolder capture_;
  TempFolder work_;
};

TEST_F(HostileRefsweep, APatternNamingAFolderReplacesNothing) {
  std::filesystem::create_directory(work_ / "files");
  work_.Write("files/pic.gif", "GIF");
  const std::string in = work_.Write("in.htm", "<img src=pic.gif><a href=files>\r\n");
  const ProgramResult result = Run({"base", in, work_ / "out.htm", work_ / "files"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errorOutput, "");
  EXPECT_EQ(TempFolder::Contents(work_ / "out.htm"), "<img src=pic.gif><a href=files>\r\n");
}

// A disk that fills up part-way through the output, as a file-size limit
// that the program inherits makes it: the input stays, the output is as it
// was (or absent), nothing half-written is left, and the exit code says so.
TEST_F(HostileRefsweep, AnOutputCutShortLeavesNothingHalfWritten) {
  std::string page;
  while (page.size() < (1u << 20)) page += "<img src=pic.gif> <a href=\"pic.gif\">picture</a>\r\n";
  const std::string in = work_.Write("in.htm", page);
  work_.Write("pic.gif", "GIF");
  for (const bool outputExists : {true, false}) {
    SCOPED_TRACE(outputExists ? "output exists" : "no output yet");
    const std::string out = work_ / "out.htm";
    std::filesystem::remove(out);
    if (outputExists) work_.Write("out.htm", "old");
    ProgramResult result;
    {
      const auto guard = test::WritesFailBeyond(64 * 1024);
      if (const std::string why = guard->Start(); !why.empty()) GTEST_SKIP() << why;
      result = Run({"base", in, out, work_ / "*.gif"});
    }
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.errorOutput, HasSubstr(out));
    EXPECT_EQ(std::count(result.errorOutput.begin(), result.errorOutput.end(), '\n'), 1) << result.errorOutput;
    EXPECT_EQ(TempFolder::Contents(in), page);
    if (outputExists) {
      EXPECT_EQ(TempFolder::Contents(out), "old");
      EXPECT_EQ(test::FolderContents(work_ / ""), (std::vector<std::string>{"in.htm", "out.htm", "pic.gif"}));
    } else {
      EXPECT_EQ(test::FolderContents(work_ / ""), (std::vector<std::string>{"in.htm", "pic.gif"}));
    }
  }
}

}  // namespace
}  // namespace linkhaul

// Refsweep started with arguments that name the wrong things: a folder as the
// pattern, an input that is not there, an output in a folder that is not
// there. It answers through its exit code and one line on standard error,
// and no file is lost or half-written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/run_program.h"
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

TEST_F(HostileRefsweep, AMissingInputLeavesTheOutputAsItWas) {
  const std::string out = work_.Write("out.htm", "kept");
  const ProgramResult result = Run({"base", work_ / "missing.htm", out, work_ / "*.gif"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(result.errorOutput, HasSubstr(work_ / "missing.htm"));
  EXPECT_EQ(TempFolder::Contents(out), "kept");
  EXPECT_EQ(test::FolderContents(work_ / ""), std::vector<std::string>{"out.htm"});
}

TEST_F(HostileRefsweep, AnOutputInAMissingFolderIsAnErrorAndCreatesNothing) {
  const std::string in = work_.Write("in.htm", "pic.gif");
  const std::string out = work_ / "missing/out.htm";
  const ProgramResult result = Run({"base", in, out, work_ / "*.gif"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(result.errorOutput, HasSubstr("out.htm"));
  EXPECT_EQ(std::count(result.errorOutput.begin(), result.errorOutput.end(), '\n'), 1);
  EXPECT_EQ(TempFolder::Contents(in), "pic.gif");
  EXPECT_EQ(test::FolderContents(work_ / ""), std::vector<std::string>{"in.htm"});
}

}  // namespace
}  // namespace linkhaul

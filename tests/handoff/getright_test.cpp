// GetRight is started as a program: a stand-in records how it was started.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "support/current_folder.h"
#include "handoff/hand_off.h"
#include "handoff/run_capture.h"
#include "base/error.h"
#include "support/test_environment.h"
#include "support/hand_off_modes.h"
#include "support/standin_record.h"

namespace linkhaul {
namespace {

using test::HandOffIn;
using test::HandOffMode;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::CurrentFolder;
using test::TempFolder;

const std::string kStandIn = test::NativePath(LH_GETRIGHT_STANDIN);

using test::StandInStart;

class GetRightTest : public ::testing::Test {
 protected:
  // Runs action, which should start the stand-in once, and reads its record.
  template <typename Action>
  StandInStart Started(Action action) {
    // Each start gets a record file of its own, so a record left by an earlier start cannot pass
    // for this one.
    const std::string record = temp_ / ("record" + std::to_string(++starts_) + ".txt");
    test::SetVariable("LH_STANDIN_RECORD", record);
    // The variable has to be set before this runs, because the started program gets its
    // environment at the moment it is created.
    action();
    const StandInStart start = test::ReadStandInStart(record);
    // The test goes on after a missing record; its later comparisons then fail as well, with this
    // message to explain them.
    EXPECT_TRUE(start.Recorded) << "the stand-in did not start";
    return start;
  }

  void HandOff(HandOffMode mode, const std::string& url, const std::string& pathGetRight = kStandIn) {
    CaptureServices services;
    const Settings settings{"GetRight", pathGetRight, ""};
    CaptureObjects objects(services);
    HandOffContext context{settings, services, objects};
    // The list carries only the referrer. The link itself is passed separately, as the single and
    // direct modes expect.
    LinkList list;
    list.SetReferrer("http://site/page.htm");
    HandOffIn(mode, list.Referrer(), url, "text", list, context);
  }

  TempFolder temp_;
  int starts_ = 0;
};

// Each link is one argument, quoted as the C run-time reads it back.
TEST_F(GetRightTest, TheLinkArrivesAsExactlyOneArgument) {
  // Backslashes are doubled only before a quote, including the closing one. In the last case the
  // two before the inner quote become four, plus one to escape the quote, and the final one
  // becomes two. Left single, the final backslash would escape the closing quote.
  const struct {
    std::string url, quoted;
  } cases[] = {
      {"http://h/a b.zip", R"("http://h/a b.zip")"},
      {R"(http://h/"q" x.zip)", R"("http://h/\"q\" x.zip")"},
      {R"(http://h/dir\)", R"("http://h/dir\\")"},
      {R"(http://h/a\\"b\)", R"("http://h/a\\\\\"b\\")"},
  };
  for (const auto& c : cases) {
    for (const HandOffMode mode : {HandOffMode::Single, HandOffMode::Direct}) {
      const StandInStart start = Started([&] { HandOff(mode, c.url); });
      EXPECT_THAT(start.Arguments, ElementsAre(c.url));
#ifdef _WIN32
      EXPECT_EQ(start.CommandLine, "command line: " + kStandIn + " " + c.quoted);
      EXPECT_EQ(start.Show, "show: 2, flags: 1");  // SW_SHOWMINIMIZED through STARTF_USESHOWWINDOW
#endif
    }
  }
}

TEST_F(GetRightTest, DirectCaptureStartsItWithTheLinkAddress) {
  RunOptions options;
  const Settings settings{"GetRight", kStandIn, ""};
  // The first argument is an empty referrer, which makes this a direct capture. The blank and the
  // backslash in the address must arrive unchanged.
  const StandInStart start = Started([&] { RunCapture("\"\" \"http://h/a b\\c.zip\"", options, settings); });
  EXPECT_THAT(start.Arguments, ElementsAre("http://h/a b\\c.zip"));
}

TEST_F(GetRightTest, ListCaptureWritesTheListFileAndNamesIt) {
  const std::string page = temp_.Write("page.htm",
                                       "<a href=\"a b.zip\">A</a><a href=\"d\\e.zip\">D</a><a href=\"c.zip\">C</a>");
  // The list file is named without a folder, so the capture looks for it in the current one.
  const CurrentFolder inTemp(temp_ / "");
  // The old line must be gone afterwards, which shows that the file is rewritten and not appended
  // to.
  temp_.Write("URLS.lst", "old\r\n");
  const Settings settings{"GetRight", kStandIn, ""};
  const StandInStart start = Started([&] { RunCapture("http://site/dir/page.htm " + page, RunOptions{}, settings); });
  EXPECT_THAT(start.Arguments, ElementsAre("URLS.lst"));
  // Resolved addresses are ASCII without spaces: the list carries them as they are.
  EXPECT_EQ(TempFolder::Contents(temp_ / "URLS.lst"),
            "http://site/dir/a%20b.zip\r\nhttp://site/dir/d/e.zip\r\nhttp://site/dir/c.zip\r\n");
}

// A user's folder with spaces (the path carries its own quotes), and one
// whose name the system's code page cannot spell.
TEST_F(GetRightTest, AProgramInAFolderOfAnyNameStartsWithOneArgument) {
  for (const std::string folder : {"Get Right", "Пользователь 用户"}) {
    // The names are UTF-8. On Windows a path made from a plain string would be read in the
    // system's code page, which cannot hold the second name.
    std::filesystem::create_directory(std::filesystem::u8path(temp_ / folder));
    const std::string copy = temp_ / (folder + "/getright.exe");
    std::filesystem::copy_file(kStandIn, std::filesystem::u8path(copy));
    const StandInStart start = Started([&] { HandOff(HandOffMode::Single, "http://h/x.zip", "\"" + copy + "\""); });
    EXPECT_THAT(start.Arguments, ElementsAre("http://h/x.zip")) << folder;
  }
}

TEST_F(GetRightTest, AProgramThatCannotStartEndsTheHandOff) {
  // Both a path to no file and an empty path have to end in an error, not in a hand-off that
  // silently does nothing.
  for (const std::string& path : {temp_ / "missing.exe", std::string()}) {
    try {
      HandOff(HandOffMode::Single, "http://h/x.zip", path);
      ADD_FAILURE() << "started " << path;
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), HasSubstr("Cannot start"));
    }
  }
}

}  // namespace
}  // namespace linkhaul

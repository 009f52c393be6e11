// GetRight is started as a program: a stand-in records how it was started.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_folder.h"
#include "support/current_folder.h"
#include "handoff/hand_off.h"
#include "handoff/run_capture.h"
#include "base/command_line.h"
#include "base/error.h"
#include "support/test_environment.h"
#include "support/hand_off_modes.h"

namespace linkhaul {
namespace {

using test::HandOffIn;
using test::HandOffMode;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::CurrentFolder;
using test::TempFolder;

const std::string kStandIn = test::NativePath(LH_GETRIGHT_STANDIN);

// How the stand-in was started, from its record.
struct Start {
  std::string CommandLine;  // Windows only
  std::string Show;         // Windows only
  std::vector<std::string> Arguments;
};

class GetRightTest : public ::testing::Test {
 protected:
  // Runs action, which should start the stand-in once, and reads its record.
  template <typename Action>
  Start Started(Action action) {
    const std::string record = temp_ / ("record" + std::to_string(++starts_) + ".txt");
    test::SetVariable("LH_STANDIN_RECORD", record);
    action();
    if (!test::WaitForFile(record)) {
      ADD_FAILURE() << "the stand-in did not start";
      return {};
    }
    // Under Wine a record that has just been moved into place can still
    // be held by the stand-in for a moment and read empty.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    Start start;
    std::string count;
    while (count.empty() && std::chrono::steady_clock::now() < end) {
      start = ReadRecord(record, count);
      if (count.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(count, "arguments: " + std::to_string(start.Arguments.size()));
    return start;
  }

  static Start ReadRecord(const std::string& record, std::string& count) {
    std::ifstream in(record, std::ios::binary);
    Start start;
    std::string line;
#ifdef _WIN32
    std::getline(in, start.CommandLine);
    std::getline(in, start.Show);
#endif
    std::getline(in, count);
    while (std::getline(in, line)) start.Arguments.push_back(line);
    return start;
  }

  void HandOff(HandOffMode mode, const std::string& url, const std::string& pathGetRight = kStandIn) {
    CaptureServices services;
    const Settings settings{"GetRight", pathGetRight, ""};
    CaptureObjects objects(services);
    HandOffContext context{settings, services, objects};
    LinkList list;
    list.SetReferrer("http://site/page.htm");
    HandOffIn(mode, list.Referrer(), url, "text", list, context);
  }

  TempFolder temp_;
  int starts_ = 0;
};

TEST_F(GetRightTest, TheLinkArrivesAsExactlyOneArgument) {
  for (const std::string url : {"http://h/a b.zip", "http://h/\"q\" x.zip", "http://h/dir\\", "http://h/a\\\\\"b\\"}) {
    for (const HandOffMode mode : {HandOffMode::Single, HandOffMode::Direct}) {
      const Start start = Started([&] { HandOff(mode, url); });
      EXPECT_THAT(start.Arguments, ElementsAre(url));
#ifdef _WIN32
      EXPECT_EQ(start.CommandLine, "command line: " + kStandIn + " " + QuoteArgument(url));
      EXPECT_EQ(start.Show, "show: 2, flags: 1");  // SW_SHOWMINIMIZED through STARTF_USESHOWWINDOW
#endif
    }
  }
}

TEST_F(GetRightTest, DirectCaptureStartsItWithTheLinkAddress) {
  RunOptions options;
  const Settings settings{"GetRight", kStandIn, ""};
  const Start start = Started([&] { RunCapture("\"\" \"http://h/a b\\c.zip\"", options, settings); });
  EXPECT_THAT(start.Arguments, ElementsAre("http://h/a b\\c.zip"));
}

TEST_F(GetRightTest, ListCaptureWritesTheListFileAndNamesIt) {
  const std::string page = temp_.Write("page.htm",
                                       "<a href=\"a b.zip\">A</a><a href=\"d\\e.zip\">D</a><a href=\"c.zip\">C</a>");
  const CurrentFolder inTemp(temp_ / "");
  temp_.Write("URLS.lst", "old\r\n");
  const Settings settings{"GetRight", kStandIn, ""};
  const Start start = Started([&] { RunCapture("http://site/dir/page.htm " + page, RunOptions{}, settings); });
  EXPECT_THAT(start.Arguments, ElementsAre("URLS.lst"));
  // Resolved addresses are ASCII without spaces: the list carries them as they are.
  EXPECT_EQ(TempFolder::Contents(temp_ / "URLS.lst"),
            "http://site/dir/a%20b.zip\r\nhttp://site/dir/d/e.zip\r\nhttp://site/dir/c.zip\r\n");
}

TEST_F(GetRightTest, AProgramPathWithSpacesCarriesItsOwnQuotes) {
  std::filesystem::create_directory(temp_ / "Get Right");
  const std::string copy = temp_ / "Get Right/getright.exe";
  std::filesystem::copy_file(kStandIn, copy);
  const Start start = Started([&] { HandOff(HandOffMode::Single, "http://h/x.zip", "\"" + copy + "\""); });
  EXPECT_THAT(start.Arguments, ElementsAre("http://h/x.zip"));
}

// A user's folder whose name the system's code page cannot spell.
TEST_F(GetRightTest, AProgramInAFolderOfAnyNameStartsWithOneArgument) {
  std::filesystem::create_directory(std::filesystem::u8path(temp_ / "Пользователь 用户"));
  const std::string copy = temp_ / "Пользователь 用户/getright.exe";
  std::filesystem::copy_file(kStandIn, std::filesystem::u8path(copy));
  const Start start = Started([&] { HandOff(HandOffMode::Single, "http://h/x.zip", "\"" + copy + "\""); });
  EXPECT_THAT(start.Arguments, ElementsAre("http://h/x.zip"));
}

TEST_F(GetRightTest, AProgramThatCannotStartEndsTheHandOff) {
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

#include "handoff/hand_off.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_folder.h"
#include "support/current_folder.h"
#include "base/error.h"
#include "recording_services.h"
#include "support/hand_off_modes.h"
#include "support/manager_protocols.h"

namespace linkhaul {
namespace {

using test::HandOffIn;
using test::HandOffMode;
using test::AsRecorded;
using test::LinkProtocol;
using test::ListProtocol;
using test::PageLink;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using test::CurrentFolder;
using test::Recording;
using test::RecordingServices;
using test::TempFolder;
using Lines = std::vector<std::string>;

// One capture's worth of hand-off: the objects are released when Run ends.
Lines HandOff(const std::string& manager, HandOffMode mode, const std::string& url, const std::string& text,
          const LinkList& list, Recording recording = {}, const std::string& pathGetRight = "getright.exe") {
  RecordingServices services(recording);
  const Settings settings{manager, pathGetRight, ""};
  {
    CaptureObjects objects(services);
    HandOffContext context{settings, services, objects};
    HandOffIn(mode, list.Referrer(), url, text, list, context);
  }
  return recording.Lines;
}

LinkList Links(std::size_t count) {
  LinkList list;
  list.SetReferrer("r");
  for (std::size_t k = 1; k <= count; ++k) list.Append("u" + std::to_string(k), "t" + std::to_string(k));
  return list;
}

const char* const kComManagers[] = {"FlashGet", "Free Download Manager", "ReGet",           "NetAnts",
                                    "WellGet",  "HiDownload",            "Mass Downloader", "Net Transport"};

TEST(HandOff, ListModeCallsEachManagerInItsOrder) {
  const std::vector<PageLink> links{{"u1", "t1"}, {"u2", "t2"}, {"u3", "t3"}};
  for (const std::string manager : kComManagers) {
    EXPECT_THAT(HandOff(manager, HandOffMode::List, "", "", Links(3)),
                ElementsAreArray(AsRecorded(ListProtocol(manager, "r", links))))
        << manager;
  }
}

TEST(HandOff, SingleAndDirectModeCallEachManagerWithOneLink) {
  LinkList list;
  list.SetReferrer("r");
  for (const std::string manager : kComManagers) {
    EXPECT_THAT(HandOff(manager, HandOffMode::Single, "u", "t", list),
                ElementsAreArray(AsRecorded(LinkProtocol(manager, "r", "u", "t"))))
        << manager;
    EXPECT_THAT(HandOff(manager, HandOffMode::Direct, "u", "", list),
                ElementsAreArray(AsRecorded(LinkProtocol(manager, "r", "u", ""))))
        << manager;
  }
}

TEST(HandOff, UnknownManagerShowsTheMessageInEveryMode) {
  for (const std::string name : {"flashget", "FLASHGET", "", " FlashGet", "FlashGet ", "Getright", "Net transport"}) {
    for (const HandOffMode mode : {HandOffMode::List, HandOffMode::Single, HandOffMode::Direct}) {
      EXPECT_THAT(HandOff(name, mode, "u", "t", Links(2)), ElementsAre("message Linkhual/48: Invalid download manager!"))
          << name;
    }
  }
}

TEST(HandOff, GetRightGetsTheLinkAsOneQuotedArgument) {
  const struct {
    std::string url, commandLine;
  } cases[] = {
      {"http://h/a.zip", "start getright.exe \"http://h/a.zip\""},
      {"http://h/a b.zip", "start getright.exe \"http://h/a b.zip\""},
      {"http://h/\"q\"", "start getright.exe \"http://h/\\\"q\\\"\""},
      {"http://h/dir\\", "start getright.exe \"http://h/dir\\\\\""},
  };
  for (const auto& c : cases) {
    for (const HandOffMode mode : {HandOffMode::Single, HandOffMode::Direct}) {
      EXPECT_THAT(HandOff("GetRight", mode, c.url, "t", Links(0)), ElementsAre(c.commandLine));
    }
  }
  // The program path is used exactly as the setting holds it.
  EXPECT_THAT(HandOff("GetRight", HandOffMode::Single, "u", "t", Links(0), {}, "C:\\Program Files\\GR\\getright.exe"),
              ElementsAre("start C:\\Program Files\\GR\\getright.exe \"u\""));
}

TEST(HandOff, GetRightListModeWritesTheListFileFirst) {
  TempFolder temp;
  const CurrentFolder inTemp(temp / "");
  temp.Write("URLS.lst", "old line\r\n");
  EXPECT_THAT(HandOff("GetRight", HandOffMode::List, "", "", Links(3)), ElementsAre("start getright.exe URLS.lst"));
  EXPECT_EQ(TempFolder::Contents(temp / "URLS.lst"), "u1\r\nu2\r\nu3\r\n");

  // Without the file nothing is started.
  std::filesystem::remove(temp / "URLS.lst");
  Recording recording;
  EXPECT_THROW(HandOff("GetRight", HandOffMode::List, "", "", Links(3), recording), Error);
  EXPECT_THAT(recording.Lines, ElementsAre());
  EXPECT_FALSE(std::filesystem::exists(temp / "URLS.lst"));
}

TEST(HandOff, AFailureEndsTheHandOffAndStillReleasesTheObjects) {
  const struct {
    std::string manager, missing, failingCall;
    Lines lines;
  } cases[] = {
      {"ReGet", "ReGet B", "",
       {"new ReGet A", "ReGet A.4(\"r\")", "ReGet A.2(\"u1\")", "ReGet A.10(\"t1\")", "release ReGet A"}},
      {"Mass Downloader", "", "Mass Downloader.1",
       {"new Mass Downloader", "Mass Downloader.2(\"Begin.\", \"Begin.\")", "Mass Downloader.1(\"u1\", \"t1\", \"r\")",
        "release Mass Downloader"}},
      {"FlashGet", "FlashGet", "", {}},
  };
  for (const auto& c : cases) {
    Recording recording;
    if (!c.missing.empty()) recording.MissingLabels.insert(c.missing);
    recording.FailingCall = c.failingCall;
    RecordingServices services(recording);
    const Settings settings{c.manager, "", ""};
    {
      CaptureObjects objects(services);
      HandOffContext context{settings, services, objects};
      try {
        HandOffIn(HandOffMode::List, "r", "", "", Links(2), context);
        ADD_FAILURE() << c.manager << " did not fail";
      } catch (const Error& error) {
        EXPECT_THAT(error.what(), HasSubstr(c.manager));
      }
    }
    EXPECT_THAT(recording.Lines, ElementsAreArray(c.lines)) << c.manager;
  }
}

std::size_t CountStarting(const Lines& lines, const std::string& prefix) {
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

std::size_t CountOf(const std::string& text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// Lists past 16,383 links (the old 16-bit loop bound) reach every manager whole.
TEST(HandOff, TwentyThousandLinksReachEveryManager) {
  constexpr std::size_t kLinks = 20000;
  const LinkList list = Links(kLinks);
  const std::string lastUrl = "\"u" + std::to_string(kLinks) + "\"";
  const std::string lastText = "\"t" + std::to_string(kLinks) + "\"";

  for (const std::string manager : {"FlashGet", "NetAnts", "WellGet", "HiDownload"}) {
    const Lines lines = HandOff(manager, HandOffMode::List, "", "", list);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(CountOf(lines[1], '|'), 2 * kLinks) << manager;
  }
  const Lines fdm = HandOff("Free Download Manager", HandOffMode::List, "", "", list);
  EXPECT_EQ(CountStarting(fdm, "FDM list.7()"), kLinks);
  EXPECT_EQ(fdm[fdm.size() - 5], "FDM list.2(" + lastUrl + ")");

  const Lines reget = HandOff("ReGet", HandOffMode::List, "", "", list);
  EXPECT_EQ(CountStarting(reget, "ReGet B.1(ReGet A)"), kLinks);
  EXPECT_EQ(reget[reget.size() - 5], "ReGet A.10(" + lastText + ")");

  const Lines mass = HandOff("Mass Downloader", HandOffMode::List, "", "", list);
  EXPECT_EQ(CountStarting(mass, "Mass Downloader.1("), kLinks);
  EXPECT_EQ(mass[mass.size() - 3], "Mass Downloader.1(" + lastUrl + ", " + lastText + ", \"r\")");

  const Lines transport = HandOff("Net Transport", HandOffMode::List, "", "", list);
  ASSERT_EQ(transport.size(), 3u);
  EXPECT_EQ(CountOf(transport[1], '|'), 2 * (kLinks - 1));
  EXPECT_THAT(transport[1], HasSubstr("|u" + std::to_string(kLinks) + "]"));
  EXPECT_THAT(transport[1], HasSubstr("|t" + std::to_string(kLinks) + "]"));

  TempFolder temp;
  const CurrentFolder inTemp(temp / "");
  temp.Write("URLS.lst", "");
  HandOff("GetRight", HandOffMode::List, "", "", list);
  const std::string file = TempFolder::Contents(temp / "URLS.lst");
  EXPECT_EQ(CountOf(file, '\n'), kLinks);
}

}  // namespace
}  // namespace linkhaul

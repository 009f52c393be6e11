/*
 * Runs the hand-off to each kind of manager against services that record calls as text instead of
 * making them, then compares the recorded lines with the expected protocol. A helper builds
 * settings, objects and context for one capture and returns the lines once the objects are
 * released, so releases are part of what is compared. The GetRight list tests also use a real file
 * in the current folder, which they must create beforehand. The failure test builds its own
 * context, because it needs the lines recorded before an error as well.
 */
#include "handoff/hand_off.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_folder.h"
#include "support/current_folder.h"
#include "base/error.h"
#include "recording_services.h"
#include "support/hand_off_modes.h"
#include "support/expect_lines.h"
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
    // The block ends before the lines are returned: the destructor of the objects records the
    // releases, and they would be missing otherwise.
    CaptureObjects objects(services);
    HandOffContext context{settings, services, objects};
    HandOffIn(mode, list.Referrer(), url, text, list, context);
  }
  return recording.Lines;
}

LinkList Links(std::size_t count) {
  LinkList list;
  list.SetReferrer("r");
  // Links(2) gives u1 with text t1 and u2 with text t2, in that order.
  for (std::size_t k = 1; k <= count; ++k) list.Append("u" + std::to_string(k), "t" + std::to_string(k));
  return list;
}

const char* const kComManagers[] = {"FlashGet", "Free Download Manager", "ReGet",           "NetAnts",
                                    "WellGet",  "HiDownload",            "Mass Downloader", "Net Transport"};

// Three links, and 20,000: past the 16,383 that a 16-bit loop counter allows.
TEST(HandOff, ListModeCallsEachManagerInItsOrder) {
  for (const std::size_t count : {std::size_t{3}, std::size_t{20000}}) {
    std::vector<PageLink> links;
    // Built by the same rule as Links, so the expected protocol describes exactly the list that is
    // handed over.
    for (std::size_t k = 1; k <= count; ++k) links.push_back({"u" + std::to_string(k), "t" + std::to_string(k)});
    for (const std::string manager : kComManagers) {
      test::ExpectLines(HandOff(manager, HandOffMode::List, "", "", Links(count)),
                        AsRecorded(ListProtocol(manager, "r", links)), manager + ", " + std::to_string(count) + " links");
    }
  }
}

TEST(HandOff, SingleAndDirectModeCallEachManagerWithOneLink) {
  // Only the referrer is taken from this list; address and text are passed separately in these
  // modes.
  LinkList list;
  list.SetReferrer("r");
  for (const std::string manager : kComManagers) {
    EXPECT_THAT(HandOff(manager, HandOffMode::Single, "u", "t", list),
                ElementsAreArray(AsRecorded(LinkProtocol(manager, "r", "u", "t"))))
        << manager;
    // A direct capture has no link text, so the manager is expected to receive an empty one.
    EXPECT_THAT(HandOff(manager, HandOffMode::Direct, "u", "", list),
                ElementsAreArray(AsRecorded(LinkProtocol(manager, "r", "u", ""))))
        << manager;
  }
}

TEST(HandOff, UnknownManagerShowsTheMessageInEveryMode) {
  // The name is compared exactly: other capitals, a blank before or after, and no name at all are
  // all unknown.
  for (const std::string name : {"flashget", "FLASHGET", "", " FlashGet", "FlashGet ", "Getright", "Net transport"}) {
    for (const HandOffMode mode : {HandOffMode::List, HandOffMode::Single, HandOffMode::Direct}) {
      // The message is the only line, so no object was created and no program started.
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
  // The list file is named without a folder, so it is read and written in the current one.
  const CurrentFolder inTemp(temp / "");
  temp.Write("URLS.lst", "old line\r\n");
  // On the command line the list file stands unquoted, unlike a link.
  EXPECT_THAT(HandOff("GetRight", HandOffMode::List, "", "", Links(3)), ElementsAre("start getright.exe URLS.lst"));
  EXPECT_EQ(TempFolder::Contents(temp / "URLS.lst"), "u1\r\nu2\r\nu3\r\n");

  // Without the file nothing is started.
  std::filesystem::remove(temp / "URLS.lst");
  Recording recording;
  EXPECT_THROW(HandOff("GetRight", HandOffMode::List, "", "", Links(3), recording), Error);
  EXPECT_THAT(recording.Lines, ElementsAre());
  // The failed hand-off must not create the file either.
  EXPECT_FALSE(std::filesystem::exists(temp / "URLS.lst"));
}

TEST(HandOff, AFailureEndsTheHandOffAndStillReleasesTheObjects) {
  // missing is the label of an object that cannot be created, and failingCall the object and
  // method number that fails. One of them is set in each case.
  const struct {
    std::string manager, missing, failingCall;
    // ReGet A has taken the first link when creating B fails, and is still released. Mass
    // Downloader's failing call is recorded before it fails, and nothing follows but the release.
    // FlashGet fails at its first object, so there is nothing to record.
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
      // The error is caught while the objects still exist. They are released when the block ends,
      // before the lines are compared.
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

TEST(HandOff, TwentyThousandLinksReachGetRightsListFile) {
  constexpr std::size_t kLinks = 20000;
  TempFolder temp;
  const CurrentFolder inTemp(temp / "");
  // The file has to exist before the hand-off, even if it is empty.
  temp.Write("URLS.lst", "");
  HandOff("GetRight", HandOffMode::List, "", "", Links(kLinks));
  const std::string file = TempFolder::Contents(temp / "URLS.lst");
  // One line end per link shows that none was dropped. std::count returns a signed number, hence
  // the cast.
  EXPECT_EQ(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')), kLinks);
  // The last link is there in full, on a line of its own and with its line end.
  EXPECT_THAT(file, ::testing::EndsWith("\r\nu20000\r\n"));
}

}  // namespace
}  // namespace linkhaul

#include "handoff/hand_off.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_folder.h"
#include "current_folder.h"
#include "platform/error.h"
#include "recording_services.h"
#include "support/hand_off_modes.h"

namespace linkhaul {
namespace {

using test::HandOffIn;
using test::HandOffMode;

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

TEST(HandOff, ListModeCallsEachManagerInItsOrder) {
  const struct {
    std::string manager;
    Lines lines;
  } cases[] = {
      {"FlashGet", {"new FlashGet", "list [r|u1|t1|u2|t2|u3|t3]", "FlashGet.4(list&)", "release FlashGet"}},
      {"Free Download Manager",
       {"new FDM list", "FDM list.6(\"r\")",                                  //
        "FDM list.2(\"u1\")", "FDM list.4(\"t1\")", "FDM list.7()",          //
        "FDM list.2(\"u2\")", "FDM list.4(\"t2\")", "FDM list.7()",          //
        "FDM list.2(\"u3\")", "FDM list.4(\"t3\")", "FDM list.7()",          //
        "FDM list.8()", "release FDM list"}},
      {"ReGet",
       {"new ReGet A", "ReGet A.4(\"r\")",                                                   //
        "ReGet A.2(\"u1\")", "ReGet A.10(\"t1\")", "new ReGet B", "ReGet B.1(ReGet A)",      //
        "ReGet A.2(\"u2\")", "ReGet A.10(\"t2\")", "ReGet B.1(ReGet A)",                     //
        "ReGet A.2(\"u3\")", "ReGet A.10(\"t3\")", "ReGet B.1(ReGet A)",                     //
        "ReGet B.2()", "release ReGet B", "release ReGet A"}},
      {"NetAnts", {"new NetAnts", "list [r|u1|t1|u2|t2|u3|t3]", "NetAnts.2(list&)", "release NetAnts"}},
      {"WellGet", {"new WellGet", "list [r|u1|t1|u2|t2|u3|t3]", "WellGet.2(list)", "release WellGet"}},
      {"HiDownload", {"new HiDownload", "list [r|u1|t1|u2|t2|u3|t3]", "HiDownload.2(list)", "release HiDownload"}},
      {"Mass Downloader",
       {"new Mass Downloader", "Mass Downloader.2(\"Begin.\", \"Begin.\")",  //
        "Mass Downloader.1(\"u1\", \"t1\", \"r\")", "Mass Downloader.1(\"u2\", \"t2\", \"r\")",
        "Mass Downloader.1(\"u3\", \"t3\", \"r\")",  //
        "Mass Downloader.2(\"End.\", \"End.\")", "release Mass Downloader"}},
      {"Net Transport",
       {"new Net Transport", "Net Transport.2(\"r\", vars&[u1|u2|u3], vars&[t1|t2|t3])", "release Net Transport"}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(HandOff(c.manager, HandOffMode::List, "", "", Links(3)), ElementsAreArray(c.lines)) << c.manager;
  }
}

TEST(HandOff, SingleModeCallsEachManagerWithOneLink) {
  const struct {
    std::string manager;
    Lines lines;
  } cases[] = {
      {"FlashGet", {"new FlashGet", "FlashGet.3(\"u\", \"t\", \"r\")", "release FlashGet"}},
      {"Free Download Manager",
       {"new FDM link", "FDM link.8(\"r\")", "FDM link.2(\"u\")", "FDM link.6(\"t\")", "FDM link.9()",
        "release FDM link"}},
      {"ReGet",
       {"new ReGet A", "ReGet A.4(\"r\")", "ReGet A.2(\"u\")", "ReGet A.10(\"t\")", "ReGet A.1()", "release ReGet A"}},
      {"NetAnts", {"new NetAnts", "NetAnts.1(\"u\", \"t\", \"r\")", "release NetAnts"}},
      {"WellGet", {"new WellGet", "WellGet.1(\"u\", \"t\", \"r\")", "release WellGet"}},
      {"HiDownload", {"new HiDownload", "HiDownload.1(\"u\", \"t\")", "release HiDownload"}},
      {"Mass Downloader", {"new Mass Downloader", "Mass Downloader.1(\"u\", \"t\", \"r\")", "release Mass Downloader"}},
      {"Net Transport", {"new Net Transport", "Net Transport.1(\"r\", \"u\", \"t\")", "release Net Transport"}},
  };
  LinkList list;
  list.SetReferrer("r");
  for (const auto& c : cases) {
    EXPECT_THAT(HandOff(c.manager, HandOffMode::Single, "u", "t", list), ElementsAreArray(c.lines)) << c.manager;
    // Direct mode makes the same calls, with an empty text.
    Lines direct = c.lines;
    for (std::string& line : direct) {
      const std::size_t at = line.find("\"t\"");
      if (at != std::string::npos) line.replace(at, 3, "\"\"");
    }
    EXPECT_THAT(HandOff(c.manager, HandOffMode::Direct, "u", "", list), ElementsAreArray(direct)) << c.manager;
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

// GetRight's side of a capture on hostile input: URLs that a command line can
// break apart, and a list file that is missing or cannot be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/current_folder.h"
#include "support/test_environment.h"
#include "support/temp_folder.h"
#include "support/file_guards.h"
#include "handoff/hand_off.h"
#include "hostile_files.h"
#include "support/hand_off_modes.h"
#include "support/standin_record.h"

namespace linkhaul {
namespace {

using test::HandOffIn;
using test::HandOffMode;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::TempFolder;

// Path of the program that is started in GetRight's place; HandOff below passes it as the path
// setting.
const std::string kStandIn = test::NativePath(LH_GETRIGHT_STANDIN);

// The real services, with program starts counted.
class CountingServices : public CaptureServices {
 public:
  void StartProgram(const std::string& commandLine) override {
    // Counted before the call is passed on, so a start that throws still counts as an attempt.
    ++starts;
    CaptureServices::StartProgram(commandLine);
  }
  int starts = 0;
};

// Each call builds its own settings and CaptureObjects; only the services come from the caller,
// who can read the start count afterwards.
void HandOff(HandOffMode mode, const std::string& url, const LinkList& list, CaptureServices& services) {
  const Settings settings{"GetRight", kStandIn, ""};
  CaptureObjects objects(services);
  HandOffContext context{settings, services, objects};
  HandOffIn(mode, "http://site/page.htm", url, "text", list, context);
}

TEST(HostileHandOff, GetRightReceivesEveryUrlAsExactlyOneArgument) {
  TempFolder temp;
  // Spaces and quotes can split an argument, and a backslash directly before a quote changes what
  // the quote means. Wrapped plainly in quotes, the URL ending in "dir\" would turn its own
  // closing quote into a literal one. The last URL has 10,003 characters, with an escaped-looking
  // quote in its middle.
  const std::string urls[] = {
      "http://h/a b.zip",
      "http://h/\"x\" \"y.zip",
      "http://h/dir\\",
      "http://h/a\\\\\"b\\ c\\\\",
      "http://h/\" --other-option \"",
      "http://h/nul%00.zip?q=%00",
      "http://h/\xE4\xF6\xFC \xC3\xA4.zip",
      "http://h/" + std::string(4000, 'a') + "\\\" " + std::string(4000, 'b') + "\\" + std::string(1990, 'c'),
  };
  int start = 0;
  for (const std::string& url : urls) {
    for (const HandOffMode mode : {HandOffMode::Single, HandOffMode::Direct}) {
      // Eight URLs in two modes give record1.txt to record16.txt. With a new name for each start,
      // a record left by an earlier one cannot pass for this one's.
      const std::string record = temp / ("record" + std::to_string(++start) + ".txt");
      test::SetVariable("LH_STANDIN_RECORD", record);
      CountingServices services;
      HandOff(mode, url, LinkList(), services);
      EXPECT_THAT(test::ReadStandInStart(record).Arguments, ElementsAre(url)) << url.substr(0, 40);
    }
  }
  // The variable belongs to the whole process and would otherwise keep naming the last record in
  // later tests.
  test::SetVariable("LH_STANDIN_RECORD", "");
}

LinkList TwoLinks() {
  LinkList list;
  list.SetReferrer("http://site/page.htm");
  list.Append("http://site/a.zip", "A");
  list.Append("http://site/b.zip", "B");
  return list;
}

TEST(HostileHandOff, AMissingListFileStopsTheHandOffBeforeGetRight) {
  TempFolder temp;
  // The hand-off is given no folder for URLS.lst, so the current folder decides which file is
  // meant.
  const test::CurrentFolder inTemp(temp / "");
  CountingServices services;
  EXPECT_THAT(test::ErrorOf([&] { HandOff(HandOffMode::List, "", TwoLinks(), services); }),
              HasSubstr("URLS.lst"));
  EXPECT_EQ(services.starts, 0);
  // The refused hand-off must not create the list file either.
  EXPECT_TRUE(test::FolderContents(temp / "").empty());
}

struct ListFileRefusal {
  const char* name;
  std::unique_ptr<test::FileGuard> (*make)(const std::string&);
};

// Names the case in CTest's listing instead of a dump of its bytes.
void PrintTo(const ListFileRefusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusedListFile : public ::testing::TestWithParam<ListFileRefusal> {};

TEST_P(RefusedListFile, KeepsItsContentsAndGetRightStaysDown) {
  TempFolder temp;
  const test::CurrentFolder inTemp(temp / "");
  const std::string old = "http://old/1.zip\r\n";
  temp.Write("URLS.lst", old);
  CountingServices services;
  {
    // The guard takes effect at Start, which returns a reason when it cannot be applied here; the
    // test is then skipped. The block ends the guard before the file is read again below.
    const auto guard = GetParam().make(temp / "URLS.lst");
    if (const std::string why = guard->Start(); !why.empty()) GTEST_SKIP() << why;
    EXPECT_THAT(test::ErrorOf([&] { HandOff(HandOffMode::List, "", TwoLinks(), services); }),
                HasSubstr("URLS.lst"));
  }
  EXPECT_EQ(services.starts, 0);
  EXPECT_EQ(TempFolder::Contents(temp / "URLS.lst"), old);
  // A temporary file left beside the list would show up here.
  EXPECT_EQ(test::FolderContents(temp / ""), std::vector<std::string>{"URLS.lst"});
}

INSTANTIATE_TEST_SUITE_P(HostileHandOff, RefusedListFile,
                         ::testing::Values(ListFileRefusal{"ReadOnly", test::ReadOnly},
                                           ListFileRefusal{"Locked", test::Locked}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace linkhaul

/*
 * Runs whole captures from a command line and compares the recorded lines, which show what the
 * download manager was given and in which order. The fixture writes its pages into a temporary
 * folder and passes the same recorder, settings and link list to each capture, so a test can look
 * at the list afterwards. Lines pile up in the recorder, so a test that captures more than once
 * replaces it in between. Outside Windows one more test calls RunCapture without the fixture's
 * list and services.
 */
#include "handoff/run_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "base/error.h"
#include "recording_services.h"

namespace linkhaul {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using test::Recording;
using test::RecordingServices;
using test::TempFolder;
using Lines = std::vector<std::string>;

constexpr char kPage[] = "http://site/dir/page.htm";
constexpr char kInvalid[] = "message Linkhual/48: Warning! Invalid Parameters.";

// A cached page and the capture's link list, recorder and settings.
class CaptureTest : public ::testing::Test {
 protected:
  // Links in page order b, c, a: every sort order differs from it.
  std::string ThreeLinkPage() {
    // By letter the links are a, b, c, and by extension b, a, c (rar, txt, zip); backwards that is
    // c, b, a and c, a, b.
    return temp_.Write("three.htm",
                       "<html><head><title>x</title></head><body>\n"
                       "<a href=\"b.rar\">Beta</a> <a href=\"c.zip\">Gamma</a>\n<a href=\"a.txt\">Alpha</a>\n"
                       "</body></html>\n");
  }
  std::string OneLinkPage() {
    return temp_.Write("one.htm", "<html><body><a href=\"/x/one.zip\">One</a></body></html>");
  }

  // Returns a copy of all lines recorded so far. When RunCapture throws there is no result, but
  // recording_ still holds the lines up to the failure.
  Lines Capture(const std::string& commandLine, const RunOptions& options = {}) {
    RecordingServices services(recording_);
    RunCapture(commandLine, options, settings_, list_, services);
    return recording_.Lines;
  }

  TempFolder temp_;
  Recording recording_;
  Settings settings_{"FlashGet", "getright.exe", ""};
  LinkList list_;
};

TEST_F(CaptureTest, CachedPageGoesToTheManagerInPageOrderAndTheListIsReset) {
  // The blanks around both arguments and inside the quotes must not reach the page address or the
  // file path.
  const std::string commandLine = std::string("  ") + kPage + "  \" " + ThreeLinkPage() + " \"  ";
  EXPECT_THAT(Capture(commandLine),
              ElementsAre("new FlashGet",
                          "list [http://site/dir/page.htm|http://site/dir/b.rar|Beta|http://site/dir/c.zip|Gamma|"
                          "http://site/dir/a.txt|Alpha]",
                          "FlashGet.4(list&)", "release FlashGet"));
  // After the reset one entry is left, the place of the page address, now empty.
  EXPECT_EQ(list_.Entries(), std::vector<std::string>{""});
}

TEST_F(CaptureTest, SortsOnlyWhenADirectionIsChosen) {
  // The extension is only a sort key: without a direction the links stay in page order, b, c, a.
  RunOptions byExtension;
  byExtension.SortByExtension = true;
  RunOptions ascending;
  ascending.SortAscending = true;
  RunOptions descendingByExtension;
  descendingByExtension.SortDescending = true;
  descendingByExtension.SortByExtension = true;
  const struct {
    RunOptions options;
    std::string order;
  } cases[] = {
      {RunOptions{}, "bca"},
      {byExtension, "bca"},
      {ascending, "abc"},
      {descendingByExtension, "cab"},  // zip, txt, rar
  };
  const std::string page = ThreeLinkPage();
  for (const auto& c : cases) {
    recording_ = Recording{};
    const Lines lines = Capture(std::string(kPage) + " \"" + page + "\"", c.options);
    // The lines are new, list, call and release. ASSERT, because lines[1] is read next.
    ASSERT_EQ(lines.size(), 4u);
    // Position 0 holds the page address after the sort.
    EXPECT_THAT(lines[1], ::testing::StartsWith(std::string("list [") + kPage + "|"));
    // The order of the links: the letter of each ".../dir/<letter>." in the list.
    std::string seen;
    // The page address also holds "/dir/", but two bytes further on stands the "a" of "page.htm"
    // instead of a dot, so it adds nothing to seen.
    for (std::size_t at = lines[1].find("/dir/"); at != std::string::npos; at = lines[1].find("/dir/", at + 1)) {
      if (lines[1][at + 6] == '.') seen += lines[1][at + 5];
    }
    EXPECT_EQ(seen, c.order);
  }
}

TEST_F(CaptureTest, OneLinkGoesInSingleModeUnsortedAndTheListStays) {
  RunOptions ascending;
  ascending.SortAscending = true;
  EXPECT_THAT(Capture(std::string(kPage) + " " + OneLinkPage(), ascending),
              ElementsAre("new FlashGet", "FlashGet.3(\"http://site/x/one.zip\", \"One\", \"http://site/dir/page.htm\")",
                          "release FlashGet"));
  // The entries are the page address, then an address and a text for each link. After a hand-off
  // in single mode they stay, unlike after list mode.
  EXPECT_EQ(list_.Entries(), (std::vector<std::string>{kPage, "http://site/x/one.zip", "One"}));
}

TEST_F(CaptureTest, LinkAddressGoesInDirectMode) {
  EXPECT_THAT(Capture("\"\" http://h/x.zip"),
              ElementsAre("new FlashGet", "FlashGet.3(\"http://h/x.zip\", \"\", \"\")", "release FlashGet"));
  recording_ = Recording{};
  // Nothing follows the separator, yet this still counts as a link address. The text argument is
  // empty in direct mode, as no page was read to supply one.
  EXPECT_THAT(Capture(std::string(kPage) + " a://"),
              ElementsAre("new FlashGet", "FlashGet.3(\"a://\", \"\", \"http://site/dir/page.htm\")",
                          "release FlashGet"));
  // Any valid address, handed over as written.
  recording_ = Recording{};
  EXPECT_THAT(Capture(std::string(kPage) + " magnet:?xt=urn:x"),
              ElementsAre("new FlashGet", "FlashGet.3(\"magnet:?xt=urn:x\", \"\", \"http://site/dir/page.htm\")",
                          "release FlashGet"));
}

TEST_F(CaptureTest, NeitherPageNorLinkShowsTheInvalidParametersMessage) {
  const std::string page = ThreeLinkPage();
  // ElementsAre with the one message also proves that no object was created and no program started
  // for these command lines.
  for (const std::string& commandLine : {
           std::string(kPage) + " ://h/x.zip",                // the separator at position 1
           std::string(kPage) + " \"" + (temp_ / "") + "\"",  // a folder, not a file
           std::string(kPage),                                // no second argument
           std::string("\"\" \"") + page + "\"",              // a page file without a page address
           std::string(kPage) + " h/x.zip",
           std::string(kPage) + " http://h:99999/x.zip",  // an invalid address
           std::string(kPage) + " C:\\cache\\gone.htm",   // a path, though "c:" reads like a scheme
           std::string(kPage) + " d:/cache/gone.htm",
           std::string(),
       }) {
    recording_ = Recording{};
    EXPECT_THAT(Capture(commandLine), ElementsAre(kInvalid)) << commandLine;
  }
}

TEST_F(CaptureTest, PageWithoutPassingLinksHandsNothingOff) {
  RunOptions options;
  options.Filter.SearchFilter = "nothing-matches-this";
  // An empty recording means no message either: a page whose links are all filtered out does not
  // count as invalid parameters.
  EXPECT_THAT(Capture(std::string(kPage) + " " + ThreeLinkPage(), options), ElementsAre());
}

TEST_F(CaptureTest, UnknownManagerInListModeStillResetsTheList) {
  // Differs from "FlashGet" in case only, which is enough to make the manager unknown.
  settings_.DLManager = "flashget";
  EXPECT_THAT(Capture(std::string(kPage) + " " + ThreeLinkPage()),
              ElementsAre("message Linkhual/48: Invalid download manager!"));
  EXPECT_EQ(list_.LinkCount(), 0u);
}

TEST_F(CaptureTest, FailureEndsTheCaptureUnchangedWithoutTheReset) {
  recording_.FailingCall = "FlashGet.4";
  try {
    Capture(std::string(kPage) + " " + ThreeLinkPage());
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "call FlashGet.4 failed");
  }
  // The session was destroyed while the error unwound, so the release line follows the failed
  // call. The list keeps its three links and page address, since the reset comes only after a
  // hand-off that did not throw.
  EXPECT_EQ(recording_.Lines.back(), "release FlashGet");
  EXPECT_EQ(list_.LinkCount(), 3u);
  EXPECT_EQ(list_.Referrer(), kPage);
}

#ifndef _WIN32
// Without automation components every manager but GetRight is missing.
TEST(RunCapture, ReportsTheManagerAsMissingWithoutComponents) {
  // Taken by value: the braces hold string literals, and each is converted to the std::string that
  // Settings and the expected message use.
  for (const std::string manager : {"FlashGet", "Free Download Manager", "ReGet", "NetAnts", "WellGet", "HiDownload",
                                    "Mass Downloader", "Net Transport"}) {
    try {
      RunCapture("\"\" http://h/x.zip", RunOptions{}, Settings{manager, "", ""});
      // ADD_FAILURE lets the loop go on to the next manager, where FAIL would leave the test.
      ADD_FAILURE() << manager << " did not fail";
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), HasSubstr(manager + " is not installed"));
    }
  }
}
#endif

}  // namespace
}  // namespace linkhaul

// Captures under Wine against stand-in components registered for real: the
// calls go through COM's class creation and the method tables, and each
// component logs what reached it.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/error.h"
#include "handoff/hand_off.h"
#include "handoff/run_capture.h"
#include "support/component_server.h"
#include "support/expect_lines.h"
#include "support/hand_off_modes.h"
#include "support/manager_protocols.h"
#include "support/temp_folder.h"
#include "support/test_environment.h"

namespace linkhaul {
namespace {

using test::HandOffIn;
using test::HandOffMode;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::TempFolder;
using Lines = std::vector<std::string>;
using Link = test::PageLink;

// The page's address goes first on the command line, ahead of the saved page file. The page tests
// expect it back as the referrer.
constexpr char kPage[] = "http://site/dir/page.htm";
// The names must match exactly, capitals included: the last test passes "flashget" and gets the
// message for an unknown manager.
const char* const kComManagers[] = {"FlashGet", "Free Download Manager", "ReGet",           "NetAnts",
                                    "WellGet",  "HiDownload",            "Mass Downloader", "Net Transport"};

void CallServer(const char* entry) { test::CallComponentServer(LH_COMPONENT_SERVER, entry); }

// The system's services, except that messages are recorded, not shown.
class QuietServices : public CaptureServices {
 public:
  // Puts title, style and text into one string, so a test can compare a whole message at once.
  void ShowMessage(std::string_view text, std::string_view title, unsigned style) override {
    Messages.push_back(std::string(title) + "/" + std::to_string(style) + ": " + std::string(text));
  }
  Lines Messages;
};

// What each manager must receive, as the stand-in components log it.
Lines ExpectedList(const std::string& manager, const std::vector<Link>& links) {
  return test::AsLogged(test::ListProtocol(manager, kPage, links));
}
Lines ExpectedLink(const std::string& manager, const std::string& referrer, const std::string& url,
                   const std::string& text) {
  return test::AsLogged(test::LinkProtocol(manager, referrer, url, text));
}

class ComCapture : public ::testing::Test {
 protected:
  // Registration is done once for the whole suite, so each test relies on it. A test that
  // unregisters the components has to register them again before it ends.
  static void SetUpTestSuite() { CallServer("DllRegisterServer"); }
  static void TearDownTestSuite() { CallServer("DllUnregisterServer"); }
  // The failure set by one test would otherwise still be in the environment when the next one
  // runs.
  void TearDown() override { test::SetVariable("LH_COMPONENT_FAIL", ""); }

  // A fresh log for the next capture: object numbers start at 1 in each.
  std::string NewLog() {
    // The counter goes up before use, so the first file is components1.log. A test can rebuild the
    // name of the latest log from logs_.
    const std::string log = temp_ / ("components" + std::to_string(++logs_) + ".log");
    test::SetVariable("LH_COMPONENT_LOG", log);
    return log;
  }
  // The caller owns the list and can look at what the capture left in it. If RunCapture throws, no
  // lines are returned and the caller has to read the log file itself.
  Lines Capture(const std::string& manager, const std::string& commandLine, LinkList& list) {
    const std::string log = NewLog();
    RunCapture(commandLine, RunOptions{}, Settings{manager, "", ""}, list, services_);
    return test::ReadLines(log);
  }
  Lines Capture(const std::string& manager, const std::string& commandLine) {
    LinkList list;
    return Capture(manager, commandLine, list);
  }

  // Address and text go into the HTML unescaped, so links given here must not hold quotes or angle
  // brackets.
  std::string Page(const std::vector<Link>& links) {
    std::string html = "<html><head><title>t</title></head><body>\n";
    for (const Link& link : links) html += "<a href=\"" + link.Url + "\">" + link.Text + "</a>\n";
    return temp_.Write("page" + std::to_string(++pages_) + ".htm", html + "</body></html>\n");
  }

  TempFolder temp_;
  QuietServices services_;
  int logs_ = 0;
  int pages_ = 0;
};

// Three links in page order, and 20,000: past the 16,383 that a 16-bit
// loop counter allows.
TEST_F(ComCapture, ListModeReachesEveryManagerWhole) {
  std::vector<Link> many;
  for (int k = 1; k <= 20000; ++k) many.push_back({"http://h/" + std::to_string(k) + ".zip", "L" + std::to_string(k)});
  // The first case runs b, c, a, so a hand-off that sorted the links would not match.
  const std::vector<Link> cases[] = {
      {{"http://site/dir/b.zip", "Beta"}, {"http://site/dir/c.zip", "Gamma"}, {"http://site/dir/a.zip", "Alpha"}},
      many,
  };
  for (const std::vector<Link>& links : cases) {
    const std::string commandLine = std::string(kPage) + " " + Page(links);
    for (const std::string manager : kComManagers) {
      LinkList list;
      test::ExpectLines(Capture(manager, commandLine, list), ExpectedList(manager, links),
                        manager + ", " + std::to_string(links.size()) + " links");
      // A capture that succeeds leaves the list empty; the failure test below expects its links
      // still there.
      EXPECT_EQ(list.LinkCount(), 0u) << manager;
    }
  }
}

TEST_F(ComCapture, SingleAndDirectModeReachEveryManager) {
  // A page with just one link is handed over by the single-link protocol, not the list protocol.
  const std::string onePage = std::string(kPage) + " " + Page({{"http://h/one.zip", "One"}});
  for (const std::string manager : kComManagers) {
    test::ExpectLines(Capture(manager, onePage), ExpectedLink(manager, kPage, "http://h/one.zip", "One"),
              manager + " single");
    // Direct: an empty text and, here, an empty referrer: zero-length strings, never null.
    test::ExpectLines(Capture(manager, "\"\" http://h/two.zip"), ExpectedLink(manager, "", "http://h/two.zip", ""),
              manager + " direct");
  }
}

TEST_F(ComCapture, AFailingMethodEndsTheCaptureAndReleasesTheObjects) {
  // The value names the component, ReGet B, and the number of the method that is to fail, 1. The
  // error text below reports the same method number.
  test::SetVariable("LH_COMPONENT_FAIL", "ReGet B.1");
  const std::string commandLine =
      std::string(kPage) + " " + Page({{"http://h/1.zip", "1"}, {"http://h/2.zip", "2"}});
  LinkList list;
  try {
    Capture("ReGet", commandLine, list);
    // This records the failure without leaving the test, so the log is still checked.
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "ReGet: method 1 of {16661840-0D01-11D2-8059-000000000000} failed with status 0x80004005");
  }
  // Capture threw before it could return the lines, but logs_ still numbers the file it used.
  const Lines log = test::ReadLines(temp_ / ("components" + std::to_string(logs_) + ".log"));
  // Stops the test here if the log is too short, since end() - 2 needs two lines.
  ASSERT_GE(log.size(), 2u);
  // Objects are released in reverse order of creation, #2 before #1.
  EXPECT_THAT(Lines(log.end() - 2, log.end()), ElementsAre("release #2 ReGet B", "release #1 ReGet A"));
  EXPECT_EQ(list.LinkCount(), 2u);  // not reset
}

TEST_F(ComCapture, StringsComeFromTheSystemCodePage) {
  // Byte E9 is é only in a code page such as 1252, so under another one the expected text below
  // would not hold.
  ASSERT_EQ(GetACP(), 1252u) << "Wine runs in the C.UTF-8 locale (scripts/lib/wine-env.sh)";
  const Lines log = Capture("HiDownload", "\"\" http://h/caf\xE9.zip");
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], "#1 HiDownload 1: \"http://h/caf\xC3\xA9.zip\"(17), \"\"(0)");
}

TEST_F(ComCapture, AnUnregisteredManagerEndsTheCaptureNamingIt) {
  CallServer("DllUnregisterServer");
  for (const std::string manager : kComManagers) {
    try {
      Capture(manager, "\"\" http://h/x.zip");
      ADD_FAILURE() << manager << " was created";
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), HasSubstr(manager + " is not installed")) << manager;
    }
  }
  // The other tests in the suite need the components, so they are registered again once the loop
  // is through.
  CallServer("DllRegisterServer");
}

TEST_F(ComCapture, UnknownManagerIsReportedNotCreated) {
  const Lines log = Capture("flashget", "\"\" http://h/x.zip");
  // An empty log shows that no component was reached.
  EXPECT_THAT(log, ElementsAre());
  EXPECT_THAT(services_.Messages, ElementsAre("Linkhual/48: Invalid download manager!"));
}

}  // namespace
}  // namespace linkhaul

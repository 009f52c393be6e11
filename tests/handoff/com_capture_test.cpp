// Captures under Wine against stand-in components registered for real: the
// calls go through COM's class creation and the method tables, and each
// component logs what reached it.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"
#include "handoff/hand_off.h"
#include "handoff/run_capture.h"
#include "platform/error.h"
#include "test_environment.h"
#include "support/hand_off_modes.h"

namespace linkhaul {
namespace {

using test::HandOffIn;
using test::HandOffMode;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::TempFolder;
using Lines = std::vector<std::string>;
using Link = std::pair<std::string, std::string>;

constexpr char kPage[] = "http://site/dir/page.htm";
const char* const kComManagers[] = {"FlashGet", "Free Download Manager", "ReGet",           "NetAnts",
                                    "WellGet",  "HiDownload",            "Mass Downloader", "Net Transport"};

// Calls DllRegisterServer or DllUnregisterServer of the stand-in server.
void CallServer(const char* entry) {
  const HMODULE server = LoadLibraryA(test::NativePath(LH_COMPONENT_SERVER).c_str());
  ASSERT_NE(server, nullptr) << "cannot load the component server";
  using Entry = HRESULT(STDAPICALLTYPE*)();
  const auto function = reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(server, entry)));
  ASSERT_NE(function, nullptr) << entry;
  EXPECT_EQ(function(), S_OK) << entry;
  FreeLibrary(server);
}

// The system's services, except that messages are recorded, not shown.
class QuietServices : public CaptureServices {
 public:
  void ShowMessage(std::string_view text, std::string_view title, unsigned style) override {
    Messages.push_back(std::string(title) + "/" + std::to_string(style) + ": " + std::string(text));
  }
  Lines Messages;
};

// How the stand-in components write what they received.
std::string S(const std::string& text) { return "\"" + text + "\"(" + std::to_string(text.size()) + ")"; }
std::string Strings(const std::vector<std::string>& items) {
  std::string text = "[";
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + S(items[i]);
  return text + "]";
}
std::string Array(const std::vector<std::string>& entries) {
  return "array of 0x000C dims=1 bounds=0.." + std::to_string(entries.size() - 1) + " " + Strings(entries);
}

// What each manager must receive in list mode, by the order of the calls.
Lines ExpectedList(const std::string& manager, const std::vector<Link>& links) {
  std::vector<std::string> entries{kPage}, urls, texts;
  for (const auto& [url, text] : links) {
    entries.insert(entries.end(), {url, text});
    urls.push_back(url);
    texts.push_back(text);
  }
  const std::string page = S(kPage);
  const auto whole = [&](const std::string& label, const std::string& argument) {
    return Lines{"new #1 " + label, "#1 " + label + " " + argument, "release #1 " + label};
  };
  if (manager == "FlashGet") return whole("FlashGet", "4: -> VARIANT 0x600C -> " + Array(entries));
  if (manager == "NetAnts") return whole("NetAnts", "2: -> VARIANT 0x600C -> " + Array(entries));
  if (manager == "WellGet") return whole("WellGet", "2: VARIANT 0x200C " + Array(entries));
  if (manager == "HiDownload") return whole("HiDownload", "2: VARIANT 0x200C " + Array(entries));
  if (manager == "Net Transport") {
    const std::string n = std::to_string(links.size());
    return whole("Net Transport", "2: " + page + ", -> " + n + " VARIANTs " + Strings(urls) + ", -> " + n +
                                      " VARIANTs " + Strings(texts));
  }
  Lines lines;
  if (manager == "Free Download Manager") {
    lines = {"new #1 FDM list", "#1 FDM list 6: " + page};
    for (const auto& [url, text] : links) {
      lines.insert(lines.end(), {"#1 FDM list 2: " + S(url), "#1 FDM list 4: " + S(text), "#1 FDM list 7:"});
    }
    lines.insert(lines.end(), {"#1 FDM list 8:", "release #1 FDM list"});
  } else if (manager == "ReGet") {
    lines = {"new #1 ReGet A", "#1 ReGet A 4: " + page};
    for (const auto& [url, text] : links) {
      lines.insert(lines.end(), {"#1 ReGet A 2: " + S(url), "#1 ReGet A 10: " + S(text)});
      if (lines.size() == 4) lines.push_back("new #2 ReGet B");  // at its first use
      lines.push_back("#2 ReGet B 1: object #1 ReGet A, reads " + S(url) + ", " + S(text) + ", " + page);
    }
    lines.insert(lines.end(), {"#2 ReGet B 2:", "release #2 ReGet B", "release #1 ReGet A"});
  } else if (manager == "Mass Downloader") {
    lines = {"new #1 Mass Downloader", "#1 Mass Downloader 2: " + S("Begin.") + ", " + S("Begin.")};
    for (const auto& [url, text] : links) {
      lines.push_back("#1 Mass Downloader 1: " + S(url) + ", " + S(text) + ", " + page);
    }
    lines.insert(lines.end(),
                 {"#1 Mass Downloader 2: " + S("End.") + ", " + S("End."), "release #1 Mass Downloader"});
  }
  return lines;
}

// What each manager must receive for one link (single and direct mode).
Lines ExpectedLink(const std::string& manager, const std::string& referrer, const std::string& url,
                   const std::string& text) {
  const std::string r = S(referrer), u = S(url), t = S(text);
  const auto one = [](const std::string& label, const std::string& call) {
    return Lines{"new #1 " + label, "#1 " + label + " " + call, "release #1 " + label};
  };
  if (manager == "FlashGet") return one("FlashGet", "3: " + u + ", " + t + ", " + r);
  if (manager == "NetAnts") return one("NetAnts", "1: " + u + ", " + t + ", " + r);
  if (manager == "WellGet") return one("WellGet", "1: " + u + ", " + t + ", " + r);
  if (manager == "HiDownload") return one("HiDownload", "1: " + u + ", " + t);
  if (manager == "Mass Downloader") return one("Mass Downloader", "1: " + u + ", " + t + ", " + r);
  if (manager == "Net Transport") return one("Net Transport", "1: " + r + ", " + u + ", " + t);
  if (manager == "Free Download Manager") {
    return {"new #1 FDM link", "#1 FDM link 8: " + r, "#1 FDM link 2: " + u, "#1 FDM link 6: " + t,
            "#1 FDM link 9:", "release #1 FDM link"};
  }
  return {"new #1 ReGet A", "#1 ReGet A 4: " + r,  "#1 ReGet A 2: " + u,
          "#1 ReGet A 10: " + t, "#1 ReGet A 1:", "release #1 ReGet A"};
}

class ComCapture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CallServer("DllRegisterServer"); }
  static void TearDownTestSuite() { CallServer("DllUnregisterServer"); }
  void TearDown() override { test::SetVariable("LH_COMPONENT_FAIL", ""); }

  // A fresh log for the next capture: object numbers start at 1 in each.
  std::string NewLog() {
    const std::string log = temp_ / ("components" + std::to_string(++logs_) + ".log");
    test::SetVariable("LH_COMPONENT_LOG", log);
    return log;
  }
  static Lines Read(const std::string& log) {
    std::ifstream in(log, std::ios::binary);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  Lines Capture(const std::string& manager, const std::string& commandLine, LinkList& list) {
    const std::string log = NewLog();
    RunCapture(commandLine, RunOptions{}, Settings{manager, "", ""}, list, services_);
    return Read(log);
  }
  Lines Capture(const std::string& manager, const std::string& commandLine) {
    LinkList list;
    return Capture(manager, commandLine, list);
  }

  std::string Page(const std::vector<Link>& links) {
    std::string html = "<html><head><title>t</title></head><body>\n";
    for (const auto& [url, text] : links) html += "<a href=\"" + url + "\">" + text + "</a>\n";
    return temp_.Write("page" + std::to_string(++pages_) + ".htm", html + "</body></html>\n");
  }

  // Compares logs by line, reporting the first difference only (they can be long).
  static void ExpectLog(const Lines& actual, const Lines& expected, const std::string& what) {
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
      if (actual[i] != expected[i]) {
        ADD_FAILURE() << what << ", line " << i + 1 << ":\n  actual:   " << actual[i].substr(0, 400)
                      << "\n  expected: " << expected[i].substr(0, 400);
        return;
      }
    }
    EXPECT_EQ(actual.size(), expected.size()) << what;
  }

  TempFolder temp_;
  QuietServices services_;
  int logs_ = 0;
  int pages_ = 0;
};

TEST_F(ComCapture, ListModeReachesEveryManager) {
  const std::vector<Link> links{
      {"http://site/dir/b.zip", "Beta"}, {"http://site/dir/c.zip", "Gamma"}, {"http://site/dir/a.zip", "Alpha"}};
  const std::string commandLine = std::string(kPage) + " " + Page(links);
  for (const std::string manager : kComManagers) {
    LinkList list;
    ExpectLog(Capture(manager, commandLine, list), ExpectedList(manager, links), manager);
    EXPECT_EQ(list.LinkCount(), 0u) << manager;
  }
}

TEST_F(ComCapture, SingleAndDirectModeReachEveryManager) {
  const std::string onePage = std::string(kPage) + " " + Page({{"http://h/one.zip", "One"}});
  for (const std::string manager : kComManagers) {
    ExpectLog(Capture(manager, onePage), ExpectedLink(manager, kPage, "http://h/one.zip", "One"),
              manager + " single");
    // Direct: an empty text and, here, an empty referrer: zero-length strings, never null.
    ExpectLog(Capture(manager, "\"\" http://h/two.zip"), ExpectedLink(manager, "", "http://h/two.zip", ""),
              manager + " direct");
  }
}

// 20,000 links: past the 16,383 that a 16-bit loop counter allows.
TEST_F(ComCapture, TwentyThousandLinksReachEveryManagerWhole) {
  std::vector<Link> links;
  for (int k = 1; k <= 20000; ++k) links.emplace_back("http://h/" + std::to_string(k) + ".zip", "L" + std::to_string(k));
  CaptureServices services;
  LinkList list;
  list.SetReferrer(kPage);
  for (const auto& [url, text] : links) list.Append(url, text);
  for (const std::string manager : kComManagers) {
    const std::string log = NewLog();
    {
      const Settings chosen{manager, "", ""};
      CaptureObjects objects(services);
      HandOffContext context{chosen, services, objects};
      HandOffIn(HandOffMode::List, kPage, "", "", list, context);
    }
    ExpectLog(Read(log), ExpectedList(manager, links), manager);
  }
}

TEST_F(ComCapture, AFailingMethodEndsTheCaptureAndReleasesTheObjects) {
  test::SetVariable("LH_COMPONENT_FAIL", "ReGet B.1");
  const std::string commandLine =
      std::string(kPage) + " " + Page({{"http://h/1.zip", "1"}, {"http://h/2.zip", "2"}});
  LinkList list;
  try {
    Capture("ReGet", commandLine, list);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "ReGet: method 1 of {16661840-0D01-11D2-8059-000000000000} failed with status 0x80004005");
  }
  const Lines log = Read(temp_ / ("components" + std::to_string(logs_) + ".log"));
  ASSERT_GE(log.size(), 2u);
  EXPECT_THAT(Lines(log.end() - 2, log.end()), ElementsAre("release #2 ReGet B", "release #1 ReGet A"));
  EXPECT_EQ(list.LinkCount(), 2u);  // not reset
}

TEST_F(ComCapture, StringsComeFromTheSystemCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "needs code page 1252";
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
  CallServer("DllRegisterServer");
}

TEST_F(ComCapture, UnknownManagerIsReportedNotCreated) {
  const Lines log = Capture("flashget", "\"\" http://h/x.zip");
  EXPECT_THAT(log, ElementsAre());
  EXPECT_THAT(services_.Messages, ElementsAre("Linkhual/48: Invalid download manager!"));
}

}  // namespace
}  // namespace linkhaul

// linkhaul.exe end to end under Windows (Wine): a cached page handed to a
// download manager, here the stand-in components that log what they receive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/form_layout.h"
#include "program_driver.h"
#include "support/component_server.h"
#include "support/expect_lines.h"
#include "support/file_guards.h"
#include "support/manager_protocols.h"
#include "support/temp_folder.h"

namespace linkhaul::test {
namespace {

using ::testing::StartsWith;
using Lines = std::vector<std::string>;

constexpr char kPage[] = "http://site/dir/page.htm";

void CallServer(const char* entry) { CallComponentServer(LH_COMPONENT_SERVER, entry); }

class HandOff : public ::testing::Test {
 protected:
  void SetUp() override {
    CallServer("DllRegisterServer");
    log_ = folder_.File("components.log");
    SetEnvironmentVariableA("LH_COMPONENT_LOG", log_.c_str());  // linkhaul.exe inherits it
    folder_.Write("cache page.htm",
                  "<html><head><title>t</title></head><body>\n"
                  "<a href=\"alpha.zip\">Alpha</a> <a href=\"http://other/beta.pdf\">Beta</a>\n"
                  "<a href=\"sub/gamma.txt\">Gamma</a> <a href=\"delta.EXE\">Delta</a>\n"
                  "<a href=\"skip.htm\">Skip</a>\n</body></html>\n");
  }
  void TearDown() override { SetEnvironmentVariableA("LH_COMPONENT_LOG", nullptr); }

  std::string Arguments() const { return std::string(kPage) + " \"" + folder_.File("cache page.htm") + "\""; }
  Lines Log() const { return ReadLines(log_); }

  ProgramFolder folder_;
  std::string log_;
};

TEST_F(HandOff, PlainStartHandsThePagesLinksOverAndEnds) {
  folder_.Write("linkhaul.ini", "DLManager=Mass Downloader\r\nPathGetRight=\r\nIgnoreList= exe ;HTM \r\n");
  RunningProgram program(folder_, Arguments());
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 0u);
  const Lines expected = AsLogged(ListProtocol("Mass Downloader", kPage,
                                               {{"http://site/dir/alpha.zip", "Alpha"},
                                                {"http://other/beta.pdf", "Beta"},
                                                {"http://site/dir/sub/gamma.txt", "Gamma"}}));
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(folder_.Read("linkhaul.ini"), "DLManager=Mass Downloader\r\nPathGetRight=\r\nIgnoreList=exe ;HTM\r\n");
}

TEST_F(HandOff, ContinueRunsWithTheFilterAndTheSortChoices) {
  OptionsWindow options(folder_, Arguments(), "DLManager=HiDownload\r\nPathGetRight=\r\nIgnoreList=\r\n");
  ASSERT_TRUE(options.window);
  SendMessageA(options[Control::SearchBox], WM_SETTEXT, 0, reinterpret_cast<LPARAM>("alpha;BETA;gamma"));
  options.Click(options[Control::ByExtension]);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(options[Control::Ascending]); }));
  options.Click(options[Control::Descending]);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(options[Control::Descending]); }));
  options.Click(options[Control::ContinueButton]);
  ASSERT_TRUE(options.program->WaitForExit());
  // By extension, descending: zip, txt, pdf; Delta and Skip fail the filter.
  const Lines expected = AsLogged(ListProtocol("HiDownload", kPage,
                                               {{"http://site/dir/alpha.zip", "Alpha"},
                                                {"http://site/dir/sub/gamma.txt", "Gamma"},
                                                {"http://other/beta.pdf", "Beta"}}));
  EXPECT_EQ(Log(), expected);
}

TEST_F(HandOff, EnterInTheSearchBoxRunsWithTheTypedFilter) {
  OptionsWindow options(folder_, Arguments(), "DLManager=HiDownload\r\nPathGetRight=\r\nIgnoreList=\r\n");
  ASSERT_TRUE(options.window);
  ASSERT_TRUE(options.ClickSearchBox());
  for (const WORD key : {'Z', 'I', 'P'}) Tap(key);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(options[Control::SearchBox]) == "zip"; }));
  Tap(VK_RETURN);
  ASSERT_TRUE(options.program->WaitForExit());
  // One link passes the filter: it goes over in single mode.
  EXPECT_EQ(Log(), AsLogged(LinkProtocol("HiDownload", kPage, "http://site/dir/alpha.zip", "Alpha")));
}

// A failed automatic run is not left unseen: the user is told which manager
// failed, and the program ends.
TEST_F(HandOff, UnregisteredManagerIsReportedAfterAPlainStart) {
  CallServer("DllUnregisterServer");
  folder_.Write("linkhaul.ini", "DLManager=NetAnts\r\nPathGetRight=\r\nIgnoreList=\r\n");
  RunningProgram program(folder_, Arguments());
  const MessageBoxContent box = AnswerMessageBox(program);
  EXPECT_EQ(box.Title, "Linkhaul");
  EXPECT_NE(box.Text.find("NetAnts is not installed"), std::string::npos) << box.Text;
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 1u);
  EXPECT_EQ(folder_.Read("linkhaul.ini"), "DLManager=NetAnts\r\nPathGetRight=\r\nIgnoreList=\r\n");
  EXPECT_TRUE(Log().empty());
}

// Files another program keeps from Linkhaul during a plain start: the user
// is told which file and why, nothing is handed over, and nothing is lost.
struct Refusal {
  const char* name;
  std::unique_ptr<FileGuard> (*make)(const std::string&);
};

class SettingsRefused : public HandOff, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SettingsRefused, ATimerStartedRunStopsWithTheMessageAndKeepsTheFile) {
  const std::string settings = "DLManager=Mass Downloader\r\nPathGetRight=C:\\gr.exe\r\nIgnoreList= exe \r\n";
  folder_.Write("linkhaul.ini", settings);
  const std::string path = folder_.File("linkhaul.ini");
  {
    const auto guard = GetParam().make(path);
    if (const std::string why = guard->Start(); !why.empty()) GTEST_SKIP() << why;
    RunningProgram program(folder_, Arguments());
    const MessageBoxContent box = AnswerMessageBox(program);
    EXPECT_EQ(box.Title, "Linkhaul");
    EXPECT_THAT(box.Text, StartsWith("Cannot open \"" + path + "\" for writing: "));
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(program.ExitCode(), 1u);
  }
  EXPECT_EQ(folder_.Read("linkhaul.ini"), settings);
  EXPECT_TRUE(Log().empty());
}

INSTANTIATE_TEST_SUITE_P(HandOff, SettingsRefused,
                         ::testing::Values(Refusal{"ReadOnly", ReadOnly}, Refusal{"Locked", LockedForWriting}),
                         [](const auto& test) { return std::string(test.param.name); });

// The browser may still hold its cached copy open without sharing it.
TEST_F(HandOff, ACachedPageHeldOpenElsewhereIsReportedAndNothingGoesOver) {
  folder_.Write("linkhaul.ini", "DLManager=Mass Downloader\r\nPathGetRight=\r\nIgnoreList=\r\n");
  const std::string page = folder_.File("cache page.htm");
  const auto guard = Locked(page);
  ASSERT_EQ(guard->Start(), "");
  RunningProgram program(folder_, Arguments());
  const MessageBoxContent box = AnswerMessageBox(program);
  EXPECT_EQ(box.Title, "Linkhaul");
  EXPECT_THAT(box.Text, StartsWith("Cannot open \"" + page + "\" for reading: "));
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 1u);
  EXPECT_TRUE(Log().empty());
}

// A user whose profile folder, and so the browser cache, has a name that
// the system's code page (1252 under Wine here) cannot spell, with Linkhaul
// in such a folder too, and a page in UTF-8.
class UnicodeHandOff : public ::testing::Test {
 protected:
  void SetUp() override {
    CallServer("DllRegisterServer");
    SetEnvironmentVariableA("LH_COMPONENT_LOG", log_.c_str());  // an ASCII path: the stand-ins open it so
    folder_.MakeFolder("Пользователь 用户");
    folder_.Write("Пользователь 用户\\opr0A1B.htm",
                  "<html><head><meta charset=\"utf-8\"></head><body>\n"
                  "<a href=\"otchet.zip\">Отчёт за год</a> <a href=\"data.zip\">数据 Ωμέγα</a>\n"
                  "<a href=\"архив.zip\">Архив</a>\n</body></html>\n");
  }
  void TearDown() override { SetEnvironmentVariableA("LH_COMPONENT_LOG", nullptr); }

  std::string Arguments() const {
    return std::string(kPage) + " \"" + folder_.File("Пользователь 用户\\opr0A1B.htm") + "\"";
  }
  Lines Log() const { return ReadLines(log_); }

  ProgramFolder folder_{"Linkhaul Ωμέγα"};
  TempFolder logFolder_;
  const std::string log_ = logFolder_ / "components.log";
};

TEST_F(UnicodeHandOff, APlainStartHandsTheLinksOverWithTheirOwnCharacters) {
  folder_.Write("linkhaul.ini", "DLManager=Mass Downloader\r\nPathGetRight=\r\nIgnoreList=\r\n");
  RunningProgram program(folder_, Arguments());
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 0u);
  EXPECT_EQ(Log(), AsLogged(ListProtocol("Mass Downloader", kPage,
                                         {{"http://site/dir/otchet.zip", "Отчёт за год"},
                                          {"http://site/dir/data.zip", "数据 Ωμέγα"},
                                          {"http://site/dir/%D0%B0%D1%80%D1%85%D0%B8%D0%B2.zip", "Архив"}})));
}

TEST_F(UnicodeHandOff, TheSearchBoxTakesACyrillicTermThatFilters) {
  OptionsWindow options(folder_, Arguments(), "DLManager=HiDownload\r\nPathGetRight=\r\nIgnoreList=\r\n");
  ASSERT_TRUE(options.window);
  ASSERT_TRUE(options.ClickSearchBox());
  TypeCharacters("архив");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(options[Control::SearchBox]) == "архив"; }));
  Tap(VK_RETURN);
  ASSERT_TRUE(options.program->WaitForExit());
  // The term is sought in the address as the page writes it; the address
  // goes over as a browser resolves it, percent-encoded.
  EXPECT_EQ(Log(), AsLogged(LinkProtocol("HiDownload", kPage, "http://site/dir/%D0%B0%D1%80%D1%85%D0%B8%D0%B2.zip",
                                         "Архив")));
}

TEST_F(UnicodeHandOff, AMissingListFileIsNamedWithItsFolder) {
  folder_.Write("linkhaul.ini", "DLManager=GetRight\r\nPathGetRight=C:\\gr\\getright.exe\r\nIgnoreList=\r\n");
  RunningProgram program(folder_, Arguments());  // started in its own folder, which has no URLS.lst
  const MessageBoxContent box = AnswerMessageBox(program);
  EXPECT_EQ(box.Title, "Linkhaul");
  EXPECT_NE(box.Text.find("\"" + folder_.File("URLS.lst") + "\""), std::string::npos) << box.Text;
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 1u);
  EXPECT_FALSE(folder_.Exists("URLS.lst"));
}

}  // namespace
}  // namespace linkhaul::test

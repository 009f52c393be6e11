// linkhaul.exe end to end under Wine with the managers of today: a real
// aria2c (started beside this program by with-aria2), stand-ins that speak
// aria2's JSON-RPC and Click'n'Load, and the clipboard read back here.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "app/form_layout.h"
#include "handoff/json_text.h"
#include "platform/http_client.h"
#include "program_driver.h"
#include "support/http_test_server.h"
#include "support/temp_folder.h"
#include "support/utf16.h"

namespace linkhaul::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kPage[] = "http://pages.example/dir/index.htm";

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A file's bytes: every byte value, and the name, so that no two are alike.
std::string Contents(const std::string& name, std::size_t size) {
  // The name takes the first bytes and the rest follow from the position: after "plain" comes 5 *
  // 7 = 35, then 42. As 7 and 256 share no factor, 256 positions in a row give all 256 values, so
  // damage by a text conversion would show. A name longer than size is kept whole.
  std::string bytes = name;
  while (bytes.size() < size) bytes += static_cast<char>(bytes.size() * 7 % 256);
  return bytes;
}

// The files a page links to, by the name they are saved under, and the
// address (as written in the page) that serves them.
struct PageFile {
  std::string Href;
  std::string Path;   // as requested
  std::string Saved;  // the name aria2 gives it
  std::string Bytes;
};

// Built once, on first use, and shared by the server's handler and the tests. The second file
// shows the whole way of an address: its quotes, written as references, and its raw space become
// %22 and %20 in the request, and the query takes no part in the saved name. The third does the
// same for characters of two UTF-8 bytes.
const std::vector<PageFile>& Files() {
  static const std::vector<PageFile> files = {
      {"plain.bin", "/files/plain.bin", "plain.bin", Contents("plain", 300000)},
      {"quoted.txt?name=&quot;a b&quot;", "/files/quoted.txt?name=%22a%20b%22", "quoted.txt", Contents("quoted", 5000)},
      {"caf\xC3\xA9 \xD0\xB4.dat", "/files/caf%C3%A9%20%D0%B4.dat", "caf\xC3\xA9 \xD0\xB4.dat", Contents("cafe", 70000)},
  };
  return files;
}

// The file server: each file with its bytes, every request recorded.
HttpTestServer::Handler FileServer() {
  return [](const ServedRequest& request) -> std::optional<ServedResponse> {
    for (const PageFile& file : Files()) {
      // Compares the path and its query exactly as sent, so an address encoded in another way gets
      // the 404 below and its download fails.
      if (request.Path == file.Path) return ServedResponse{200, "application/octet-stream", file.Bytes};
    }
    return ServedResponse{404, "text/plain", "no such file"};
  };
}

std::string PageOf(int filePort) {
  std::string html = "<html><head><meta charset=\"utf-8\"></head><body>\n";
  for (const PageFile& file : Files()) {
    html += "<a href=\"http://127.0.0.1:" + std::to_string(filePort) + "/files/" + file.Href + "\">" + file.Saved +
            "</a>\n";
  }
  return html + "</body></html>\n";
}

std::string IniFor(const std::string& manager, int port, const std::string& secret) {
  return "DLManager=" + manager + "\r\nPathGetRight=\r\nIgnoreList=\r\nAria2Port=" + std::to_string(port) +
         "\r\nAria2Secret=" + secret + "\r\n";
}

// One JSON-RPC call to the real aria2c.
JsonValue Aria2Call(const std::string& method, const std::string& params = "") {
  // The secret's token goes first in params, so what the caller adds must start with a comma, as
  // in ",0,1000", or be empty. The reply must carry a result member; aria2's error replies have
  // none.
  HttpRequest request;
  request.Host = "127.0.0.1";
  request.Port = std::atoi(Variable("LH_ARIA2_PORT").c_str());
  request.Path = "/jsonrpc";
  request.ContentType = "application/json";
  request.Body = R"({"jsonrpc":"2.0","id":"t","method":")" + method + R"(","params":["token:)" +
                 Variable("LH_ARIA2_SECRET") + "\"" + params + "]}";
  return *ParseJson(SendHttpRequest(request).Body).Member("result");
}

// aria2 sends these numbers as JSON strings, hence the conversion from Text.
int StoppedCount() { return std::atoi(Aria2Call("aria2.getGlobalStat").Member("numStopped")->Text.c_str()); }

// One aria2c serves the tests of this fixture and keeps its count of stopped downloads between
// them, so a test compares with stoppedBefore_, taken before the program starts. files_ is ready
// once the fixture is constructed, so its port is known when SetUp writes the page.
class Aria2Program : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so without an aria2c neither the page nor the count is
    // touched, and the test body does not run.
    if (Variable("LH_ARIA2_PORT").empty()) GTEST_SKIP() << "no aria2c beside this test (see with-aria2)";
    folder_.Write("page.htm", PageOf(files_.Port()));
    stoppedBefore_ = StoppedCount();
  }
  std::string Arguments() const { return std::string(kPage) + " \"" + folder_.File("page.htm") + "\""; }
  int Port() const { return std::atoi(Variable("LH_ARIA2_PORT").c_str()); }

  HttpTestServer files_{FileServer()};
  ProgramFolder folder_;
  int stoppedBefore_ = 0;
};

TEST_F(Aria2Program, HandsThePagesLinksOverAndAria2FetchesThemWithThePageAsReferrer) {
  folder_.Write("linkhaul.ini", IniFor("aria2", Port(), Variable("LH_ARIA2_SECRET")));
  RunningProgram program(folder_, Arguments());
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 0u);
  const std::size_t n = Files().size();
  // The program exits once the links are handed over, while aria2 goes on downloading. The count
  // rises for finished and failed downloads alike, so it tells the end but not success.
  ASSERT_TRUE(WaitUntil([&] { return StoppedCount() == stoppedBefore_ + static_cast<int>(n); }));
  const JsonValue stopped = Aria2Call("aria2.tellStopped", ",0,1000,[\"status\",\"files\"]");
  std::size_t complete = 0;
  for (const JsonValue& download : stopped.Items) complete += download.Member("status")->Text == "complete";
  // At least n, as downloads completed by earlier tests may still be in aria2's list; the byte
  // comparison below is what vouches for these files.
  EXPECT_GE(complete, n);
  for (const PageFile& file : Files()) {
    const std::string saved = ReadBytes(Variable("LH_ARIA2_DIR") + "\\" + file.Saved);
    // Compared inside EXPECT_TRUE so that a failure prints the name and size, not up to 300,000
    // raw bytes.
    EXPECT_TRUE(saved == file.Bytes) << file.Saved << ": " << saved.size() << " bytes";
  }
  const std::vector<ServedRequest> requests = files_.Requests();
  // aria2 may fetch one file in several requests, so the number of files is a lower bound.
  EXPECT_GE(requests.size(), n);
  for (const ServedRequest& request : requests) {
    const auto referer = request.Headers.find("referer");
    ASSERT_NE(referer, request.Headers.end()) << request.Path;
    EXPECT_EQ(referer->second, kPage) << request.Path;
  }
  // The settings keep the connection; nothing else was added.
  EXPECT_THAT(folder_.Read("linkhaul.ini"), HasSubstr("Aria2Port=" + std::to_string(Port()) + "\r\n"));
}

TEST_F(Aria2Program, AWrongSecretIsToldAndNothingIsAdded) {
  folder_.Write("linkhaul.ini", IniFor("aria2", Port(), "not-the-secret"));
  RunningProgram program(folder_, Arguments());
  // The program waits in its message box, so the box must be answered before WaitForExit can
  // succeed.
  const MessageBoxContent box = AnswerMessageBox(program);
  EXPECT_EQ(box.Title, "Linkhaul");
  EXPECT_EQ(box.Text, "aria2 at http://127.0.0.1:" + std::to_string(Port()) +
                          "/jsonrpc refused the links: Unauthorized. Set Aria2Secret in linkhaul.ini to its RPC "
                          "secret.");
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(StoppedCount(), stoppedBefore_);
  EXPECT_EQ(Aria2Call("aria2.tellActive").Items.size(), 0u);
  EXPECT_TRUE(files_.Requests().empty());
  EXPECT_TRUE(folder_.Exists("page.htm"));
}

// A manager that is not running and one that answers garbage: a message
// naming the address, never the secret. (A manager that never answers is
// told after 30 seconds: the client's timeout is tested under Wine against a
// server that hangs, and the message with the hand-off's own tests.)
TEST(Aria2Failures, NothingListeningAndGarbageAreTold) {
  int closedPort = 0;
  {
    // The inner block ends this server's life, which leaves a port number that was in use a moment
    // ago and has no listener now.
    const HttpTestServer gone([](const ServedRequest&) { return std::nullopt; });
    closedPort = gone.Port();
  }
  const HttpTestServer garbage([](const ServedRequest&) -> std::optional<ServedResponse> {
    return ServedResponse{200, "text/html", "<html>router login</html>"};
  });
  const struct {
    int port;
    std::string text;
  } cases[] = {
      {closedPort, "aria2 is not running at http://127.0.0.1:" + std::to_string(closedPort) + "/jsonrpc"},
      {garbage.Port(), "aria2 at http://127.0.0.1:" + std::to_string(garbage.Port()) +
                           "/jsonrpc gave an answer that is not aria2's (HTTP status 200); is another program "
                           "listening there?"},
  };
  for (const auto& c : cases) {
    ProgramFolder folder;
    folder.Write("linkhaul.ini", IniFor("aria2", c.port, "s3cr3t-value"));
    RunningProgram program(folder, std::string(kPage) + " http://files.example/one.zip");
    const MessageBoxContent box = AnswerMessageBox(program);
    EXPECT_EQ(box.Text, c.text);
    EXPECT_THAT(box.Text, Not(HasSubstr("s3cr3t-value")));
    EXPECT_TRUE(program.WaitForExit());
  }
}

// 20,000 links go in one request: a stand-in counts the calls in it.
TEST(Aria2StandIn, TwentyThousandLinksGoInOneMulticall) {
  std::string answer;
  const HttpTestServer standIn([&](const ServedRequest& request) -> std::optional<ServedResponse> {
    // The multicall has one parameter, the array of calls, so the number of its items is the
    // number of links.
    const JsonValue calls = ParseJson(request.Body).Member("params")->Items.at(0);
    std::string result;
    // One result per call, each wrapped in an array of its own as a multicall answers: three calls
    // give ["g"],["g"],["g"]. The condition leaves out the comma before the first.
    for (std::size_t i = 0; i < calls.Items.size(); ++i) result += i ? ",[\"g\"]" : "[\"g\"]";
    return ServedResponse{200, "application/json", R"({"id":"linkhaul","jsonrpc":"2.0","result":[)" + result + "]}"};
  });
  ProgramFolder folder;
  std::string html = "<html><body>";
  for (int i = 0; i < 20000; ++i) html += "<a href=\"f" + std::to_string(i) + ".zip\">" + std::to_string(i) + "</a>\n";
  folder.Write("page.htm", html + "</body></html>");
  folder.Write("linkhaul.ini", IniFor("aria2", standIn.Port(), "s"));
  RunningProgram program(folder, std::string(kPage) + " \"" + folder.File("page.htm") + "\"");
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 0u);
  const std::vector<ServedRequest> requests = standIn.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const JsonValue calls = ParseJson(requests[0].Body).Member("params")->Items.at(0);
  ASSERT_EQ(calls.Items.size(), 20000u);
  // A call's params are the token, the array of addresses and the options, hence Items[1] here and
  // Items[2] below. The relative f19999.zip has been resolved against the page address.
  EXPECT_EQ(calls.Items[19999].Member("params")->Items[1].Items[0].Text, "http://pages.example/dir/f19999.zip");
  EXPECT_EQ(calls.Items[0].Member("params")->Items[2].Member("referer")->Text, kPage);
}

// JDownloader's Click'n'Load answers on its own port, 9666.
TEST(JDownloaderProgram, ChecksThenPostsTheListAsAForm) {
  // The port is fixed at 9666, so this test needs it free on the machine. Requests other than the
  // check and the add get a 404.
  const HttpTestServer standIn(
      [](const ServedRequest& request) -> std::optional<ServedResponse> {
        if (request.Method == "GET" && request.Path == "/jdcheck.js") {
          return ServedResponse{200, "text/javascript", "jdownloader=true;\r\nvar version='test';\r\n"};
        }
        if (request.Method == "POST" && request.Path == "/flash/add") return ServedResponse{200, "text/plain", "success\r\n"};
        return ServedResponse{404, "text/plain", ""};
      },
      9666);
  ProgramFolder folder;
  folder.Write("page.htm", "<a href=\"a b.zip\">A</a> <a href='http://x.example/\"q\"?k=v'>Q</a>");
  folder.Write("linkhaul.ini", "DLManager=JDownloader\r\nPathGetRight=\r\nIgnoreList=\r\n");
  RunningProgram program(folder, std::string(kPage) + " \"" + folder.File("page.htm") + "\"");
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 0u);
  const std::vector<ServedRequest> requests = standIn.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Path, "/jdcheck.js");
  EXPECT_EQ(requests[1].Headers.at("content-type"), "application/x-www-form-urlencoded");
  // The addresses are encoded twice: the space in a b.zip becomes %20 when the link is resolved,
  // and its percent sign becomes %25 in the form, giving %2520. The addresses are joined by CR LF,
  // %0D%0A, with none after the last.
  EXPECT_EQ(requests[1].Body,
            "urls=http%3A%2F%2Fpages.example%2Fdir%2Fa%2520b.zip%0D%0Ahttp%3A%2F%2Fx.example%2F%2522q%2522%3Fk%3Dv"
            "&source=http%3A%2F%2Fpages.example%2Fdir%2Findex.htm");
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(clipboard busy)";
  // The handle belongs to the clipboard, so it is unlocked but not freed. With no text on the
  // clipboard the result is empty, which differs from the busy answer above.
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    const auto* wide = static_cast<const wchar_t*>(GlobalLock(data));
    text = Utf8(wide);
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

TEST(ClipboardProgram, CopiesTheAddressesAndSaysHowMany) {
  ProgramFolder folder;
  folder.Write("page.htm", "<meta charset=utf-8><a href=\"one.zip\">1</a><a href=\"caf\xC3\xA9.zip\">2</a><a href='\"q\".zip'>3</a>");
  folder.Write("linkhaul.ini", "DLManager=Clipboard\r\nPathGetRight=\r\nIgnoreList=\r\n");
  RunningProgram program(folder, std::string(kPage) + " \"" + folder.File("page.htm") + "\"");
  const MessageBoxContent box = AnswerMessageBox(program);
  EXPECT_EQ(box.Title, "Linkhaul");
  EXPECT_EQ(box.Text, "3 links were copied to the clipboard.");
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(ClipboardText(),
            "http://pages.example/dir/one.zip\r\nhttp://pages.example/dir/caf%C3%A9.zip\r\n"
            "http://pages.example/dir/%22q%22.zip");
}

// The options window marks what answers and, the settings naming a manager
// that is not installed, makes the first installed one current.
// Runs the IDM stand-in with arguments and waits for it.
DWORD RunStandIn(const std::string& arguments) {
  std::string path = LH_IDM_STANDIN;
  for (char& c : path) c = c == '/' ? '\\' : c;
  std::wstring command = Utf16("\"" + path + "\" " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer, not a
  // literal. 99 stands for a process that did not start or whose exit code could not be read.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return 99;
  WaitForSingleObject(info.hProcess, kWaitMs);
  DWORD code = 99;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return code;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The stand-in registered as the transmitter's local server for the test.
class IdmProgram : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RunStandIn("/regserver \"" + folder_.File("idm.log") + "\""), 0u); }
  void TearDown() override { RunStandIn("/unregserver"); }

  // Runs linkhaul.exe and waits for the stand-in to have logged lines.
  std::vector<std::string> Received(const std::string& arguments, std::size_t lines) {
    folder_.Write("linkhaul.ini", "DLManager=Internet Download Manager\r\nPathGetRight=\r\nIgnoreList=\r\n");
    RunningProgram program(folder_, arguments);
    EXPECT_TRUE(program.WaitForExit());
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_TRUE(WaitUntil([&] { return folder_.Exists("idm.log") && LinesOf(folder_.Read("idm.log")).size() >= lines; }));
    return folder_.Exists("idm.log") ? LinesOf(folder_.Read("idm.log")) : std::vector<std::string>();
  }

  ProgramFolder folder_;
};

TEST_F(IdmProgram, ListGoesInOneArrayOfRowsWithTheTexts) {
  folder_.Write("page.htm", "<meta charset=utf-8><a href=\"a.zip\">Alpha \"one\"</a>"
                            "<a href='b \"q\".zip'>\xD0\x91\xC3\xA9ta</a><a href=\"c.zip\"></a>");
  // The four lines are one for the call and one for each of the three rows. A link without text
  // still gets its row, with an empty third value.
  EXPECT_THAT(Received(std::string(kPage) + " \"" + folder_.File("page.htm") + "\"", 4),
              ::testing::ElementsAre(
                  "SendLinksArray http://pages.example/dir/index.htm | vt 2008 | dimensions 2 | rows 0..2 | values 0..3",
                  "row 0: http://pages.example/dir/a.zip |  | Alpha \"one\" | ",
                  "row 1: http://pages.example/dir/b%20%22q%22.zip |  | \xD0\x91\xC3\xA9ta | ",
                  "row 2: http://pages.example/dir/c.zip |  |  | "));
}

TEST_F(IdmProgram, OneLinkGoesThroughSendLinkToIDM2) {
  EXPECT_THAT(Received(std::string(kPage) + " http://files.example/one.zip", 1),
              ::testing::ElementsAre("SendLinkToIDM2 http://files.example/one.zip | http://pages.example/dir/index.htm "
                                     "|  |  |  |  |  |  | flags 0 | reserved 0 0"));
}

TEST_F(IdmProgram, TwentyThousandLinksGoInOneCall) {
  std::string html = "<html><body>";
  for (int i = 0; i < 20000; ++i) html += "<a href=\"f" + std::to_string(i) + ".zip\">" + std::to_string(i) + "</a>\n";
  folder_.Write("page.htm", html);
  // 20,001 is the line for the call plus 20,000 rows, so the last row, 19999, is lines[20000].
  const std::vector<std::string> lines = Received(std::string(kPage) + " \"" + folder_.File("page.htm") + "\"", 20001);
  ASSERT_EQ(lines.size(), 20001u);
  EXPECT_EQ(lines[0], "SendLinksArray http://pages.example/dir/index.htm | vt 2008 | dimensions 2 | rows 0..19999 | values 0..3");
  EXPECT_EQ(lines[20000], "row 19999: http://pages.example/dir/f19999.zip |  | 19999 | ");
}

// CB_GETLBTEXT is told no buffer size, so an entry must fit in 255 characters and the closing
// zero. The system carries both messages across processes, buffer included, which is why a local
// array works for a list in another program.
std::vector<std::string> Entries(HWND list) {
  std::vector<std::string> entries;
  const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t entry[256] = {};
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
    entries.push_back(Utf8(entry));
  }
  return entries;
}

// GetRight's program is not where the settings say: the first installed
// manager becomes current (the stand-in components, when another suite has
// them registered, come before aria2).
TEST_F(Aria2Program, OptionsWindowMarksARunningAria2AndPreselectsAnInstalledManager) {
  std::string settings = IniFor("GetRight", Port(), Variable("LH_ARIA2_SECRET"));
  OptionsWindow options(folder_, Arguments(), settings);
  ASSERT_TRUE(options.window);
  const HWND list = options[Control::ManagerList];
  // The window can show before the marks are complete, so the list is polled until the aria2 entry
  // has its mark.
  EXPECT_TRUE(WaitUntil([&] { return Entries(list).size() == 13 && Entries(list)[8] == "aria2 (installed)"; }));
  const std::vector<std::string> entries = Entries(list);
  EXPECT_EQ(entries[12], "Clipboard (installed)");
  EXPECT_EQ(entries[7], "GetRight");
  EXPECT_EQ(entries[9], "Motrix");
  EXPECT_THAT(TextOf(list), ::testing::EndsWith(" (installed)"));
}

}  // namespace
}  // namespace linkhaul::test

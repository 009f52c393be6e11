// Pages end to end through linkhaul.exe under Windows (Wine): the page's
// bytes in, what the stand-in download manager received out. The links are
// those a browser shows for the page, their addresses as a browser resolves
// them (the URL Standard's own cases), their text as the real characters.
#include <gtest/gtest.h>

#include "program_driver.h"
#include "support/component_server.h"
#include "support/expect_lines.h"
#include "support/manager_protocols.h"
#include "url/case_table.h"

namespace linkhaul::test {
namespace {

using Lines = std::vector<std::string>;

class PageProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CallComponentServer(LH_COMPONENT_SERVER, "DllRegisterServer"); }
  void SetUp() override {
    log_ = folder_.File("components.log");
    SetEnvironmentVariableA("LH_COMPONENT_LOG", log_.c_str());  // linkhaul.exe inherits it
    folder_.Write("linkhaul.ini", "DLManager=HiDownload\r\nPathGetRight=\r\nIgnoreList=\r\n");
  }
  void TearDown() override { SetEnvironmentVariableA("LH_COMPONENT_LOG", nullptr); }

  // Runs linkhaul.exe on the page bytes as the cached copy of pageUrl.
  Lines Run(const std::string& pageUrl, const std::string& bytes) {
    folder_.Write("cached page.htm", bytes);
    DeleteFileA(log_.c_str());
    RunningProgram program(folder_, pageUrl + " \"" + folder_.File("cached page.htm") + "\"");
    EXPECT_TRUE(program.WaitForExit());
    EXPECT_EQ(program.ExitCode(), 0u);
    return ReadLines(log_);
  }

  ProgramFolder folder_;
  std::string log_;
};

// An attribute value that holds exactly text: markup characters and
// controls as numeric references, everything else as it is.
std::string AttributeValue(const std::string& text) {
  std::string value;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '"' || c == '&' || c == '<' || c == '>') {
      value += "&#" + std::to_string(byte) + ";";
    } else {
      value += c;
    }
  }
  return value;
}

bool IsWellFormedUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    if (length == 3 && lead == 0xED && static_cast<unsigned char>(text[i + 1]) >= 0xA0) return false;  // surrogates
    i += length;
  }
  return true;
}

// What a download manager is handed of a resolved address: nothing for those
// it cannot fetch and for the page itself.
bool IsHandedOver(const std::string& url, const std::string& page) {
  const std::string scheme = url.substr(0, url.find(':'));
  for (const char* other : {"mailto", "tel", "sms", "data", "blob", "about", "javascript"}) {
    if (scheme == other) return false;
  }
  return url.substr(0, url.find('#')) != page;
}

// Every case of the URL Standard's data whose base is the page address, one
// anchor each: the valid ones reach the manager resolved as the data says,
// in page order; the failures are absent.
TEST_F(PageProgram, AddressesResolveAsTheUrlStandardSays) {
  const std::string page = "http://example.org/foo/bar";
  std::string html = "<!DOCTYPE html><meta charset=utf-8><body>\n";
  std::vector<PageLink> expected;
  int n = 0;
  for (const CaseLine& line : ReadCaseTable("url/urltestdata.txt")) {
    if (line.Fields.size() != 3 || line.Fields[1] != page) continue;
    const std::string& input = line.Fields[0];
    // NUL reads as U+FFFD in markup, and a page holds only whole characters.
    if (input.find('\0') != std::string::npos || !IsWellFormedUtf8(input)) continue;
    if (input.rfind("javascript:", 0) == 0) continue;  // a script call, read otherwise
    const std::string text = "case" + std::to_string(++n);
    html += "<a href=\"" + AttributeValue(input) + "\">" + text + "</a>\n";
    const std::string& outcome = line.Fields[2];
    if (outcome != "failure" && IsHandedOver(outcome, page)) expected.push_back({outcome, text});
  }
  ASSERT_GT(expected.size(), 50u);
  EXPECT_EQ(Run(page, html), AsLogged(ListProtocol("HiDownload", page, expected)));
}

// The page's own encoding, by its byte order mark or its declaration, and
// the query of a page that is not UTF-8 in that page's encoding.
TEST_F(PageProgram, PagesInTheirOwnEncodingGiveTheRealCharacters) {
  // An undeclared page is read in the locale's encoding: windows-1252 for
  // the locale Wine runs in.
  ASSERT_EQ(GetACP(), 1252u) << "Wine runs in the C.UTF-8 locale (scripts/lib/wine-env.sh)";
  const std::string page = "http://host.example/dir/page.html";
  const struct {
    std::string name, bytes;
    std::vector<PageLink> links;
  } cases[] = {
      {"Shift_JIS declared",
       "<meta charset=shift_jis><a href=\"\x83\x74\x83\x40\x83\x43\x83\x8B.zip\">\x83\x74\x83\x40\x83\x43\x83\x8B</a>"
       "<a href=\"get?q=\x82\xA0\">q</a>",
       {{"http://host.example/dir/%E3%83%95%E3%82%A1%E3%82%A4%E3%83%AB.zip", "\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB"},
        {"http://host.example/dir/get?q=%82%A0", "q"}}},
      {"UTF-16LE by its byte order mark",
       std::string("\xFF\xFE<\0a\0 \0h\0r\0e\0f\0=\0\xFC\0.\0z\0i\0p\0>\0\xDF\0<\0/\0a\0>\0", 40),
       {{"http://host.example/dir/%C3%BC.zip", "\xC3\x9F"}}},
      {"windows-1252 undeclared",
       "<a href=\"M\xFCller.pdf?q=\xE9\">Gr\xF6\xDF" "e</a>",
       {{"http://host.example/dir/M%C3%BCller.pdf?q=%E9", "Gr\xC3\xB6\xC3\x9F" "e"}}},
  };
  for (const auto& c : cases) {
    const Lines log = Run(page, c.bytes);
    const Protocol protocol = c.links.size() == 1
                                  ? LinkProtocol("HiDownload", page, c.links[0].Url, c.links[0].Text)
                                  : ListProtocol("HiDownload", page, c.links);
    EXPECT_EQ(log, AsLogged(protocol)) << c.name;
  }
}

}  // namespace
}  // namespace linkhaul::test

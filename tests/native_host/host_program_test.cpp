// The built linkhaul-host as a browser runs it: a framed message on standard
// input, the answer on standard output, and linkhaul.exe (a stand-in that
// records how it was started) beside it. Folders with spaces and letters
// beyond ASCII, for the host, its temporary folder and Linkhaul.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "native_host/host_install.h"
#include "native_host/linkhaul_command.h"
#include "native_host/message_frame.h"
#include "support/run_program.h"
#include "support/test_environment.h"
#ifdef _WIN32
#include "support/utf16.h"
#endif

namespace linkhaul::host {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using test::SetVariable;

#ifdef _WIN32
constexpr char kExe[] = ".exe";

// The default value of HKEY_CURRENT_USER\key, if the key exists.
std::optional<std::string> UserDefaultValue(const std::string& key) {
  wchar_t value[4096];
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, test::Utf16(key).c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return test::Utf8(value);
}
#else
constexpr char kExe[] = "";
#endif

fs::path Native(const char* path) {
  std::string text = path;
#ifdef _WIN32
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
#endif
  return fs::u8path(text);
}

std::string Utf8(const fs::path& path) { return path.u8string(); }

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Framed(const std::string& message) {
  std::ostringstream out;
  WriteFrame(out, message);
  return out.str();
}

// How the stand-in was started, from its record.
struct Started {
  std::string commandLine;  // Windows only
  std::vector<std::string> arguments;
  std::string page;  // the bytes of the file named by the second argument
};

class HostProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / fs::u8path("linkhaul host " + std::to_string(std::random_device{}()) +
                                                  " \xC3\xBC");
    programs_ = root_ / fs::u8path("Link haul \xC3\xAB");
    temp_ = root_ / fs::u8path("T\xC3\xABmp");
    fs::create_directories(programs_);
    fs::create_directories(temp_);
    host_ = programs_ / fs::u8path(std::string("linkhaul-host") + kExe);
    fs::copy_file(Native(LH_HOST_PROGRAM), host_);
    fs::copy_file(Native(LH_LINKHAUL_STANDIN), programs_ / "linkhaul.exe");
    for (const char* name : {"TMP", "TEMP", "TMPDIR"}) SetVariable(name, Utf8(temp_));
    SetVariable("LH_STANDIN_LOG", Utf8(root_ / "starts.log"));
    const char* home = std::getenv("HOME");
    home_ = home ? home : "";
  }

  void TearDown() override {
    for (const char* name : {"TMP", "TEMP", "TMPDIR", "LH_STANDIN_LOG", "LH_STANDIN_RECORD"}) SetVariable(name, "");
    SetVariable("HOME", home_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Runs the host on input; a stand-in it starts records into a new file.
  ProgramResult Run(const std::string& input, const std::vector<std::string>& args = {}) {
    record_ = root_ / ("record" + std::to_string(++runs_) + ".txt");
    SetVariable("LH_STANDIN_RECORD", Utf8(record_));
    return RunProgram(Utf8(host_), args, "", Utf8(root_), input);
  }

  // The record of the last run's start, once the stand-in has written it
  // whole: under Wine a record just moved into place can still read empty.
  Started WaitForStart() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      if (fs::exists(record_)) {
        const std::optional<Started> started = ReadStart();
        if (started) return *started;
      }
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << "linkhaul.exe was not started, or its record stayed incomplete";
        return {};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // The record, when it holds as many arguments as it says.
  std::optional<Started> ReadStart() const {
    std::istringstream in(Contents(record_));
    Started started;
    std::string line, count;
#ifdef _WIN32
    if (!std::getline(in, line)) return std::nullopt;
    started.commandLine = line.substr(line.find(": ") + 2);
#endif
    std::getline(in, count);
    while (std::getline(in, line)) started.arguments.push_back(line);
    if (count != "arguments: " + std::to_string(started.arguments.size())) return std::nullopt;
    started.page = Contents(fs::u8path(Utf8(record_) + ".page"));
    return started;
  }

  std::vector<fs::path> PageFiles() const {
    std::vector<fs::path> files;
    if (fs::exists(temp_ / "Linkhaul")) {
      for (const auto& entry : fs::directory_iterator(temp_ / "Linkhaul")) files.push_back(entry.path());
    }
    return files;
  }

  std::string Program(const char* name) const { return Utf8(programs_ / name); }

  fs::path root_, programs_, temp_, host_, record_;
  std::string home_;
  int runs_ = 0;
};

const std::string kOk = Framed("{\"ok\":true}");

TEST_F(HostProgramTest, APageReachesLinkhaulInAFileOfItsOwn) {
  const ProgramResult run = Run(Framed(
      R"({"url":"http://h/dir/p.htm?q=\"x\"","html":"<a href=\"a b.zip\">\u00e9\ud83d\ude00</a>\r\n<a href=x>"})"));
  EXPECT_EQ(run.output, kOk) << run.errorOutput;
  EXPECT_EQ(run.exitCode, 0);
  const Started started = WaitForStart();
  ASSERT_THAT(started.arguments, SizeIs(2));
  EXPECT_EQ(started.arguments[0], "http://h/dir/p.htm?q=%22x%22");
  const std::vector<fs::path> files = PageFiles();
  ASSERT_THAT(files, SizeIs(1));
  EXPECT_EQ(started.arguments[1], Utf8(files[0]));
  EXPECT_EQ(started.page, "\xEF\xBB\xBF<a href=\"a b.zip\">\xC3\xA9\xF0\x9F\x98\x80</a>\r\n<a href=x>");
#ifdef _WIN32
  EXPECT_EQ(started.commandLine, PageCommandLine(Program("linkhaul.exe"), "http://h/dir/p.htm?q=\"x\"", Utf8(files[0])));
#endif
}

TEST_F(HostProgramTest, ALinkReachesLinkhaulAsItsSecondArgument) {
  const ProgramResult run = Run(Framed(R"({"url":"http://h/p.htm","link":"http://h/a b.zip"})"));
  EXPECT_EQ(run.output, kOk) << run.errorOutput;
  const Started started = WaitForStart();
  EXPECT_THAT(started.arguments, ElementsAre("http://h/p.htm", "http://h/a%20b.zip"));
  EXPECT_THAT(PageFiles(), IsEmpty());
}

TEST_F(HostProgramTest, PageFilesADayOldAreRemoved) {
  fs::create_directories(temp_ / "Linkhaul");
  const fs::path old = temp_ / "Linkhaul" / "page-00000000000000aa.html";
  const fs::path young = temp_ / "Linkhaul" / "page-00000000000000bb.html";
  const fs::path other = temp_ / "Linkhaul" / "other.html";
  for (const fs::path& file : {old, young, other}) std::ofstream(file) << "x";
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(old, now - std::chrono::hours(25));
  fs::last_write_time(young, now - std::chrono::hours(23));
  fs::last_write_time(other, now - std::chrono::hours(100));
  EXPECT_EQ(Run(Framed(R"({"url":"http://h/","html":"new"})")).output, kOk);
  WaitForStart();
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(young));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_THAT(PageFiles(), SizeIs(3));
}

TEST_F(HostProgramTest, BadInputIsAnsweredAndStartsNothing) {
  const struct {
    std::string input;
    const char* error;
  } cases[] = {
      {"", "cut short"},
      {Framed(R"({"url":"http://h/","html":"<a>"})").substr(0, 12), "cut short"},
      {"\xFF\xFF\xFF\x7F{}", "bytes long; at most 67108864 are taken"},
      {Framed(R"({"url":"http://h/","html":<a>})"), "not JSON"},
      {Framed(R"({"url":"p.htm","html":"<a>"})"), "not absolute"},
  };
  for (const auto& c : cases) {
    const ProgramResult run = Run(c.input, {"chrome-extension://ddelmblnoemmphoohneehkalldjcbnmn/"});
    std::istringstream answer(run.output);
    EXPECT_THAT(ReadFrame(answer), HasSubstr(c.error));
    EXPECT_EQ(run.exitCode, 1);
  }
  EXPECT_THAT(PageFiles(), IsEmpty());
  // One good message after them: its start is the only one.
  EXPECT_EQ(Run(Framed(R"({"url":"http://h/","link":"http://h/a"})")).output, kOk);
  WaitForStart();
  EXPECT_EQ(Contents(root_ / "starts.log"), "started\n");
}

TEST_F(HostProgramTest, WithoutLinkhaulBesideItTheHostSaysSoAndKeepsNoPage) {
  fs::remove(programs_ / "linkhaul.exe");
  const ProgramResult run = Run(Framed(R"({"url":"http://h/","html":"<a>"})"));
  std::istringstream answer(run.output);
  const std::string json = ReadFrame(answer);
  EXPECT_THAT(json, HasSubstr("{\"error\":\"Cannot start \\\""));
  EXPECT_THAT(json, HasSubstr("linkhaul.exe"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(PageFiles(), IsEmpty());
}

TEST_F(HostProgramTest, InstallRegistersTheHostForEachBrowserAndUninstallForgetsIt) {
#ifdef _WIN32
  const std::string chromium = Program("org.linkhaul.host.json");
  const std::string firefox = Program("org.linkhaul.host.firefox.json");
  const struct {
    const char* key;
    std::string manifest;
  } keys[] = {
      {"Software\\Google\\Chrome\\NativeMessagingHosts\\org.linkhaul.host", chromium},
      {"Software\\Chromium\\NativeMessagingHosts\\org.linkhaul.host", chromium},
      {"Software\\Microsoft\\Edge\\NativeMessagingHosts\\org.linkhaul.host", chromium},
      {"Software\\Mozilla\\NativeMessagingHosts\\org.linkhaul.host", firefox},
  };
#else
  SetVariable("HOME", Utf8(root_ / "home"));
  SetVariable("XDG_CONFIG_HOME", "");
  const std::string config = Utf8(root_ / "home" / ".config");
  const std::string chromium = config + "/chromium/NativeMessagingHosts/org.linkhaul.host.json";
  const std::string firefox = Utf8(root_ / "home" / ".mozilla/native-messaging-hosts/org.linkhaul.host.json");
  const std::vector<std::string> others = {config + "/google-chrome/NativeMessagingHosts/org.linkhaul.host.json",
                                           config + "/microsoft-edge/NativeMessagingHosts/org.linkhaul.host.json"};
#endif
  const ProgramResult installed = Run("", {"--install"});
  EXPECT_EQ(installed.exitCode, 0) << installed.errorOutput;
  EXPECT_THAT(installed.output, HasSubstr(Utf8(host_)));
  EXPECT_EQ(Contents(fs::u8path(chromium)), ChromiumHostManifest(Utf8(host_)));
  EXPECT_EQ(Contents(fs::u8path(firefox)), FirefoxHostManifest(Utf8(host_)));
#ifdef _WIN32
  for (const auto& key : keys) EXPECT_EQ(UserDefaultValue(key.key), key.manifest) << key.key;
#else
  for (const std::string& path : others) EXPECT_EQ(Contents(fs::u8path(path)), ChromiumHostManifest(Utf8(host_)));
#endif

  const ProgramResult uninstalled = Run("", {"--uninstall"});
  EXPECT_EQ(uninstalled.exitCode, 0) << uninstalled.errorOutput;
  EXPECT_FALSE(fs::exists(fs::u8path(chromium)));
  EXPECT_FALSE(fs::exists(fs::u8path(firefox)));
#ifdef _WIN32
  for (const auto& key : keys) EXPECT_FALSE(UserDefaultValue(key.key)) << key.key;
#else
  for (const std::string& path : others) EXPECT_FALSE(fs::exists(fs::u8path(path)));
#endif
  EXPECT_EQ(Run("", {"--uninstall"}).exitCode, 0) << "nothing left to remove is fine";
}

}  // namespace
}  // namespace linkhaul::host

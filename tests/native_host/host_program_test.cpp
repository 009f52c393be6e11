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
#include "support/byte_strings.h"
#include "support/run_program.h"
#include "support/test_environment.h"
#ifdef _WIN32
#include "support/utf16.h"
#endif

namespace linkhaul::host {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;
using test::SetVariable;
using testing::StringReader;
using testing::StringWriter;

#ifdef _WIN32
// Added to the host's file name, so that the copy made in SetUp can be run on either platform.
constexpr char kExe[] = ".exe";
constexpr char kNewline[] = "\r\n";  // the host's messages to a person are text

// Where --install names the manifests in the registry.
const struct {
  const char* browser;
  const char* key;  // under HKEY_CURRENT_USER
  // Tells which of the two manifests the key's default value has to name.
  bool firefox;
} kKeys[] = {
    {"Chrome", "Software\\Google\\Chrome\\NativeMessagingHosts\\org.linkhaul.host", false},
    {"Chromium", "Software\\Chromium\\NativeMessagingHosts\\org.linkhaul.host", false},
    {"Edge", "Software\\Microsoft\\Edge\\NativeMessagingHosts\\org.linkhaul.host", false},
    {"Firefox", "Software\\Mozilla\\NativeMessagingHosts\\org.linkhaul.host", true},
};

// The default value of HKEY_CURRENT_USER\key, if the key exists.
std::optional<std::string> UserDefaultValue(const std::string& key) {
  // The size goes in as bytes, not characters. RegGetValueW makes sure that a string it returns
  // ends with a null, so value can be used as a C string. A missing key, a value of another type
  // and one too long for the buffer all give nullopt.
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
constexpr char kNewline[] = "\n";
#endif

// Turns a path with forward slashes into the platform's own form. Elsewhere than on Windows the
// text is left alone, since a backslash is an ordinary character in a file name there. The bytes
// are read as UTF-8.
fs::path Native(const char* path) {
  std::string text = path;
#ifdef _WIN32
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
#endif
  return fs::u8path(text);
}

// Relies on u8string returning std::string, as it does up to C++17; in C++20 it returns
// std::u8string and this line would not compile.
std::string Utf8(const fs::path& path) { return path.u8string(); }

// A file that cannot be opened gives an empty string, just as an empty file does. ReadStart takes
// that for a record that is not complete yet.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ends each line, the last one included, with the platform's line ending, to match the host's
// whole output in one comparison.
std::string TextLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + kNewline;
  return text;
}

// Puts the length in front of the message with the host's own WriteFrame, giving the bytes that a
// browser would send.
std::string Framed(const std::string& message) {
  StringWriter out;
  WriteFrame(out, message);
  return out.Bytes();
}

// Where --install puts the manifests, and the lines that --install and
// --uninstall print.
struct Registration {
  std::string chromium, firefox;  // the manifests for Chromium and Firefox
  // Chromium's on Windows, Chrome's on Linux. A test that blocks this path makes the switches fail
  // before they report anything.
  std::string first;                // the manifest written first
  std::vector<std::string> others;  // on Linux, Chrome's and Edge's copies of Chromium's
  std::vector<std::string> installed, uninstalled;
};

// How the stand-in was started, from its record.
struct Started {
  std::string commandLine;  // Windows only
  std::vector<std::string> arguments;
  std::string page;  // the bytes of the file named by the second argument
};

class HostProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes that run at the same time apart. u8path is needed for
    // the letters beyond ASCII: on Windows a plain narrow string would be read in the active code
    // page instead of UTF-8.
    root_ = fs::temp_directory_path() / fs::u8path("linkhaul host " + std::to_string(std::random_device{}()) +
                                                  " \xC3\xBC");
    programs_ = root_ / fs::u8path("Link haul \xC3\xAB");
    temp_ = root_ / fs::u8path("T\xC3\xABmp");
    fs::create_directories(programs_);
    fs::create_directories(temp_);
    host_ = programs_ / fs::u8path(std::string("linkhaul-host") + kExe);
    fs::copy_file(Native(LH_HOST_PROGRAM), host_);
    fs::copy_file(Native(LH_LINKHAUL_STANDIN), programs_ / "linkhaul.exe");
    // Which variable names the temporary folder depends on the platform: Windows asks TMP before
    // TEMP, POSIX systems use TMPDIR. Setting them all sends the page files to temp_ either way.
    for (const char* name : {"TMP", "TEMP", "TMPDIR"}) SetVariable(name, Utf8(temp_));
    // One log for all the runs of a test, unlike the record, which gets a new name in each Run.
    SetVariable("LH_STANDIN_LOG", Utf8(root_ / "starts.log"));
    const char* home = std::getenv("HOME");
    // getenv returns null for a variable that is not set, and a std::string must not be assigned
    // from null.
    home_ = home ? home : "";
  }

  void TearDown() override {
    for (const char* name : {"TMP", "TEMP", "TMPDIR", "LH_STANDIN_LOG", "LH_STANDIN_RECORD"}) SetVariable(name, "");
    SetVariable("HOME", home_);
    // Removal is allowed to fail, for instance while Windows still holds a program file that is
    // running; the folder then stays behind and the test result is not affected.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Runs the host on input; a stand-in it starts records into a new file.
  ProgramResult Run(const std::string& input, const std::vector<std::string>& args = {}) {
    // The number goes up before it is used, so the first run writes record1.txt. With a new name
    // each time, WaitForStart cannot mistake the record of an earlier run for this one.
    record_ = root_ / ("record" + std::to_string(++runs_) + ".txt");
    SetVariable("LH_STANDIN_RECORD", Utf8(record_));
    return RunProgram(Utf8(host_), args, "", Utf8(root_), input);
  }

  // The record of the last run's start, once the stand-in has written it
  // whole: under Wine a record just moved into place can still read empty.
  Started WaitForStart() const {
    // A steady clock, so that a change of the system time neither cuts the wait short nor prolongs
    // it. The full minute is spent only when the start fails; otherwise the loop ends soon after
    // the record is complete.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      if (fs::exists(record_)) {
        const std::optional<Started> started = ReadStart();
        if (started) return *started;
      }
      if (std::chrono::steady_clock::now() > end) {
        // ASSERT macros and FAIL return without a value and cannot be used in this function.
        // ADD_FAILURE marks the test as failed, and the empty Started lets the caller go on to its
        // own checks.
        ADD_FAILURE() << "linkhaul.exe was not started, or its record stayed incomplete";
        return {};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // The record, when it holds as many arguments as it says.
  std::optional<Started> ReadStart() const {
    // The record holds the command line on Windows, then a line such as "arguments: 2", then one
    // line for each argument. If only one argument line has arrived by now, 1 does not match 2,
    // the result is nullopt and WaitForStart tries again.
    std::istringstream in(Contents(record_));
    Started started;
    std::string line, count;
#ifdef _WIN32
    if (!std::getline(in, line)) return std::nullopt;
    // Skips the label in front of the command line, up to and including the first ": ".
    started.commandLine = line.substr(line.find(": ") + 2);
#endif
    std::getline(in, count);
    while (std::getline(in, line)) started.arguments.push_back(line);
    if (count != "arguments: " + std::to_string(started.arguments.size())) return std::nullopt;
    // Read only after the count has matched. It stays empty if there is no such file.
    started.page = Contents(fs::u8path(Utf8(record_) + ".page"));
    return started;
  }

  std::vector<fs::path> PageFiles() const {
    std::vector<fs::path> files;
    // directory_iterator throws for a folder that does not exist, and the folder need not exist if
    // no page was saved. The order of the entries is unspecified, so tests with several files
    // compare only their number.
    if (fs::exists(temp_ / "Linkhaul")) {
      for (const auto& entry : fs::directory_iterator(temp_ / "Linkhaul")) files.push_back(entry.path());
    }
    return files;
  }

  std::string Program(const char* name) const { return Utf8(programs_ / name); }

  // The registration of the host under test; on Linux in a home of the test's own.
  Registration Registered() {
    // On Linux this must run before the host does: it moves HOME into the test's folder, so that
    // --install writes there and not into the home of whoever runs the tests. On Windows the
    // manifests go beside the host, but the keys are those of the current user.
    Registration r;
#ifdef _WIN32
    r.chromium = r.first = Program("org.linkhaul.host.json");
    r.firefox = Program("org.linkhaul.host.firefox.json");
    r.installed = {"Manifest: " + r.chromium, "Manifest: " + r.firefox};
    // The order counts, because the output is compared as one text: installing reports the
    // manifests first and then the keys, uninstalling the keys first and then the manifests.
    for (const auto& key : kKeys) {
      r.installed.push_back(std::string(key.browser) + ": HKEY_CURRENT_USER\\" + key.key);
      r.uninstalled.push_back(std::string(key.browser) + ": removed HKEY_CURRENT_USER\\" + key.key);
    }
    r.uninstalled.push_back("Removed " + r.chromium);
    r.uninstalled.push_back("Removed " + r.firefox);
#else
    SetVariable("HOME", Utf8(root_ / "home"));
    // By the XDG rules an empty value counts as not set, so the configuration folder becomes
    // .config under the new HOME.
    SetVariable("XDG_CONFIG_HOME", "");
    const std::string config = Utf8(root_ / "home" / ".config");
    const std::string chrome = config + "/google-chrome/NativeMessagingHosts/org.linkhaul.host.json";
    const std::string edge = config + "/microsoft-edge/NativeMessagingHosts/org.linkhaul.host.json";
    r.chromium = config + "/chromium/NativeMessagingHosts/org.linkhaul.host.json";
    r.firefox = Utf8(root_ / "home" / ".mozilla/native-messaging-hosts/org.linkhaul.host.json");
    r.first = chrome;
    r.others = {chrome, edge};
    // Listed in the order in which the host reports them, for installing and uninstalling alike.
    const std::pair<const char*, std::string> places[] = {
        {"Chrome", chrome}, {"Chromium", r.chromium}, {"Edge", edge}, {"Firefox", r.firefox}};
    for (const auto& [browser, path] : places) {
      r.installed.push_back(std::string(browser) + ": " + path);
      r.uninstalled.push_back(std::string(browser) + ": removed " + path);
    }
#endif
    return r;
  }

  fs::path root_, programs_, temp_, host_, record_;
  std::string home_;
  int runs_ = 0;
};

// Includes the length bytes, so comparing the whole output with it also shows that the host wrote
// nothing else.
const std::string kOk = Framed("{\"ok\":true}");

TEST_F(HostProgramTest, APageReachesLinkhaulInAFileOfItsOwn) {
  const ProgramResult run = Run(Framed(
      R"({"url":"http://h/dir/p.htm?q=\"x\"","html":"<a href=\"a b.zip\">\u00e9\ud83d\ude00</a>\r\n<a href=x>"})"));
  EXPECT_EQ(run.output, kOk) << run.errorOutput;
  EXPECT_EQ(run.exitCode, 0);
  const Started started = WaitForStart();
  ASSERT_THAT(started.arguments, SizeIs(2));
  // Quotes in the address would break the quoting of the command line; they arrive as %22.
  EXPECT_EQ(started.arguments[0], "http://h/dir/p.htm?q=%22x%22");
  const std::vector<fs::path> files = PageFiles();
  ASSERT_THAT(files, SizeIs(1));
  EXPECT_EQ(started.arguments[1], Utf8(files[0]));
  // The file starts with the UTF-8 byte order mark EF BB BF, and the \r\n is kept as it was sent.
  EXPECT_EQ(started.page, "\xEF\xBB\xBF<a href=\"a b.zip\">\xC3\xA9\xF0\x9F\x98\x80</a>\r\n<a href=x>");
#ifdef _WIN32
  EXPECT_EQ(started.commandLine, PageCommandLine(Program("linkhaul.exe"), "http://h/dir/p.htm?q=\"x\"", Utf8(files[0])));
#endif
}

TEST_F(HostProgramTest, ALinkReachesLinkhaulAsItsSecondArgument) {
  const ProgramResult run = Run(Framed(R"({"url":"http://h/p.htm","link":"http://h/a b.zip"})"));
  EXPECT_EQ(run.output, kOk) << run.errorOutput;
  const Started started = WaitForStart();
  // The space in the link arrives as %20, and the link takes the place that a page's file would
  // have.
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
  // One hour on either side of the limit of a day: 25 hours goes, 23 hours stays. The third file
  // is far older but stays, because its name is not that of a page file.
  fs::last_write_time(old, now - std::chrono::hours(25));
  fs::last_write_time(young, now - std::chrono::hours(23));
  fs::last_write_time(other, now - std::chrono::hours(100));
  EXPECT_EQ(Run(Framed(R"({"url":"http://h/","html":"new"})")).output, kOk);
  WaitForStart();
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(young));
  EXPECT_TRUE(fs::exists(other));
  // The young file, the foreign one and the page just saved.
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
    // Chromium browsers pass the origin of the calling extension as an argument; the host must
    // still serve a message and not take it for a switch.
    const ProgramResult run = Run(c.input, {"chrome-extension://ddelmblnoemmphoohneehkalldjcbnmn/"});
    StringReader answer(run.output);
    EXPECT_THAT(ReadFrame(answer), HasSubstr(c.error));
    EXPECT_EQ(run.exitCode, 1);
  }
  EXPECT_THAT(PageFiles(), IsEmpty());
  // One good message after them: its start is the only one.
  EXPECT_EQ(Run(Framed(R"({"url":"http://h/","link":"http://h/a"})")).output, kOk);
  WaitForStart();
  // The log gathers the starts of all the runs in this test, so a single line shows that the bad
  // inputs started nothing.
  EXPECT_EQ(Contents(root_ / "starts.log"), "started\n");
}

TEST_F(HostProgramTest, WithoutLinkhaulBesideItTheHostSaysSoAndKeepsNoPage) {
  fs::remove(programs_ / "linkhaul.exe");
  const ProgramResult run = Run(Framed(R"({"url":"http://h/","html":"<a>"})"));
  StringReader answer(run.output);
  const std::string json = ReadFrame(answer);
  // Compared with the raw JSON, where the quote around the program's path still has its backslash.
  EXPECT_THAT(json, HasSubstr("{\"error\":\"Cannot start \\\""));
  EXPECT_THAT(json, HasSubstr("linkhaul.exe"));
  EXPECT_EQ(run.exitCode, 1);
  // The page must not stay behind when there is no program to read it.
  EXPECT_THAT(PageFiles(), IsEmpty());
}

TEST_F(HostProgramTest, InstallRegistersTheHostForEachBrowserAndUninstallForgetsIt) {
  // Comes before the first Run, since it also sets up the home folder that the host will use on
  // Linux.
  const Registration registration = Registered();
  const ProgramResult installed = Run("", {"--install"});
  EXPECT_EQ(installed.exitCode, 0) << installed.errorOutput;
  std::vector<std::string> lines = registration.installed;
  // The closing line follows the manifests and keys, and --uninstall has no counterpart to it.
  lines.push_back("Linkhaul's extension can now reach " + Utf8(host_));
  EXPECT_EQ(installed.output, TextLines(lines));
  EXPECT_EQ(installed.errorOutput, "");
  EXPECT_EQ(Contents(fs::u8path(registration.chromium)), ChromiumHostManifest(Utf8(host_)));
  EXPECT_EQ(Contents(fs::u8path(registration.firefox)), FirefoxHostManifest(Utf8(host_)));
#ifdef _WIN32
  for (const auto& key : kKeys) {
    // The key's default value is the path of the manifest, and Firefox needs its own, since it
    // names extensions by id instead of by origin.
    EXPECT_EQ(UserDefaultValue(key.key), key.firefox ? registration.firefox : registration.chromium) << key.key;
  }
#endif
  for (const std::string& path : registration.others) {
    EXPECT_EQ(Contents(fs::u8path(path)), ChromiumHostManifest(Utf8(host_)));
  }

  const ProgramResult uninstalled = Run("", {"--uninstall"});
  EXPECT_EQ(uninstalled.exitCode, 0) << uninstalled.errorOutput;
  EXPECT_EQ(uninstalled.output, TextLines(registration.uninstalled));
  EXPECT_FALSE(fs::exists(fs::u8path(registration.chromium)));
  EXPECT_FALSE(fs::exists(fs::u8path(registration.firefox)));
#ifdef _WIN32
  for (const auto& key : kKeys) EXPECT_FALSE(UserDefaultValue(key.key)) << key.key;
#endif
  for (const std::string& path : registration.others) EXPECT_FALSE(fs::exists(fs::u8path(path)));
  // Removing twice is no error: with nothing left the host prints nothing and still exits with 0.
  const ProgramResult again = Run("", {"--uninstall"});
  EXPECT_EQ(again.exitCode, 0) << "nothing left to remove is fine";
  EXPECT_EQ(again.output, "");
}

// A folder where the first manifest goes: neither switch can do its work,
// and each says why on standard error.
TEST_F(HostProgramTest, InstallAndUninstallThatFailSaySoOnStandardError) {
  // A folder cannot be opened for writing as a file. As it stands where the first manifest goes,
  // the failure comes before any success is reported, and standard output stays empty.
  fs::create_directories(fs::u8path(Registered().first));
  const ProgramResult installed = Run("", {"--install"});
  EXPECT_EQ(installed.exitCode, 1);
  EXPECT_EQ(installed.output, "");
  EXPECT_THAT(installed.errorOutput, StartsWith("linkhaul-host --install: Cannot write \""));
  EXPECT_THAT(installed.errorOutput, EndsWith(kNewline));

  const ProgramResult uninstalled = Run("", {"--uninstall"});
  EXPECT_EQ(uninstalled.exitCode, 1);
  EXPECT_EQ(uninstalled.output, "");
  EXPECT_THAT(uninstalled.errorOutput, StartsWith("linkhaul-host --uninstall: Cannot remove \""));
}

}  // namespace
}  // namespace linkhaul::host

// The built refsweep program, started as a user would start it: natively,
// and as refsweep.exe under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace linkhaul {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

namespace fs = std::filesystem;

// Lists a folder's names as sorted UTF-8, since the iterator's order is unspecified. Comparing the
// whole list, rather than looking for one file, is how the tests notice a temporary file that was
// left behind.
std::vector<std::string> FolderContents(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(folder))) {
    names.push_back(entry.path().filename().u8string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the program with two fresh folders for each test. The folder given to RunProgram is kept
// apart from the one the test works in, so nothing put there can show up in the listings of work_.
class RefsweepProgram : public ::testing::Test {
 protected:
  ProgramResult Run(const std::vector<std::string>& args, const std::string& workingFolder = "") {
    return RunProgram(LH_REFSWEEP_PROGRAM, args, workingFolder, capture_.Path());
  }
  std::string At(const std::string& name) const { return work_ / name; }

  TempFolder capture_;
  TempFolder work_;
};

TEST_F(RefsweepProgram, RewritesASavedPage) {
  // files/ holds pic.gif, style.css, logo.png, ab and abc, and a.gif,
  // .htaccess and the folder img.gif, which are not to be used.
  const std::string data = std::string(LH_TEST_DATA_DIR) + "/refsweep";
  // The input and the pattern are relative to the data folder, while the output path leads to
  // work_, so the test data stays unchanged.
  const ProgramResult result = Run({"http://host/site", "page.htm", At("out.htm"), "files/*"}, data);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errorOutput, "");
  EXPECT_EQ(ReadBytes(At("out.htm")), ReadBytes(data + "/page.expected.htm"));
  EXPECT_EQ(FolderContents(work_.Path()), std::vector<std::string>{"out.htm"});  // no temporary file left
}

TEST_F(RefsweepProgram, WithoutMatchingFilesCopiesInTextMode) {
  WriteBytes(At("in.htm"), "a\r\nb\rc\nd\x1a" "after\n");
  const ProgramResult result = Run({"base", At("in.htm"), At("out.htm"), At("*.none")});
  EXPECT_EQ(result.exitCode, 0);
  // Text mode at work: CR LF stays one ending, the lone CR before "c" is dropped, the lone LF
  // becomes CR LF, and 0x1A ends the input, so "after" is never copied.
  EXPECT_EQ(ReadBytes(At("out.htm")), "a\r\nbc\r\nd");
}

TEST_F(RefsweepProgram, WrongArgumentCountTouchesNothing) {
  WriteBytes(At("in.htm"), "pic.gif");
  WriteBytes(At("pic.gif"), "");
  WriteBytes(At("old.htm"), "old");
  // The program takes exactly four arguments; these lists have none, three and five. The exit code
  // is 1 with no message, unlike the 2 and the error line of a run that fails later.
  const std::vector<std::string> argumentLists[] = {
      {},
      {"base", At("in.htm"), At("new.htm")},
      {"base", At("in.htm"), At("old.htm"), At("*.gif"), "extra"},
  };
  for (const auto& args : argumentLists) {
    const ProgramResult result = Run(args);
    EXPECT_EQ(result.exitCode, 1) << args.size() << " arguments";
    EXPECT_EQ(result.errorOutput, "");
  }
  EXPECT_EQ(ReadBytes(At("old.htm")), "old");
  EXPECT_EQ(FolderContents(work_.Path()), (std::vector<std::string>{"in.htm", "old.htm", "pic.gif"}));
}

TEST_F(RefsweepProgram, FailuresAreReportedAndLeaveTheOutputAlone) {
  WriteBytes(At("in.htm"), "pic.gif");
  WriteBytes(At("out.htm"), "old");
  fs::create_directory(At("folder.htm"));
  const struct {
    std::string input, output, named;
  } cases[] = {
      {At("missing.htm"), At("out.htm"), At("missing.htm")},
      {At("in.htm"), At("no folder/out.htm"), At("no folder/out.htm")},
      {At("in.htm"), At("folder.htm"), At("folder.htm")},
  };
  for (const auto& c : cases) {
    const ProgramResult result = Run({"base", c.input, c.output, At("*.gif")});
    EXPECT_EQ(result.exitCode, 2) << c.output;
    EXPECT_NE(result.errorOutput.find(c.named), std::string::npos) << result.errorOutput;
    // The first line feed must also be the last character. Empty output would pass this check,
    // because npos equals 0 - 1 in std::size_t, but the search for the path above already fails
    // for it.
    EXPECT_EQ(result.errorOutput.find('\n'), result.errorOutput.size() - 1) << "one line: " << result.errorOutput;
  }
  // The first case names this file as its output but has no input, so the old content must survive
  // until there is something to replace it with.
  EXPECT_EQ(ReadBytes(At("out.htm")), "old");
  EXPECT_TRUE(fs::is_directory(At("folder.htm")));
  EXPECT_EQ(FolderContents(work_.Path()), (std::vector<std::string>{"folder.htm", "in.htm", "out.htm"}));
}

TEST_F(RefsweepProgram, OutputMayBeTheInput) {
  WriteBytes(At("pic.gif"), "");
  WriteBytes(At("page.htm"), "<img src=pic.gif>\n");
  const ProgramResult result = Run({"base", At("page.htm"), At("page.htm"), At("*.gif")});
  EXPECT_EQ(result.exitCode, 0);
  // The page must be read before its own file is replaced. The value had no quotes, so it gains
  // them along with the prefix.
  EXPECT_EQ(ReadBytes(At("page.htm")), "<img src=\"base/pic.gif\">\r\n");
}

TEST_F(RefsweepProgram, UsesEveryMatchingFileBeyondFifty) {
  const std::string prefix = "http://host/" + std::string(300, 'p');
  std::string input, expected;
  // Makes 60 files, f10.gif to f69.gif. Two-digit numbers keep all names equally long, so none
  // begins another. With the prefix of 312 characters, each output line is also far longer than
  // its input line.
  for (int i = 10; i < 70; ++i) {
    const std::string name = "f" + std::to_string(i) + ".gif";
    WriteBytes(At(name), "");
    input += "<img src=" + name + ">\n";
    expected += "<img src=\"" + prefix + "/" + name + "\">\r\n";
  }
  WriteBytes(At("in.htm"), input);
  // A pattern without a folder searches the working folder.
  const ProgramResult result = Run({prefix, "in.htm", "out.htm", "*.gif"}, work_.Path());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ReadBytes(At("out.htm")), expected);
}

TEST_F(RefsweepProgram, ArgumentsMayHoldSpacesQuotesAndEndInABackslash) {
  fs::create_directory(At("my files"));
  WriteBytes(At("my files/pic.gif"), "");
  WriteBytes(At("in page.htm"), "src=pic.gif");
  const struct {
    std::string prefix, output;
  } cases[] = {
      {"my \"site\"", "src=\"my \"site\"/pic.gif\""},
      // Quoted on Windows, the closing quote follows the backslashes.
      {"C:\\my site\\", "src=\"C:\\my site\\/pic.gif\""},
      {"a\\\\\"b\\", "src=\"a\\\\\"b\\/pic.gif\""},
  };
  // The prefix must arrive unchanged: its quotes and backslashes are copied as they are, and "/"
  // follows even a final backslash. The input has no line ending, so the output has none either.
  for (const auto& c : cases) {
    const ProgramResult result = Run({c.prefix, At("in page.htm"), At("out page.htm"), At("my files") + "/*.gif"});
    EXPECT_EQ(result.exitCode, 0) << c.prefix;
    EXPECT_EQ(ReadBytes(At("out page.htm")), c.output);
  }
}

// Files, folders, input and output with names outside the system's code
// page (1252 under Wine here), in a page that says it is UTF-8.
TEST_F(RefsweepProgram, AnyFileNameIsFoundAndRewrittenInAUtf8Page) {
  const std::string files = At("Пользователь 用户");
  fs::create_directory(fs::u8path(files));
  for (const char* name : {"файл.txt", "café.gif", "ф"}) WriteBytes(files + "/" + name, "");
  WriteBytes(At("страница.htm"),
             "<html><head><meta charset=\"utf-8\"></head>\n"
             "<a href=файл.txt>файл</a> <img src='café.gif'> <a href=\"файлы/файл.txt\">ф</a>\n");
  // The page holds a name in three settings: without quotes, where double ones are added; in
  // single quotes, which stay; and after "файлы/" inside a quoted value, where the prefix goes
  // right before the name. The link text "файл" is not a whole file name and stays.
  const ProgramResult result = Run({"http://host/сайт", At("страница.htm"), At("вывод.htm"), files + "/*"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errorOutput, "");
  // "ф" begins "файл.txt", so it is never replaced by itself.
  EXPECT_EQ(ReadBytes(At("вывод.htm")),
            "<html><head><meta charset=\"utf-8\"></head>\r\n"
            "<a href=\"http://host/сайт/файл.txt\">файл</a> <img src='http://host/сайт/café.gif'> "
            "<a href=\"файлы/http://host/сайт/файл.txt\">ф</a>\r\n");
  EXPECT_EQ(FolderContents(work_.Path()), (std::vector<std::string>{"Пользователь 用户", "вывод.htm", "страница.htm"}));
}

// A page that does not say it is UTF-8 is in the system's code page: on
// Windows the ANSI code page, in which a name is looked for as that code
// page spells it, and a name it cannot spell is not looked for; elsewhere
// UTF-8, in which every name is spelled.
TEST_F(RefsweepProgram, AnUndeclaredPageIsInTheSystemsCodePage) {
  for (const char* name : {"файл.txt", "café.gif"}) WriteBytes(At(name), "");
#ifdef _WIN32
  ASSERT_EQ(GetACP(), 1252u) << "Wine runs in the C.UTF-8 locale (scripts/lib/wine-env.sh)";
  // The four question marks are what a lossy conversion would make of "файл". They must stay, or a
  // name the code page cannot spell would match unrelated text.
  WriteBytes(At("in.htm"), "<img src=caf\xE9.gif> <a href=????.txt>\n");
  const ProgramResult result = Run({"base", At("in.htm"), At("out.htm"), At("*")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ReadBytes(At("out.htm")), "<img src=\"base/caf\xE9.gif\"> <a href=????.txt>\r\n");
  // One line (standard error is in text mode: it ends in CR LF).
  EXPECT_EQ(result.errorOutput,
            "refsweep: 'файл.txt' is not looked for: the page's encoding (code page 1252) cannot spell it\r\n");
#else
  WriteBytes(At("in.htm"), "<img src=café.gif> <a href=файл.txt>\n");
  const ProgramResult result = Run({"base", At("in.htm"), At("out.htm"), At("*")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ReadBytes(At("out.htm")), "<img src=\"base/café.gif\"> <a href=\"base/файл.txt\">\r\n");
  EXPECT_EQ(result.errorOutput, "");
#endif
}

#ifndef _WIN32
TEST_F(RefsweepProgram, OutputKeepsItsPermissions) {
  WriteBytes(At("in.htm"), "x");
  WriteBytes(At("out.htm"), "old");
  // A mode that a newly created file would not normally get, so it shows whether the old file's
  // permissions were carried over.
  chmod(At("out.htm").c_str(), 0640);
  ASSERT_EQ(Run({"base", At("in.htm"), At("out.htm"), At("*.none")}).exitCode, 0);
  struct stat info {};
  ASSERT_EQ(stat(At("out.htm").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(At("out.htm")), "x");

  // The mask can only be read by setting it, so it is put back at once, before the program starts
  // and inherits it. With a mask of 022 the new file must have 0644.
  const mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(Run({"base", At("in.htm"), At("new.htm"), At("*.none")}).exitCode, 0);
  ASSERT_EQ(stat(At("new.htm").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);  // as a plainly created file
}

TEST_F(RefsweepProgram, APipeIsWrittenDirectly) {
  WriteBytes(At("pic.gif"), "");
  WriteBytes(At("in.htm"), "src=pic.gif\n");
  ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer that starts only later. With a reader
  // already there, the program can open its end without waiting.
  const int reader = open(At("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const ProgramResult result = Run({"base", At("in.htm"), At("pipe"), At("*.gif")});
  char buffer[256];
  // The program has ended by now; its 20 bytes wait in the pipe because the reading end stayed
  // open. If nothing came or the read failed, got is 0 or -1 and the comparison below sees an
  // empty string.
  const ssize_t got = read(reader, buffer, sizeof buffer);
  close(reader);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "src=\"base/pic.gif\"\r\n");
  EXPECT_EQ(fs::status(At("pipe")).type(), fs::file_type::fifo);
}

TEST_F(RefsweepProgram, ALinkKeepsPointingAtTheRewrittenFile) {
  fs::create_directory(At("real"));
  WriteBytes(At("real/page.htm"), "x\n");
  fs::create_symlink(At("real/page.htm"), At("out.htm"));
  WriteBytes(At("in.htm"), "y\n");
  ASSERT_EQ(Run({"base", At("in.htm"), At("out.htm"), At("*.none")}).exitCode, 0);
  // Renaming a finished file over the link would turn the link into a plain file and leave the
  // real page old, so the link has to be followed first.
  EXPECT_TRUE(fs::is_symlink(At("out.htm")));
  EXPECT_EQ(ReadBytes(At("real/page.htm")), "y\r\n");
  EXPECT_EQ(FolderContents(At("real")), std::vector<std::string>{"page.htm"});
}
#else
TEST_F(RefsweepProgram, TheNulDeviceIsWrittenDirectly) {
  WriteBytes(At("in.htm"), "x");
  const ProgramResult result = Run({"base", "in.htm", "NUL", "*.none"}, work_.Path());
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  // The device must swallow the output: neither a file named NUL nor a temporary file may appear
  // in the working folder.
  EXPECT_EQ(FolderContents(work_.Path()), std::vector<std::string>{"in.htm"});
}
#endif

}  // namespace
}  // namespace linkhaul

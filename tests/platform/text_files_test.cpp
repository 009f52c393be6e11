/*
 * Checks the text file services against real files in a temporary folder. A test usually writes
 * exact bytes with TempFolder, turns the path into a TextFile with ExistingFile, opens it, and
 * compares what the stream returns, or what the file holds afterwards. Failures are compared by
 * their whole message, which ErrorOf catches. The last two tests, built only off Windows, hand the
 * stream a handle of their own to provoke system errors.
 */
#include "platform/text_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include "base/error.h"
#include "support/temp_folder.h"

namespace linkhaul {
namespace {

using test::TempFolder;

// Runs f and returns the message of the linkhaul::Error it throws.
template <typename F>
std::string ErrorOf(F f) {
  // Only Error is caught: an exception of another type leaves the test and fails it, and a call
  // that throws nothing yields a text that no expected message equals.
  try {
    f();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

// Asks AtEnd before each line because ReadLine at the end throws. So an empty file gives no lines,
// and an ending after the last line adds no empty one: "a\r\n" gives just {"a"}.
std::vector<std::string> ReadLines(const std::string& path) {
  OpenedTextFile stream = ExistingFile(path).Open(OpenFor::Reading);
  std::vector<std::string> lines;
  while (!stream.AtEnd()) lines.push_back(stream.ReadLine());
  stream.Close();
  return lines;
}

TEST(FileExists, IsTrueOnlyForAnExistingFile) {
  TempFolder temp;
  const std::string file = temp.Write("page.htm", "x");
  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(temp.Write("empty.htm", "")));
  EXPECT_FALSE(FileExists(temp / "missing.htm"));
  EXPECT_FALSE(FileExists(temp / "page.htm/inner"));
  EXPECT_FALSE(FileExists(temp / ""));  // the folder itself
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("http://host/page.htm"));
}

// Opened where FileExists says a file is; nothing else is opened, not even
// a pipe that would keep the reading waiting.
TEST(OpenIfExists, OpensWhatFileExistsFindsAndCanReadItAgain) {
  TempFolder temp;
  const std::string file = temp.Write("page.htm", "<a href=x>");
  const std::string paths[] = {file,   temp.Write("empty.htm", ""), temp / "missing.htm", temp / "page.htm/inner",
                               temp / "", "",                         "http://host/page.htm"};
  for (const std::string& path : paths) EXPECT_EQ(OpenIfExists(path).has_value(), FileExists(path)) << path;
#ifdef _WIN32
  EXPECT_FALSE(OpenIfExists("NUL").has_value());  // a device, which opens like a file
#else
  // Nobody writes to this pipe, so an ordinary open for reading would block and hang the test
  // instead of failing it.
  const std::string pipe = temp / "pipe.htm";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(OpenIfExists(pipe).has_value());
#endif
  std::optional<OpenedTextFile> opened = OpenIfExists(file);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->ReadAll(), "<a href=x>");
  // ReadAll left the stream at its end; only a real return to the start lets the next read give
  // the first three bytes.
  opened->Rewind();
  EXPECT_EQ(opened->Read(3), "<a ");
}

TEST(ExistingFile, FailsForMissingFilesAndFoldersWithoutCreatingAnything) {
  TempFolder temp;
  const std::string missing = temp / "linkhaul.ini";
  EXPECT_EQ(ErrorOf([&] { ExistingFile(missing); }),
            "Cannot find file \"" + missing + "\": No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(ErrorOf([&] { ExistingFile(temp.Path()); }), "Cannot find file \"" + temp.Path() + "\": Is a directory");
  EXPECT_EQ(ExistingFile(temp.Write("a.txt", "12345")).Path(), temp / "a.txt");
}

TEST(TextFile, SizeCountsBytes) {
  TempFolder temp;
  // The length is given because the text holds a NUL. All seven bytes count: CR LF as two, and
  // 0x1A does not end the file.
  EXPECT_EQ(ExistingFile(temp.Write("a.txt", std::string("a\r\nb\0\x1A\xE4", 7))).Size(), 7u);
  EXPECT_EQ(ExistingFile(temp.Write("b.txt", "")).Size(), 0u);
}

TEST(OpenedTextFile, ReadLineAcceptsEveryLineEnding) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r", {"a"}},
      {"\r\n\r\n", {"", ""}},
      {"x\n\ry", {"x", "", "y"}},  // LF CR is two endings, not one
      {"x\r\r\ny", {"x", "", "y"}},
      {" spaced \t\r\n", {" spaced \t"}},
      {std::string("\xE4\0\x1A|z", 5), {std::string("\xE4\0\x1A|z", 5)}},  // bytes kept as they are
      // Lines longer than a read, and CR LF split between two reads of 16 KiB.
      {std::string(40000, 'm') + "\nz", {std::string(40000, 'm'), "z"}},
      {std::string(16383, 'l') + "\r\nnext", {std::string(16383, 'l'), "next"}},
  };
  TempFolder temp;
  // In the last case the CR is byte 16384, the final one of the first read, and its LF opens the
  // second. A reader that forgot the CR would return an empty line between the two.
  for (const auto& c : cases) {
    EXPECT_EQ(ReadLines(temp.Write("lines.txt", c.bytes)), c.lines) << c.bytes;
  }
}

TEST(OpenedTextFile, ReadAndReadAllGiveTheBytesUntranslated) {
  TempFolder temp;
  const std::string bytes("ab\r\ncd\x1A" "ef\0\r\n\xFF", 12);
  OpenedTextFile stream = ExistingFile(temp.Write("page.htm", bytes)).Open(OpenFor::Reading);
  EXPECT_EQ(stream.Read(0), "");
  EXPECT_EQ(stream.Read(4), "ab\r\n");
  EXPECT_FALSE(stream.AtEnd());
  EXPECT_EQ(stream.ReadAll(), bytes.substr(4));
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.Read(10), "");
  EXPECT_EQ(stream.ReadAll(), "");
  // At the end Read and ReadAll return nothing, but ReadLine must throw, as an empty string would
  // look like an empty line.
  EXPECT_EQ(ErrorOf([&] { stream.ReadLine(); }), "Cannot read \"" + temp / "page.htm" + "\": Input past end of file");
}

TEST(OpenedTextFile, ReadStopsAtTheEnd) {
  TempFolder temp;
  const std::string big(200000, 'x');
  OpenedTextFile stream = ExistingFile(temp.Write("big.htm", big + "yz")).Open(OpenFor::Reading);
  EXPECT_EQ(stream.Read(16384), big.substr(0, 16384));
  EXPECT_EQ(stream.Read(1000000), big.substr(16384) + "yz");
}

TEST(OpenedTextFile, ReadIntoRoomTakesWhatALineLeftFirstAndFillsItUpToTheEnd) {
  TempFolder temp;
  const std::string big(200000, 'x');
  OpenedTextFile stream = ExistingFile(temp.Write("big.htm", "first\r\n" + big + "yz")).Open(OpenFor::Reading);
  EXPECT_EQ(stream.ReadLine(), "first");
  std::string room(150000, '?');
  // Reading the line may have buffered bytes beyond it; these must be handed out before the file
  // is read further, or part of the text would be skipped.
  ASSERT_EQ(stream.ReadInto(room.data(), room.size()), room.size());
  EXPECT_EQ(room, big.substr(0, room.size()));
  ASSERT_EQ(stream.ReadInto(room.data(), room.size()), big.size() - room.size() + 2);
  EXPECT_EQ(room.substr(0, big.size() - room.size() + 2), big.substr(room.size()) + "yz");
  EXPECT_EQ(stream.ReadInto(room.data(), room.size()), 0u);
  EXPECT_TRUE(stream.AtEnd());
}

TEST(OpenedTextFile, WritingEmptiesTheFileAndEndsLinesWithCrLf) {
  TempFolder temp;
  const std::string path = temp.Write("URLS.lst", "old line one\r\nold line two\r\nold line three\r\n");
  {
    OpenedTextFile stream = ExistingFile(path).Open(OpenFor::Writing);
    EXPECT_EQ(TempFolder::Contents(path), "");
    stream.WriteLine("http://a/1.zip");
    stream.WriteLine("");
    // The LF inside the text is written as it is; only the ending added after it is CR LF.
    stream.WriteLine(std::string("\xE4|\n", 3));
    stream.Close();
  }
  EXPECT_EQ(TempFolder::Contents(path), std::string("http://a/1.zip\r\n\r\n\xE4|\n\r\n", 23));
}

TEST(OpenedTextFile, ClosesItselfAndKeepsWhatWasWritten) {
  TempFolder temp;
  const std::string path = temp.Write("linkhaul.ini", "x");
  { ExistingFile(path).Open(OpenFor::Writing).WriteLine("DLManager=ReGet"); }
  // The stream above is a temporary, so its destructor runs at the end of that statement; without
  // a call of Close it must still flush the line.
  EXPECT_EQ(TempFolder::Contents(path), "DLManager=ReGet\r\n");
  // Closed, so the file can be removed (Windows refuses to delete open files).
  EXPECT_TRUE(std::filesystem::remove(path));
}

TEST(OpenedTextFile, OpeningNeverCreatesAFile) {
  TempFolder temp;
  const std::string path = temp.Write("URLS.lst", "");
  const TextFile file = ExistingFile(path);
  // The TextFile outlives the file it was made from, so Open meets a missing path. Writing is the
  // harder case, since a plain "w" mode would create the file.
  std::filesystem::remove(path);
  EXPECT_EQ(ErrorOf([&] { file.Open(OpenFor::Writing); }),
            "Cannot open \"" + path + "\" for writing: No such file or directory");
  EXPECT_EQ(ErrorOf([&] { file.Open(OpenFor::Reading); }),
            "Cannot open \"" + path + "\" for reading: No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(OpenedTextFile, RefusesOperationsOutsideItsMode) {
  TempFolder temp;
  const std::string path = temp.Write("a.txt", "line\r\n");
  OpenedTextFile reader = ExistingFile(path).Open(OpenFor::Reading);
  EXPECT_EQ(ErrorOf([&] { reader.WriteLine("x"); }),
            "Cannot write to \"" + path + "\": the file is open for reading");
  reader.Close();
  reader.Close();  // a second close does nothing
  EXPECT_EQ(ErrorOf([&] { reader.ReadLine(); }), "Cannot read \"" + path + "\": the stream is closed");

  OpenedTextFile writer = ExistingFile(path).Open(OpenFor::Writing);
  const std::string forWriting = "Cannot read \"" + path + "\": the file is open for writing";
  EXPECT_EQ(ErrorOf([&] { writer.AtEnd(); }), forWriting);
  EXPECT_EQ(ErrorOf([&] { writer.ReadAll(); }), forWriting);
}

TEST(OpenedTextFile, MovesKeepOneOwner) {
  TempFolder temp;
  const std::string path = temp.Write("a.txt", "one\ntwo\n");
  OpenedTextFile first = ExistingFile(path).Open(OpenFor::Reading);
  EXPECT_EQ(first.ReadLine(), "one");
  OpenedTextFile second = std::move(first);
  // The move must carry over the position and any bytes already read ahead, or "two" would be lost
  // or "one" come again.
  EXPECT_EQ(second.ReadLine(), "two");
  first = ExistingFile(path).Open(OpenFor::Reading);
  EXPECT_EQ(first.ReadLine(), "one");
}

#ifndef _WIN32
// Device files that fail the way a full disk or a broken file does.
TEST(OpenedTextFile, AFailedFlushOnCloseIsAnError) {
  OpenedTextFile stream("/dev/full", std::fopen("/dev/full", "wb"));
  stream.WriteLine("DLManager=FlashGet");
  // The short line fits in the stdio buffer, so the device refuses it only when Close flushes.
  EXPECT_EQ(ErrorOf([&] { stream.Close(); }), "Cannot close \"/dev/full\": No space left on device");
}

TEST(OpenedTextFile, AReadErrorIsAnError) {
  TempFolder temp;
  const std::string folder = temp / "";
  OpenedTextFile stream(folder, ReadingFile(open(folder.c_str(), O_RDONLY), 0));
  // A folder can be opened read-only, but reading it fails. AtEnd has to read to know its answer,
  // so the error appears there and must not be taken for the end.
  EXPECT_EQ(ErrorOf([&] { stream.AtEnd(); }), "Cannot read \"" + folder + "\": Is a directory");
}
#endif

}  // namespace
}  // namespace linkhaul

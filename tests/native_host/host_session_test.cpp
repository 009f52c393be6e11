// One message from the browser, end to end in memory: the answer, the page
// file, the command that starts Linkhaul, and nothing at all on bad input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "native_host/host_session.h"
#include "native_host/json_reader.h"
#include "native_host/linkhaul_command.h"
#include "native_host/message_frame.h"
#include "native_host/page_files.h"
#include "support/byte_strings.h"
#include "support/recording_host_services.h"

namespace linkhaul::host {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using testing::RecordingHostServices;
using testing::StringReader;
using testing::StringWriter;

std::string Framed(const std::string& message) {
  StringWriter out;
  WriteFrame(out, message);
  return out.Bytes();
}

// Runs ServeMessage on strings, with RecordingHostServices keeping files, starts and the clock in
// memory. A test sets failures or old files in services_, serves a message and then looks at what
// was recorded. The record is kept from one Serve to the next within a test, so counts of files
// and starts add up.
class HostSessionTest : public ::testing::Test {
 protected:
  // Serves input and returns the answer's "error", or "ok" for {"ok":true}.
  std::string Serve(const std::string& input, std::uint32_t limit = kMessageLimit) {
    StringReader in(input);
    StringWriter out;
    const bool started = ServeMessage(in, out, services_, limit);
    StringReader answer(out.Bytes());
    const std::string json = ReadFrame(answer);
    // ReadFrame has taken one answer; bytes left over would mean that a second one was written.
    EXPECT_EQ(answer.Rest(), "") << "one answer only";
    if (json == OkAnswer()) {
      EXPECT_TRUE(started);
      return "ok";
    }
    // ServeMessage's result and its answer must agree: true goes with the ok answer, false with an
    // object that holds nothing but "error".
    EXPECT_FALSE(started);
    const JsonObject object = ParseJsonObject(json);
    EXPECT_THAT(object, SizeIs(1)) << json;
    // Without an "error" the raw JSON is returned, so that the caller's comparison fails with the
    // real answer in view.
    return object.count("error") ? object.at("error").text : json;
  }

  const std::string program_ = PathInFolder(RecordingHostServices::ProgramFolderPath(), "linkhaul.exe");
  RecordingHostServices services_;
};

TEST_F(HostSessionTest, APageIsSavedWithAByteOrderMarkAndLinkhaulStartedWithIt) {
  const std::string html = "<html><a href=\"a.zip\">\xC3\xA9</a>\r\n</html>";
  ASSERT_EQ(Serve(Framed(R"({"url":"http://h/dir/p.htm?x=\"1\"","html":"<html><a href=\"a.zip\">\u00e9</a>\r\n</html>"})")),
            "ok");
  ASSERT_THAT(services_.files, SizeIs(1));
  const auto& [path, file] = *services_.files.begin();
  EXPECT_EQ(FolderOfPath(path), services_.PageFolder());
  // The 1 skips the separator between the folder and the file name.
  EXPECT_TRUE(IsPageFileName(path.substr(services_.PageFolder().size() + 1))) << path;
  EXPECT_EQ(file.bytes, "\xEF\xBB\xBF" + html);
  ASSERT_THAT(services_.starts, SizeIs(1));
  // The address is passed here with its quotes unescaped, as it stands after the JSON is decoded.
  EXPECT_EQ(services_.starts[0].commandLine, PageCommandLine(program_, "http://h/dir/p.htm?x=\"1\"", path));
  EXPECT_EQ(services_.starts[0].workingFolder, RecordingHostServices::ProgramFolderPath());
}

TEST_F(HostSessionTest, ALinkStartsLinkhaulWithTheLinkAndWritesNoFile) {
  ASSERT_EQ(Serve(Framed(R"({"url":"http://h/p.htm","link":"http://h/a b.zip"})")), "ok");
  EXPECT_THAT(services_.files, IsEmpty());
  ASSERT_THAT(services_.starts, SizeIs(1));
  // Written out in full rather than built by a helper, so this pins the quoting itself: each part
  // in quotes, the space in the link as %20.
  EXPECT_EQ(services_.starts[0].commandLine, "\"" + program_ + "\" \"http://h/p.htm\" \"http://h/a%20b.zip\"");
}

TEST_F(HostSessionTest, BadInputIsAnsweredWithAnErrorAndStartsNothing) {
  // The limit of 100 bytes lets a message of 101 count as too long. In the second row the message
  // has 30 bytes; of the 20 kept, 4 are the length, so 16 arrived. The unframed row has its first
  // four characters read as a length, which is about 1.9 billion in little-endian order.
  const struct {
    std::string input;
    const char* error;
  } cases[] = {
      {"", "The message is cut short: its length has 0 of 4 bytes"},
      {Framed(R"({"url":"http://h/","html":"x"})").substr(0, 20), "The message is cut short: 16 of 30 bytes arrived"},
      {Framed(std::string(101, ' ')), "The message is 101 bytes long; at most 100 are taken"},
      {"{\"url\":\"http://h/\",\"html\":\"\"}", "bytes long; at most 100 are taken"},  // no frame: text read as a length
      {Framed(""), "The message is not JSON"},
      {Framed("{\"url\":\"http://h/\",\"html\":\"<a>\""), "The message is not JSON"},
      {Framed(R"({"html":"<a>"})"), "no page address"},
      {Framed(R"({"url":"http://h/"})"), "neither the page's HTML"},
      {Framed(R"({"url":"/p.htm","html":"<a>"})"), "The page address is not absolute: \"/p.htm\""},
      {Framed(R"({"url":"http://h/","link":"a.zip"})"), "The link is not absolute: \"a.zip\""},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(Serve(c.input, 100), HasSubstr(c.error)) << c.error;
  }
  // Checked once after all the rows, which is enough because services_ remembers every start.
  EXPECT_THAT(services_.starts, IsEmpty());
  EXPECT_THAT(services_.files, IsEmpty());
}

TEST_F(HostSessionTest, APageThatCannotBeWrittenStartsNothing) {
  // The services' own message must reach the browser unchanged, and the failed write must keep the
  // program from being started.
  services_.writeFailure = "Cannot write \"x\": disk full";
  EXPECT_EQ(Serve(Framed(R"({"url":"http://h/","html":"<a>"})")), "Cannot write \"x\": disk full");
  EXPECT_THAT(services_.starts, IsEmpty());
}

TEST_F(HostSessionTest, WhenLinkhaulCannotStartThePageFileGoesAgain) {
  // Backslashes, quotes and a dash beyond ASCII: the text has to be escaped in the answer's JSON
  // and come back the same after parsing.
  services_.startFailure = "Cannot start \"C:\\\\L\\\\linkhaul.exe\": not found \xE2\x80\x94 \"quoted\"";
  EXPECT_EQ(Serve(Framed(R"({"url":"http://h/","html":"<a>"})")), services_.startFailure);
  // The page is saved before the start is tried, so a failed start has to remove it again.
  EXPECT_THAT(services_.files, IsEmpty());
}

TEST_F(HostSessionTest, ANameThatIsTakenIsReplacedByAnother) {
  // Three taken names are still overcome by trying others, while a thousand end in an error, so
  // the number of tries is limited.
  services_.takenNames = 3;
  EXPECT_EQ(Serve(Framed(R"({"url":"http://h/","html":"<a>"})")), "ok");
  EXPECT_THAT(services_.files, SizeIs(1));
  services_.takenNames = 1000;
  EXPECT_THAT(Serve(Framed(R"({"url":"http://h/","html":"<a>"})")), HasSubstr("Cannot find a free name for the page"));
  // The one start comes from the first message; the second found no name and started nothing.
  EXPECT_THAT(services_.starts, SizeIs(1));
}

TEST_F(HostSessionTest, PageFilesADayOldGoWhenTheNextPageComes) {
  const std::string folder = services_.PageFolder();
  const auto at = [&](std::chrono::minutes age) { return services_.now - age; };
  const std::string old = PathInFolder(folder, "page-00000000000000aa.html");
  const std::string young = PathInFolder(folder, "page-00000000000000bb.html");
  const std::string foreign = PathInFolder(folder, "notes.txt");
  const std::string almost = PathInFolder(folder, "page-00000000000000cc.htm");
  // One minute on either side of 24 hours. The remaining files are all old enough to go, but two
  // have names that are not those of page files, and the last has a fitting name in another
  // folder.
  services_.files[old] = {"old", at(std::chrono::hours(24) + std::chrono::minutes(1))};
  services_.files[young] = {"young", at(std::chrono::hours(23) + std::chrono::minutes(59))};
  services_.files[foreign] = {"mine", at(std::chrono::hours(100))};
  services_.files[almost] = {"mine too", at(std::chrono::hours(100))};
  const std::string elsewhere = PathInFolder(RecordingHostServices::TempFolder(), "page-00000000000000dd.html");
  services_.files[elsewhere] = {"not in the folder", at(std::chrono::hours(100))};

  ASSERT_EQ(Serve(Framed(R"({"url":"http://h/","html":"new"})")), "ok");
  EXPECT_FALSE(services_.files.count(old));
  for (const std::string& kept : {young, foreign, almost, elsewhere}) EXPECT_TRUE(services_.files.count(kept)) << kept;
  // The four that are kept and the new page.
  EXPECT_THAT(services_.files, SizeIs(5));
}

TEST(PageFiles, NamesAreThePrefixSixteenHexDigitsAndTheSuffix) {
  EXPECT_TRUE(IsPageFileName("page-0123456789abcdef.html"));
  // In order: 15 digits, capital digits, a short suffix, a capital in the prefix, 17 digits, and a
  // letter that is no hex digit. The check matters because old files with a matching name are
  // deleted.
  for (const char* name : {"page-0123456789abcde.html", "page-0123456789ABCDEF.html", "page-0123456789abcdef.htm",
                           "Page-0123456789abcdef.html", "page-0123456789abcdefa.html", "page-0123456789abcdeg.html"}) {
    EXPECT_FALSE(IsPageFileName(name)) << name;
  }
}

}  // namespace
}  // namespace linkhaul::host

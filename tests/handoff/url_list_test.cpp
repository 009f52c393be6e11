/*
 * Checks WriteUrlList by reading back the bytes it wrote: the link addresses alone, each ended by
 * CR LF, without the page address or the link texts. The file has to exist beforehand.
 */
#include "handoff/url_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "base/error.h"

namespace linkhaul {
namespace {

using test::TempFolder;

TEST(WriteUrlList, ReplacesTheFileWithOneUrlPerLine) {
  const struct {
    std::vector<std::string> urls;
    std::string file;
  } cases[] = {
      {{"http://h/a.zip", "http://h/b c.zip", "ftp://h/|x"}, "http://h/a.zip\r\nhttp://h/b c.zip\r\nftp://h/|x\r\n"},
      {{"http://h/\xE4.zip"}, "http://h/\xE4.zip\r\n"},
      {{}, ""},
  };
  TempFolder temp;
  for (const auto& c : cases) {
    // The old content is 35 bytes, while the second case writes 16 and the third none, so a file
    // that was not truncated would show old lines at its end.
    const std::string path = temp.Write("URLS.lst", "old 1\r\nold 2\r\nold 3\r\nold 4\r\nold 5\r\n");
    LinkList list;
    list.SetReferrer("http://h/page.htm");
    for (const auto& url : c.urls) list.Append(url, "text of " + url);
    WriteUrlList(path, list);
    EXPECT_EQ(TempFolder::Contents(path), c.file);
  }
}

TEST(WriteUrlList, WritesListsBeyondSixteenThousandLinks) {
  TempFolder temp;
  const std::string path = temp.Write("URLS.lst", "");
  LinkList list;
  for (int k = 1; k <= 20000; ++k) list.Append("http://h/" + std::to_string(k), "");
  WriteUrlList(path, list);
  const std::string written = TempFolder::Contents(path);
  // Eighteen bytes: the line break after link 19999, the 14 bytes of the last address and its own
  // line break.
  EXPECT_EQ(written.substr(written.size() - 18), "\r\nhttp://h/20000\r\n");
}

TEST(WriteUrlList, NeedsAnExistingFile) {
  TempFolder temp;
  const std::string path = temp / "URLS.lst";
  LinkList list;
  list.Append("http://h/a.zip", "a");
  EXPECT_THROW(WriteUrlList(path, list), Error);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace linkhaul

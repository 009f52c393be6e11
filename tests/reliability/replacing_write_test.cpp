// Writing a file anew through a temporary file beside it: what stays of the
// file when the writer gives up, and what the new file keeps of the old.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "hostile_files.h"
#include "platform/text_files.h"

namespace linkhaul {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(ReplacingWrite, AWriterDroppedWithoutCloseLeavesTheFileAsItWas) {
  TempFolder temp;
  const std::string path = temp.Write("URLS.lst", "old\r\n");
  {
    OpenedTextFile stream = ExistingFile(path).OpenReplacing();
    stream.WriteLine("new");
    OpenedTextFile moved = std::move(stream);  // the temporary file goes with the stream
  }
  EXPECT_EQ(TempFolder::Contents(path), "old\r\n");
  EXPECT_EQ(test::FolderContents(temp / ""), std::vector<std::string>{"URLS.lst"});
}

#ifndef _WIN32
TEST(ReplacingWrite, TheNewFileKeepsTheOldOnesPermissionsAndLinks) {
  TempFolder temp;
  const std::string real = temp.Write("linkhaul.ini", "old\r\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string link = temp / "link.ini";
  fs::create_symlink(real, link);
  OpenedTextFile stream = ExistingFile(link).OpenReplacing();
  stream.WriteLine("new");
  stream.Close();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TempFolder::Contents(real), "new\r\n");
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

}  // namespace
}  // namespace linkhaul

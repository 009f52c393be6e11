// Files whose paths hold characters beyond any 8-bit code page: the text
// file services take UTF-8 paths and reach every such file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text_files.h"
#include "support/temp_folder.h"

namespace linkhaul {
namespace {

using test::TempFolder;

TEST(UnicodePaths, FilesAreFoundReadAndReplaced) {
  TempFolder temp;
  std::filesystem::create_directory(std::filesystem::u8path(temp / "Пользователь 用户"));
  const std::string path = temp.Write("Пользователь 用户/Ωμέγα.ini", "one\r\ntwo\r\n");
  EXPECT_TRUE(FileExists(path));
  const TextFile file = ExistingFile(path);
  EXPECT_EQ(file.Size(), 10u);
  {
    OpenedTextFile reader = file.Open(OpenFor::Reading);
    EXPECT_EQ(reader.ReadAll(), "one\r\ntwo\r\n");
  }
  OpenedTextFile writer = file.OpenReplacing();
  writer.WriteLine("три");
  writer.Close();
  EXPECT_EQ(TempFolder::Contents(path), "три\r\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(temp / "Пользователь 用户"))) {
    names.push_back(entry.path().filename().u8string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"Ωμέγα.ini"});  // nothing left beside it
  EXPECT_FALSE(FileExists(temp / "Пользователь 用户/Ωμέγα"));
}

}  // namespace
}  // namespace linkhaul

/*
 * Checks which names a wildcard pattern finds in a folder, and which of them ListReplaceableNames
 * keeps. The fixture fills a fresh folder with the same empty files and one subfolder for each
 * test; a test builds a pattern with In, runs it and compares the sorted names.
 */
#include "platform/directory_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "refsweep/replaceable_names.h"
#include "support/temp_folder.h"

namespace linkhaul {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The order of a search is not part of what is tested. Sorting goes by bytes, so expected lists
// put capitals before small letters.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Search(const std::string& pattern) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : SearchDirectory(pattern)) names.push_back(entry.name);
  return Sorted(names);
}

class DirectorySearch : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"README", "pic.gif", "PIC2.GIF", "a.b.c", "abc", "ab", "a", "x.gif.bak"}) {
      WriteBytes(folder_ / name, "");
    }
    std::filesystem::create_directory(folder_ / "sub.d");
  }
  std::string In(const std::string& mask) const { return folder_.Path() + "/" + mask; }

  TempFolder folder_;
};

// The same table holds for FindFirstFileA (under Wine) and for the POSIX
// side: "*" and "?" in the last component, case ignored, a final "." or
// ".*" optional, "." and ".." listed like any other entry.
TEST_F(DirectorySearch, FollowsTheWindowsWildcardRules) {
  const std::vector<std::string> all = {".", "..", "PIC2.GIF", "README", "a", "a.b.c", "ab", "abc",
                                        "pic.gif", "sub.d", "x.gif.bak"};
  const struct {
    const char* mask;
    std::vector<std::string> expected;
  } cases[] = {
      {"*", all},
      {"*.*", all},
      {"*.", all},
      {"*.gif", {"PIC2.GIF", "pic.gif"}},
      {"pic.GIF", {"pic.gif"}},
      {"*.gif*", {"PIC2.GIF", "pic.gif", "x.gif.bak"}},
      {"a?", {"ab"}},
      {"?", {".", "a"}},
      {"a*", {"a", "a.b.c", "ab", "abc"}},
      {"a.*", {"a", "a.b.c"}},
      {"?.*", {".", "..", "a", "a.b.c", "x.gif.bak"}},
      {"*.?", {"..", "a.b.c", "sub.d"}},
      {"*c", {"a.b.c", "abc"}},
      {"a?.", {"ab"}},
      {"README.", {"README"}},
      {"README.*", {"README"}},
      {"sub.d", {"sub.d"}},
      {"*.b", {}},
      {"a.?", {}},
      {"", {}},
      {"missing/*", {}},
  };
  // Only a final "." or ".*" may be missing from a name: "a.*" finds "a", but "a.?" finds nothing,
  // since "a" has no dot and "a.b.c" is too long.
  for (const auto& c : cases) {
    EXPECT_EQ(Search(In(c.mask)), c.expected) << c.mask;
  }
}

TEST_F(DirectorySearch, ReportsFolders) {
  // Without a wildcard the folder itself is the match, not what it contains.
  const auto folder = SearchDirectory(In("sub.d"));
  const auto file = SearchDirectory(In("pic.gif"));
  ASSERT_EQ(folder.size(), 1u);
  ASSERT_EQ(file.size(), 1u);
  EXPECT_TRUE(folder[0].isFolder);
  EXPECT_FALSE(file[0].isFolder);
}

TEST_F(DirectorySearch, ReplaceableNamesLeaveOutFoldersAndDotNames) {
  WriteBytes(folder_ / ".htaccess", "");
  WriteBytes(folder_ / "b.gif", "");
  std::filesystem::create_directory(folder_ / "img.gif");
  // Each file left out has a dot as its first or second character: .htaccess, a.b.c, b.gif and
  // x.gif.bak. The names sub.d and img.gif are missing because they are folders.
  EXPECT_EQ(Sorted(ListReplaceableNames(In("*"))),
            (std::vector<std::string>{"PIC2.GIF", "README", "a", "ab", "abc", "pic.gif"}));
  EXPECT_EQ(Sorted(ListReplaceableNames(In("*.gif"))), (std::vector<std::string>{"PIC2.GIF", "pic.gif"}));
}

}  // namespace
}  // namespace linkhaul

// Settings files users edit by hand or that the system keeps from being
// written: megabyte lines, a folder in the file's place, a read-only or
// locked file, a disk that fills up during the save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/file_guards.h"
#include "hostile_files.h"
#include "base/error.h"
#include "settings/settings.h"

namespace linkhaul {
namespace {

using ::testing::HasSubstr;
using test::TempFolder;

const std::string kSaved = "DLManager=FlashGet\r\nPathGetRight=C:\\GetRight\\getright.exe\r\nIgnoreList=gif;css\r\n";
const Settings kNewValues{"ReGet", "C:\\GetRight\\getright.exe", "gif;css;" + std::string(4000, 'x')};

TEST(HostileSettings, MegabyteLinesLoadWholeAndSaveBack) {
  TempFolder temp;
  const std::string mebibyte(1 << 20, 'm');
  const std::string path = temp.Write("linkhaul.ini",
                                      "IgnoreList=" + mebibyte + "\r\n" +      // a long value
                                          mebibyte + "\r\n" +                   // no "=" at all
                                          "Count=" + std::string(1 << 20, '9') + "\n" +  // a number beyond any range
                                          "PathGetRight=" + mebibyte + "\r" +   // a lone CR ends it too
                                          "DLManager=ReGet");
  Settings loaded;
  LoadSettings(path, loaded);
  EXPECT_EQ(loaded.IgnoreList, mebibyte);
  EXPECT_EQ(loaded.PathGetRight, mebibyte);  // read past the number line
  EXPECT_EQ(loaded.DLManager, "ReGet");

  SaveSettings(path, loaded);
  EXPECT_EQ(TempFolder::Contents(path),
            "DLManager=ReGet\r\nPathGetRight=" + mebibyte + "\r\nIgnoreList=" + mebibyte + "\r\n");
  Settings again;
  LoadSettings(path, again);
  EXPECT_EQ(again.IgnoreList, mebibyte);
  EXPECT_EQ(again.PathGetRight, mebibyte);
}

TEST(HostileSettings, AFolderInTheFilesPlaceIsAnErrorAndStaysAsItWas) {
  TempFolder temp;
  const std::string folder = temp / "linkhaul.ini";
  std::filesystem::create_directory(folder);
  temp.Write("linkhaul.ini/inside.txt", "kept");
  Settings settings{"FlashGet", "", ""};
  EXPECT_THAT(test::ErrorOf([&] { LoadSettings(folder, settings); }), HasSubstr(folder));
  EXPECT_EQ(settings.DLManager, "FlashGet");
  EXPECT_THAT(test::ErrorOf([&] { SaveSettings(folder, kNewValues); }), HasSubstr(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(test::FolderContents(folder), std::vector<std::string>{"inside.txt"});
  EXPECT_EQ(test::FolderContents(temp / ""), std::vector<std::string>{"linkhaul.ini"});
}

// Guards that stop a save; whether loading still works depends on the guard.
struct SettingsRefusal {
  const char* name;
  std::unique_ptr<test::FileGuard> (*make)(const std::string&);
  bool loads;
};

// Names the case in CTest's listing instead of a dump of its bytes.
void PrintTo(const SettingsRefusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusedSettings : public ::testing::TestWithParam<SettingsRefusal> {};

TEST_P(RefusedSettings, AFileThatCannotBeWrittenKeepsItsContents) {
  TempFolder temp;
  const std::string path = temp.Write("linkhaul.ini", kSaved);
  {
    const auto guard = GetParam().make(path);
    if (const std::string why = guard->Start(); !why.empty()) GTEST_SKIP() << why;
    Settings loaded;
    if (GetParam().loads) {
      LoadSettings(path, loaded);
      EXPECT_EQ(loaded.IgnoreList, "gif;css");
    } else {
      EXPECT_THAT(test::ErrorOf([&] { LoadSettings(path, loaded); }), HasSubstr(path));
    }
    EXPECT_THAT(test::ErrorOf([&] { SaveSettings(path, kNewValues); }), HasSubstr(path));
  }
  EXPECT_EQ(TempFolder::Contents(path), kSaved);
  EXPECT_EQ(test::FolderContents(temp / ""), std::vector<std::string>{"linkhaul.ini"});
}

INSTANTIATE_TEST_SUITE_P(HostileSettings, RefusedSettings,
                         ::testing::Values(SettingsRefusal{"ReadOnly", test::ReadOnly, true},
                                           SettingsRefusal{"Locked", test::Locked, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(HostileSettings, ASaveThatFailsPartWayLeavesTheFileAsItWas) {
  TempFolder temp;
  const std::string path = temp.Write("linkhaul.ini", kSaved);
  {
    // Room for the old contents, not for the new ones.
    const auto guard = test::WritesFailBeyond(static_cast<unsigned long>(kSaved.size() + 10));
    if (const std::string why = guard->Start(); !why.empty()) GTEST_SKIP() << why;
    EXPECT_THAT(test::ErrorOf([&] { SaveSettings(path, kNewValues); }), HasSubstr(path));
  }
  EXPECT_EQ(TempFolder::Contents(path), kSaved);
  EXPECT_EQ(test::FolderContents(temp / ""), std::vector<std::string>{"linkhaul.ini"});
}

TEST(HostileSettings, AFolderThatTakesNoNewFilesStillGetsTheFileSaved) {
  TempFolder temp;
  const std::string path = temp.Write("linkhaul.ini", kSaved);
  {
    const auto guard = test::NoNewFiles(temp / "");
    if (const std::string why = guard->Start(); !why.empty()) GTEST_SKIP() << why;
    SaveSettings(path, kNewValues);
  }
  Settings loaded;
  LoadSettings(path, loaded);
  EXPECT_EQ(loaded.IgnoreList, kNewValues.IgnoreList);
  EXPECT_EQ(test::FolderContents(temp / ""), std::vector<std::string>{"linkhaul.ini"});
}

}  // namespace
}  // namespace linkhaul

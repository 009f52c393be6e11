// RunNow: the window's choices become the run's values, the settings are
// saved, the watcher stops, and the capture gets the trimmed argument string.
#include <gtest/gtest.h>

#include "fake_form.h"

namespace linkhaul::test {
namespace {

TEST(RunNow, SavesChoicesStopsWatcherThenCaptures) {
  // The outer blanks must go, while the two blanks between the arguments and the quotes around the
  // path have to reach the capture untouched.
  FormFixture f("   http://x.org/a.htm  \"C:\\cache\\page 1.htm\"   ");
  f.form->Load();
  f.view.SelectManager("NetAnts");
  f.view.extension = true;
  f.view.descend = true;
  // Load has already logged creating the watcher, starting the hook and reading the settings;
  // clearing leaves only what RunNow adds, so the whole log can be compared.
  f.log.clear();
  f.form->RunNow();

  const std::vector<std::string> order = {"save", "stop hook", "release watcher", "capture", "close"};
  EXPECT_EQ(f.log, order);
  EXPECT_TRUE(f.view.hidden);
  EXPECT_EQ(f.savedPath, "C:\\Program Files\\Linkhaul\\linkhaul.ini");
  EXPECT_EQ(f.file.DLManager, "NetAnts");
  EXPECT_EQ(f.file.PathGetRight, "C:\\GetRight\\getright.exe");
  EXPECT_EQ(f.capturedCommandLine, "http://x.org/a.htm  \"C:\\cache\\page 1.htm\"");
  EXPECT_EQ(f.capturedSettings.DLManager, "NetAnts");
  EXPECT_TRUE(f.capturedOptions.SortByExtension);
  EXPECT_FALSE(f.capturedOptions.SortAscending);
  EXPECT_TRUE(f.capturedOptions.SortDescending);
  EXPECT_EQ(f.capturedOptions.Filter.SearchFilter, "");
  EXPECT_TRUE(f.view.managers.empty());  // ExitProgram empties the list
}

TEST(RunNow, NormalisesTheIgnoreList) {
  const struct {
    const char* box;
    const char* saved;
    std::vector<std::string> items;
    std::ptrdiff_t count;
  } cases[] = {
      {"  exe ; ZIP;;rar  ", "exe ; ZIP;;rar", {"exe", "zip", "", "rar"}, 4},
      {"EXE", "EXE", {"exe"}, 1},
      {"", "", {}, -1},
      {"   ", "", {}, -1},
      {";", ";", {"", ""}, 2},
  };
  for (const auto& c : cases) {
    FormFixture f;
    f.form->Load();
    f.view.ignoreText = c.box;
    f.form->RunNow();
    EXPECT_EQ(f.file.IgnoreList, c.saved) << c.box;
    EXPECT_EQ(f.capturedOptions.Filter.IgnoreItems, c.items) << c.box;
    EXPECT_EQ(CountItems(f.capturedOptions.Filter.IgnoreItems), c.count) << c.box;
  }
}

TEST(RunNow, UnknownSettingIsSavedAsFlashGet) {
  FormFixture f;
  // Names match with their case, so "reget" selects no entry and the run at the fourth tick writes
  // back the preselected FlashGet.
  f.file.DLManager = "reget";
  f.form->Load();
  f.Ticks(4);
  EXPECT_EQ(f.file.DLManager, "FlashGet");
}

TEST(RunNow, EmptyArgumentsSaveSettingsThenWarn) {
  for (const char* arguments : {"", "    "}) {
    FormFixture f(arguments);
    f.form->Load();
    f.view.ignoreText = "pdf";
    f.Ticks(4);
    // The settings are written before the empty arguments end the run, so the new list is kept
    // although nothing is captured.
    EXPECT_EQ(f.file.IgnoreList, "pdf");
    EXPECT_EQ(f.captures, 0);
    EXPECT_EQ(f.messages, std::vector<std::string>{"Linkhaul|Warning! Empty parameters."});
    EXPECT_EQ(f.view.closeCount, 1);
    EXPECT_FALSE(f.form->Failed());
  }
}

TEST(RunNow, TimerStartedRunHasNoFilterAndNoSort) {
  FormFixture f;
  f.form->Load();
  f.Ticks(4);
  EXPECT_EQ(f.capturedOptions.Filter.SearchFilter, "");
  EXPECT_FALSE(f.capturedOptions.SortByExtension || f.capturedOptions.SortAscending ||
               f.capturedOptions.SortDescending);
}

TEST(RunNow, FailureAbandonsTheRestAndReachesTheCaller) {
  FormFixture f;
  f.form->Load();
  f.settingsFileExists = false;  // the file went away after the load
  EXPECT_THROW(f.form->RunNow(), Error);
  EXPECT_EQ(f.captures, 0);
  // Saving comes before stopping the hook, so a failure there leaves the watcher running and the
  // window open.
  EXPECT_TRUE(f.watcherRunning);
  EXPECT_EQ(f.view.closeCount, 0);
}

}  // namespace
}  // namespace linkhaul::test

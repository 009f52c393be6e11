// Load, launch timer and key events of the start-up window.
#include <gtest/gtest.h>

#include "app/form_layout.h"
#include "app/key_trace.h"
#include "app/manager_names.h"
#include "fake_form.h"

namespace linkhaul::test {
namespace {

TEST(StartupLoad, StartsWatcherFillsControlsAndStartsTimer) {
  FormFixture f;
  f.form->Load();

  const std::vector<std::string> expectedLog = {"create watcher", "start hook",
                                                "load C:\\Program Files\\Linkhaul\\linkhaul.ini"};
  EXPECT_EQ(f.log, expectedLog);
  EXPECT_EQ(f.view.description, "Apply filter. Use space for AND.  Use semicolon for OR.");
  EXPECT_TRUE(f.view.hidden);
  // The nine's eight entries first, in their old order; the managers of today after them.
  const std::vector<std::string> entries = {"FlashGet",   "Free Download Manager", "ReGet",         "NetAnts",
                                            "HiDownload", "Mass Downloader",       "Net Transport", "GetRight",
                                            "aria2",      "Motrix",                "Internet Download Manager",
                                            "JDownloader", "Clipboard"};
  EXPECT_EQ(f.view.managers, entries);
  EXPECT_EQ(f.view.ignoreText, "exe;zip");
  EXPECT_EQ(f.view.CurrentManager(), "FlashGet");
  EXPECT_EQ(f.view.timerMs, 100u);
  EXPECT_EQ(f.form->TickCount(), 0);
  EXPECT_FALSE(f.form->ModifierHeld());
}

TEST(StartupLoad, PreselectsOnlyAnExactManagerName) {
  const struct {
    const char* setting;
    const char* selected;
  } cases[] = {
      {"ReGet", "ReGet"},     {"reget", "FlashGet"},       {"", "FlashGet"},
      {"GetRight", "GetRight"}, {"Net Transport", "Net Transport"}, {" ReGet", "FlashGet"},
  };
  for (const auto& c : cases) {
    FormFixture f;
    f.file.DLManager = c.setting;
    f.form->Load();
    EXPECT_EQ(f.view.CurrentManager(), c.selected) << c.setting;
    EXPECT_EQ(f.view.managers.size(), kManagerListEntries.size()) << c.setting;
  }
}

// The list has no WellGet entry; a setting naming it keeps it for the run.
TEST(StartupLoad, WellGetSettingGetsAnEntryOfItsOwn) {
  FormFixture f;
  f.file.DLManager = "WellGet";
  f.form->Load();
  EXPECT_EQ(f.view.managers.back(), "WellGet");
  EXPECT_EQ(f.view.CurrentManager(), "WellGet");
  f.Ticks(4);
  EXPECT_EQ(f.file.DLManager, "WellGet");
}

TEST(StartupLoad, MissingSettingsFileEndsWithMessageAndNoRun) {
  FormFixture f;
  f.settingsFileExists = false;
  f.form->Load();

  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0], "Linkhaul|The settings file C:\\Program Files\\Linkhaul\\linkhaul.ini does not exist.");
  EXPECT_EQ(f.view.closeCount, 1);
  EXPECT_EQ(f.view.timerMs, 0u);
  EXPECT_FALSE(f.watcherRunning);
  EXPECT_TRUE(f.form->Failed());
  f.Ticks(5);
  EXPECT_FALSE(f.Ran());
}

TEST(StartupLoad, WatcherThatCannotStartEndsTheLoad) {
  FormFixture f;
  StartupServices services;
  std::vector<std::string> messages;
  services.CreateWatcher = [](KeyHandler) -> std::unique_ptr<KeyWatcher> {
    throw Error("The keyboard watcher could not be started.");
  };
  services.LoadSettings = [&](const std::string&, Settings&) { messages.push_back("loaded"); };
  services.ShowMessage = [&](std::string_view text, std::string_view) { messages.emplace_back(text); };
  StartupForm form(f.view, services);
  form.Load();
  EXPECT_EQ(messages, std::vector<std::string>{"The keyboard watcher could not be started."});
  EXPECT_EQ(f.view.closeCount, 1);
}

TEST(LaunchTimer, PlainStartRunsAtTheFourthTickWithoutShowingTheWindow) {
  FormFixture f;
  f.form->Load();
  f.Ticks(3);
  EXPECT_FALSE(f.Ran());
  EXPECT_EQ(f.view.timerMs, 100u);
  f.Ticks(1);
  EXPECT_TRUE(f.Ran());
  EXPECT_EQ(f.captures, 1);
  EXPECT_FALSE(f.view.topMost);
  EXPECT_EQ(f.view.closeCount, 1);
  EXPECT_EQ(f.view.timerMs, 0u);
}

// After some ticks, a Shift reported by the watcher or a modifier already
// held (a key down since before the hook existed sends no event until it
// repeats) opens the options window at the next tick, the fourth included:
// the modifier test comes before the count.
TEST(LaunchTimer, AModifierOpensTheOptionsWindowWithSortCleared) {
  const struct {
    const char* name;
    int ticksBefore;
    bool reported;  // false: held, not reported
  } cases[] = {
      {"Shift reported after one tick", 1, true},
      {"Shift reported after three ticks", 3, true},
      {"modifier held after one tick", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture f;
    f.form->Load();
    f.view.extension = f.view.ascend = true;  // whatever the controls held
    f.Ticks(c.ticksBefore);
    if (c.reported) {
      f.Key(kKeyLeftShift, 256);
      EXPECT_EQ(f.view.trace, "Pressed: 160. Param: 256");
    } else {
      f.modifierDown = true;
    }
    f.form->TimerTick();

    EXPECT_TRUE(f.view.topMost);
    EXPECT_FALSE(f.view.hidden);
    EXPECT_EQ(f.view.timerMs, 0u);
    EXPECT_EQ(f.form->TickCount(), 9999);
    EXPECT_FALSE(f.view.extension || f.view.ascend || f.view.descend);
    EXPECT_FALSE(f.Ran());
  }
}

TEST(LaunchTimer, OnlyTheLastKeyEventCounts) {
  const struct {
    std::vector<long> keys;
    bool opens;
  } cases[] = {
      {{kKeyLeftShift, 65}, false},  // Shift then a letter: the countdown goes on
      {{65, kKeyRightControl}, true},
      {{kKeyRightShift}, true},
      {{kKeyLeftControl}, true},
      {{16}, false},   // the generic Shift code is not reported by the watcher
      {{164}, false},  // Alt
  };
  for (const auto& c : cases) {
    FormFixture f;
    f.form->Load();
    for (const long key : c.keys) f.Key(key);
    f.Ticks(4);
    EXPECT_EQ(f.view.topMost, c.opens) << c.keys.back();
    EXPECT_EQ(f.Ran(), !c.opens) << c.keys.back();
  }
}

TEST(LaunchTimer, KeyEventsAfterTheWatcherStoppedChangeNothing) {
  FormFixture f;
  f.form->Load();
  f.Ticks(4);
  EXPECT_FALSE(f.watcherRunning);
  const std::string trace = f.view.trace;
  f.Key(kKeyLeftShift);
  f.form->KeyReported(kKeyLeftShift, 256);  // even a late report from the hook
  EXPECT_EQ(f.view.trace, trace);
  EXPECT_FALSE(f.form->ModifierHeld());
}

TEST(LaunchTimer, FailedAutomaticRunIsReportedAndEndsTheProgram) {
  FormFixture f;
  f.captureError = "Download manager ReGet is not installed (class not registered).";
  f.form->Load();
  f.Ticks(4);
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0], "Linkhaul|Download manager ReGet is not installed (class not registered).");
  EXPECT_EQ(f.view.closeCount, 1);
  EXPECT_TRUE(f.form->Failed());
  f.Ticks(3);
  EXPECT_EQ(f.captures, 1);
}

TEST(FormLayout, TwipsBecomePixelsAtTheWindowsDpi) {
  const struct {
    int twips, dpi, pixels;
  } cases[] = {
      {5190, 96, 346}, {3720, 96, 248}, {4935, 96, 329}, {5190, 144, 519}, {3720, 120, 310}, {195, 120, 16}, {0, 96, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

}  // namespace
}  // namespace linkhaul::test

/*
 * Runs a StartupForm without a real window, keyboard hook, settings file or download manager.
 * FormFixture builds the form over a FakeView and a set of lambdas that store their arguments in
 * the fixture's fields. Notable calls also go into one shared log, so a test can check their order
 * across window, watcher and services. Tests set the input fields, drive the form directly or
 * through Key and Ticks, and then read the fields back.
 */
#pragma once
// A window and services for the start-up logic that record what it does.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form_view.h"
#include "app/startup_form.h"
#include "base/error.h"

namespace linkhaul::test {

// Keeps window state in public fields that tests both set and read. Only ShowTopMost and Close
// reach the log; the other calls show up in the fields alone.
class FakeView : public FormView {
 public:
  explicit FakeView(std::vector<std::string>& log) : log_(log) {}

  void Hide() override { hidden = true; }
  bool IsHidden() const override { return hidden; }
  void ShowTopMost() override {
    hidden = false;
    topMost = true;
    log_.push_back("show");
  }
  void Close() override {
    // Counted rather than flagged, so that a second close can be noticed; hidden is left as it
    // was.
    ++closeCount;
    log_.push_back("close");
  }
  // An interval of 0 stands for a stopped timer, which is what Ticks tests.
  void StartTimer(unsigned intervalMs) override { timerMs = intervalMs; }
  void StopTimer() override { timerMs = 0; }
  void AddManager(std::string_view name) override { managers.emplace_back(name); }
  void ClearManagers() override {
    managers.clear();
    // The index must be reset with the list, or CurrentManager would read past the end of the
    // emptied vector.
    current = -1;
  }
  void SelectManager(std::string_view name) override {
    const auto found = std::find(managers.begin(), managers.end(), name);
    // An unknown name keeps the current selection; among duplicates the first one is taken.
    if (found != managers.end()) current = static_cast<int>(found - managers.begin());
  }
  std::string CurrentManager() const override { return current < 0 ? std::string() : managers[current]; }
  void MarkInstalled(std::string_view name) override { installed.emplace_back(name); }
  void SetIgnoreListText(std::string_view text) override { ignoreText = text; }
  std::string IgnoreListText() const override { return ignoreText; }
  std::string SearchText() const override { return searchText; }
  void FocusSearch() override { searchFocused = true; }
  void SetDescription(std::string_view text) override { description = text; }
  void SetTrace(std::string_view text) override { trace = text; }
  bool ExtensionChecked() const override { return extension; }
  void SetExtensionChecked(bool checked) override { extension = checked; }
  bool AscendSelected() const override { return ascend; }
  void SetAscendSelected(bool selected) override { ascend = selected; }
  bool DescendSelected() const override { return descend; }
  void SetDescendSelected(bool selected) override { descend = selected; }
  void ShowLinkRows(std::size_t rowCount) override { rows = rowCount; }
  void RedrawLinkRows() override {}
  void SetLinkCount(std::string_view text) override { count = text; }
  void RestoreLayout(const WindowLayout& restored) override { layout = restored; }
  WindowLayout CurrentLayout() const override { return layout; }

  bool hidden = true;
  bool topMost = false;
  int closeCount = 0;
  unsigned timerMs = 0;
  std::vector<std::string> managers;
  int current = -1;
  std::vector<std::string> installed;
  std::string ignoreText, searchText, description, trace = "Text4";
  bool searchFocused = false;
  bool extension = false, ascend = false, descend = false;
  std::size_t rows = 0;
  std::string count;
  WindowLayout layout;

 private:
  std::vector<std::string>& log_;
};

class FakeWatcher : public KeyWatcher {
 public:
  FakeWatcher(std::vector<std::string>& log, bool& running) : log_(log), running_(running) {}
  // Releasing is only logged and leaves running_ alone; StopHook is what ends the key events that
  // Key delivers.
  ~FakeWatcher() override { log_.push_back("release watcher"); }
  void StartHook() override {
    log_.push_back("start hook");
    running_ = true;
  }
  void StopHook() override {
    log_.push_back("stop hook");
    running_ = false;
  }

 private:
  std::vector<std::string>& log_;
  bool& running_;
};

// One form with its fake window and services; the settings "file" is a value.
struct FormFixture {
  // Declared before view and form because the view, and each watcher created, hold a reference to
  // it; members are destroyed in reverse order, so the log outlives them.
  std::vector<std::string> log;
  FakeView view{log};
  // Fills the first three fields of Settings by position: DLManager, PathGetRight and IgnoreList.
  // The connection settings keep their defaults.
  Settings file{"FlashGet", "C:\\GetRight\\getright.exe", "exe;zip"};
  bool settingsFileExists = true;
  bool watcherRunning = false;
  KeyHandler keyHandler;
  bool modifierDown = false;
  std::string captureError;  // non-empty: the capture throws this
  std::string savedPath;
  std::vector<std::string> messages;  // "title|text"
  std::string capturedCommandLine;
  RunOptions capturedOptions;
  Settings capturedSettings;
  int captures = 0;
  // The links the window offers; none (the window shows no list) unless set.
  std::optional<PageLinks> pageLinks;
  int linkReads = 0;
  std::vector<std::string> handedOff;  // the hand-off of chosen links: entries 0 to 2n
  // Declared last so that it is destroyed first, while the view, the log and the fields its
  // services write to still exist.
  std::unique_ptr<StartupForm> form;

  explicit FormFixture(std::string arguments = "http://x.org/ \"C:\\cache\\page 1.htm\"") {
    StartupServices services;
    // The services capture this, so the fixture must stay where it was built; a moved one would
    // still record into the old object.
    services.CreateWatcher = [this](KeyHandler handler) -> std::unique_ptr<KeyWatcher> {
      log.push_back("create watcher");
      // The handler is kept in the fixture instead of the watcher, so Key can call it without
      // access to the watcher.
      keyHandler = std::move(handler);
      return std::make_unique<FakeWatcher>(log, watcherRunning);
    };
    services.LoadSettings = [this](const std::string& path, Settings& settings) {
      // Logged before the existence check, so a failed load still appears in the log.
      log.push_back("load " + path);
      if (!settingsFileExists) throw Error("The settings file " + path + " does not exist.");
      settings = file;
    };
    services.SaveSettings = [this](const std::string& path, const Settings& settings) {
      log.push_back("save");
      savedPath = path;
      if (!settingsFileExists) throw Error("The settings file " + path + " does not exist.");
      // Reached only when the save succeeds, so a later load returns these settings; after a
      // failed one, file keeps its old value while savedPath already holds the new path.
      file = settings;
    };
    services.RunCapture = [this](std::string_view commandLine, const RunOptions& options, const Settings& settings) {
      log.push_back("capture");
      ++captures;
      capturedCommandLine = commandLine;
      capturedOptions = options;
      capturedSettings = settings;
      // Thrown last, so the arguments and the count are recorded for a failing capture as well.
      if (!captureError.empty()) throw Error(captureError);
    };
    services.ShowMessage = [this](std::string_view text, std::string_view title) {
      log.push_back("message");
      messages.push_back(std::string(title) + "|" + std::string(text));
    };
    services.ReadLinks = [this](std::string_view) -> std::optional<PageLinks> {
      // Counts each request, even when pageLinks is unset and the answer is none.
      ++linkReads;
      return pageLinks;
    };
    services.HandOffLinks = [this](std::string_view, LinkList links, const Settings& settings) {
      log.push_back("hand off");
      // Shares this field with RunCapture, so it holds the settings of whichever ran last.
      capturedSettings = settings;
      // A fixed referrer makes the recorded entries predictable whatever page the links came from.
      links.SetReferrer("referrer");
      handedOff = links.Entries();
    };
    services.ModifierKeyDown = [this] { return modifierDown; };
    services.StartManagerCheck = [this](const Settings&) { log.push_back("check managers"); };
    services.ProgramFolder = "C:\\Program Files\\Linkhaul";
    services.ArgumentString = std::move(arguments);
    form = std::make_unique<StartupForm>(view, std::move(services));
  }

  // A key event as the watcher reports it, only while it runs.
  void Key(long keyCode, long param = 256) {
    if (watcherRunning && keyHandler) keyHandler(keyCode, param);
  }
  // Ticks of the launch timer; a stopped timer does not tick.
  void Ticks(int count) {
    // The timer is tested before each tick, so a form that stops it during the third tick gets
    // three calls from Ticks(10). The length of the interval plays no part.
    for (int i = 0; i < count && view.timerMs != 0; ++i) form->TimerTick();
  }
  // Looks for a save in the log, which is entered before the save can throw, so a failed attempt
  // counts too.
  bool Ran() const { return std::count(log.begin(), log.end(), "save") > 0; }
};

}  // namespace linkhaul::test

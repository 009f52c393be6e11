#include "app/startup_form.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/form_layout.h"
#include "app/ignore_list.h"
#include "app/key_trace.h"
#include "app/manager_names.h"
#include "base/ascii.h"

namespace linkhaul {
namespace {

constexpr int kEnterKey = 13;
constexpr long kTicksWhenWaiting = 9999;

}  // namespace

StartupForm::StartupForm(FormView& view, StartupServices services) : view_(view), services_(std::move(services)) {}

StartupForm::~StartupForm() { StopWatcher(); }

void StartupForm::Load() {
  Guarded([this] {
    watcher_ = services_.CreateWatcher([this](long keyCode, long param) { Keypressed(keyCode, param); });
    watcher_->StartHook();
    view_.SetDescription(kFilterHelp);
    SortByExtension = SortAscending = SortDescending = false;
    modifierHeld_ = false;
    view_.Hide();
    for (const std::string_view name : kManagerListEntries) view_.AddManager(name);
    services_.LoadSettings(SettingsPath(), settings_);
    view_.SetIgnoreListText(settings_.IgnoreList);
    PreselectManager();
    view_.StartTimer(kLaunchIntervalMs);
    tickCount_ = 0;
  });
}

void StartupForm::PreselectManager() {
  const std::string_view name = PreselectedManager(settings_.DLManager);
  // WellGet has no entry of its own; a setting that names it gets one, so
  // that the run goes to WellGet and the setting survives the save.
  if (!IsManagerListEntry(name)) view_.AddManager(name);
  view_.SelectManager(name);
  preselected_ = std::string(name);
}

void StartupForm::InstalledManagersFound(const std::vector<std::string>& installed) {
  if (closing_ || installed.empty()) return;
  Guarded([&] {
    for (const std::string& name : installed) view_.MarkInstalled(name);
    const bool named = std::find(kManagerNames.begin(), kManagerNames.end(), settings_.DLManager) != kManagerNames.end();
    const bool found = std::find(installed.begin(), installed.end(), settings_.DLManager) != installed.end();
    if ((named && found) || view_.CurrentManager() != preselected_) return;
    view_.SelectManager(installed.front());
  });
}

void StartupForm::Keypressed(long keyCode, long param) {
  if (!watcher_ || closing_) return;
  modifierHeld_ = IsModifierKey(keyCode);
  Guarded([&] { view_.SetTrace(KeyTraceText(keyCode, param)); });
}

void StartupForm::TimerTick() {
  if (closing_) return;
  // A Shift or Ctrl key held since before the watcher started sends no
  // event until it repeats, so the key's present state counts as well.
  if (view_.IsHidden() && (modifierHeld_ || (services_.ModifierKeyDown && services_.ModifierKeyDown()))) {
    Tolerated([this] { view_.StopTimer(); });
    tickCount_ = kTicksWhenWaiting;
    Tolerated([this] { view_.ShowTopMost(); });
    // Only now, with the window shown: a plain start never waits for it.
    Tolerated([this] {
      if (services_.StartManagerCheck) services_.StartManagerCheck(settings_);
    });
    Tolerated([this] { ClearSortChoices(); });
    return;
  }
  if (tickCount_ > kTicksBeforeRun) {
    Tolerated([this] { view_.StopTimer(); });
    // The window is hidden: a failed run must still be told to the user.
    Guarded([this] { RunNow(); });
  }
  ++tickCount_;
}

void StartupForm::ExtensionClicked() {
  Guarded([this] {
    if (!view_.ExtensionChecked()) return;
    view_.SetAscendSelected(true);
    view_.SetDescendSelected(false);
  });
}

void StartupForm::FrameDoubleClicked() {
  Guarded([this] {
    if (!view_.ExtensionChecked()) {
      view_.SetAscendSelected(false);
      view_.SetDescendSelected(false);
    }
    view_.FocusSearch();
  });
}

void StartupForm::ContinueClicked() {
  Guarded([this] {
    SearchFilter = view_.SearchText();
    RunNow();
  });
}

void StartupForm::SearchKeyUp(int keyCode) {
  if (keyCode != kEnterKey) return;
  ContinueClicked();
}

void StartupForm::ExitClicked() {
  Guarded([this] { ExitProgram(); });
}

void StartupForm::Closing() {
  Guarded([this] { ExitProgram(); });
}

void StartupForm::RunNow() {
  view_.Hide();
  SortByExtension = view_.ExtensionChecked();
  SortAscending = view_.AscendSelected();
  SortDescending = view_.DescendSelected();
  IgnoreChoice ignore = NormaliseIgnoreList(view_.IgnoreListText());
  settings_.IgnoreList = std::move(ignore.IgnoreList);
  settings_.DLManager = view_.CurrentManager();
  options_.Filter = LinkFilter{SearchFilter, std::move(ignore.IgnoreItems), ignore.IgnoreCount};
  options_.SortByExtension = SortByExtension;
  options_.SortAscending = SortAscending;
  options_.SortDescending = SortDescending;
  services_.SaveSettings(SettingsPath(), settings_);
  StopWatcher();
  const std::string_view arguments = TrimSpaces(services_.ArgumentString);
  if (arguments.empty()) {
    services_.ShowMessage(kEmptyParameters, kProgramTitle);
  } else {
    services_.RunCapture(arguments, options_, settings_);
  }
  ExitProgram();
}

void StartupForm::ExitProgram() {
  if (closing_) return;
  closing_ = true;
  view_.StopTimer();
  view_.ClearManagers();
  view_.Close();
}

std::string StartupForm::SettingsPath() const { return services_.ProgramFolder + "\\linkhaul.ini"; }

void StartupForm::ClearSortChoices() {
  SetExtensionChecked(false);
  view_.SetAscendSelected(false);
  view_.SetDescendSelected(false);
}

void StartupForm::SetExtensionChecked(bool checked) {
  if (view_.ExtensionChecked() == checked) return;
  view_.SetExtensionChecked(checked);
  ExtensionClicked();  // the check box reacts to the program's changes too
}

void StartupForm::StopWatcher() {
  if (!watcher_) return;
  const std::unique_ptr<KeyWatcher> watcher = std::move(watcher_);
  Tolerated([&] { watcher->StopHook(); });
}

void StartupForm::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    Fail(e.what());
  } catch (...) {
    Fail("");
  }
}

void StartupForm::Tolerated(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    // A tick goes on with its next step.
  }
}

void StartupForm::Fail(std::string_view message) {
  failed_ = true;
  Tolerated([this] { view_.StopTimer(); });
  StopWatcher();
  const std::string text = message.empty() ? std::string("Linkhaul stopped after an unexpected failure.") : std::string(message);
  Tolerated([&] { services_.ShowMessage(text, kProgramTitle); });
  closing_ = true;
  Tolerated([this] { view_.Close(); });
}

}  // namespace linkhaul

/*
 * Runs the start-up window from load to exit. Load hides the window and starts a timer; a tick
 * that finds Shift or Ctrl held opens the window and reads the links, and otherwise the ticks
 * count up to an automatic run. In the open window, filter and sort changes go through ShowRows,
 * which fills the picker and then tells the view. The automatic run and Continue both end in
 * RunNow, which saves the settings, hands over and calls ExitProgram. Once closing_ is set, late
 * ticks, key reports and check answers return early.
 */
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

// The watcher's callback captures this, so the hook is stopped before the members go.
StartupForm::~StartupForm() { StopWatcher(); }

void StartupForm::Load() {
  Guarded([this] {
    watcher_ = services_.CreateWatcher([this](long keyCode, long param) { KeyReported(keyCode, param); });
    watcher_->StartHook();
    view_.SetDescription(kFilterHelp);
    SortByExtension = SortAscending = SortDescending = false;
    modifierHeld_ = false;
    view_.Hide();
    for (const std::string_view name : kManagerListEntries) view_.AddManager(name);
    // Loaded before the ignore list text and the preselection, which both read settings_.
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
  // Kept so that InstalledManagersFound can tell whether the user has picked another entry since.
  preselected_ = std::string(name);
}

void StartupForm::InstalledManagersFound(const std::vector<std::string>& installed) {
  if (closing_ || installed.empty()) return;
  Guarded([&] {
    for (const std::string& name : installed) view_.MarkInstalled(name);
    const bool named = std::find(kManagerNames.begin(), kManagerNames.end(), settings_.DLManager) != kManagerNames.end();
    const bool found = std::find(installed.begin(), installed.end(), settings_.DLManager) != installed.end();
    // The selection moves only when the saved manager is unknown or not found and the entry chosen
    // at load is still current. If only B and C are found for a saved A, B becomes current, but a
    // C picked meanwhile stays.
    if ((named && found) || view_.CurrentManager() != preselected_) return;
    view_.SelectManager(installed.front());
  });
}

void StartupForm::KeyReported(long keyCode, long param) {
  // StopWatcher empties watcher_ before it stops the hook, so a report arriving during or after
  // the stop ends here.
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
    // The saved place is applied while the window is still hidden, so it appears there at once.
    Tolerated([this] { view_.RestoreLayout(WindowLayout{settings_.OptionsWindow, settings_.ListColumns}); });
    Tolerated([this] { view_.ShowTopMost(); });
    // Only now, with the window shown: a plain start never waits for it.
    Tolerated([this] {
      if (services_.StartManagerCheck) services_.StartManagerCheck(settings_);
    });
    // offersLinks_ is still false here, so a ShowRows call caused by the clearing returns at once
    // and the list is filled only by OpenLinks.
    Tolerated([this] { ClearSortChoices(); });
    Tolerated([this] { OpenLinks(); });
    return;
  }
  // Ticks that find the count at 0, 1 and 2 pass; the fourth finds 3 and runs, about 400 ms after
  // Load at 100 ms a tick.
  if (tickCount_ > kTicksBeforeRun) {
    // Stopped first, because a message box shown by the run has its own message loop, which would
    // deliver further ticks.
    Tolerated([this] { view_.StopTimer(); });
    // The window is hidden: a failed run must still be told to the user.
    Guarded([this] { RunNow(); });
  }
  ++tickCount_;
}

void StartupForm::ExtensionClicked() {
  Guarded([this] {
    if (view_.ExtensionChecked()) {
      view_.SetAscendSelected(true);
      view_.SetDescendSelected(false);
    }
    ShowRows();
  });
}

void StartupForm::FrameDoubleClicked() {
  Guarded([this] {
    if (!view_.ExtensionChecked()) {
      // A click can select an option button but not clear it, so the double click is the way back
      // to neither direction.
      view_.SetAscendSelected(false);
      view_.SetDescendSelected(false);
    }
    ShowRows();
    view_.FocusSearch();
  });
}

void StartupForm::ContinueClicked() {
  Guarded([this] {
    // RunNow takes the search text for the run's options from this field, not from the box.
    SearchFilter = view_.SearchText();
    ShowRows();  // the controls' present choices, whatever notice of a change came
    if (offersLinks_ && picker_.CheckedShownCount() == 0) {
      services_.ShowMessage(kNoLinkChecked, kProgramTitle);  // the window stays for another choice
      return;
    }
    RunNow();
  });
}

void StartupForm::SearchKeyUp(int keyCode) {
  if (keyCode != kEnterKey) return;
  ContinueClicked();
}

// Leaves without saving: only RunNow writes the settings, so changes made in the window are
// dropped.
void StartupForm::ExitClicked() {
  Guarded([this] { ExitProgram(); });
}

void StartupForm::Closing() {
  Guarded([this] { ExitProgram(); });
}

// The page is read here, once; filtering and sorting work on what was read.
void StartupForm::OpenLinks() {
  std::optional<PageLinks> links;
  if (services_.ReadLinks) links = services_.ReadLinks(TrimSpaces(services_.ArgumentString));
  // No value and an empty list differ: without a value Continue runs the capture, while an empty
  // list keeps the window open because no link is checked.
  offersLinks_ = links.has_value();
  picker_ = links ? LinkPicker(std::move(*links)) : LinkPicker();
  ShowRows();
  if (!offersLinks_) view_.SetLinkCount(std::string_view());
}

void StartupForm::FilterChanged() {
  if (closing_) return;
  Guarded([this] { ShowRows(); });
}

void StartupForm::ShowRows() {
  if (!offersLinks_) return;
  picker_.Show(CurrentFilter(),
               ChosenSortOrder(view_.ExtensionChecked(), view_.AscendSelected(), view_.DescendSelected()));
  // The picker is filled before the view hears the count, since the list then asks the picker for
  // its rows by index.
  view_.ShowLinkRows(picker_.ShownCount());
  view_.SetLinkCount(picker_.CountText());
}

LinkFilter StartupForm::CurrentFilter() const {
  IgnoreChoice ignore = NormaliseIgnoreList(view_.IgnoreListText());
  return LinkFilter{view_.SearchText(), std::move(ignore.IgnoreItems)};
}

void StartupForm::CheckShown(Choice choice) {
  Guarded([&] {
    if (choice == Choice::Invert) {
      picker_.InvertChecks();
    } else {
      picker_.CheckAll(choice == Choice::All);
    }
    // Only checks changed, not rows, so a redraw is enough and the selection stays.
    view_.RedrawLinkRows();
  });
}

void StartupForm::CheckKind(FileKind kind) {
  Guarded([&] {
    picker_.CheckOnly(kind);
    view_.RedrawLinkRows();
  });
}

void StartupForm::ToggleRows(const std::vector<std::size_t>& rows) {
  Guarded([&] {
    picker_.ToggleRows(rows);
    view_.RedrawLinkRows();
  });
}

void StartupForm::UncheckRows(const std::vector<std::size_t>& rows) {
  Guarded([&] {
    picker_.SetRowsChecked(rows, false);
    view_.RedrawLinkRows();
  });
}

void StartupForm::RunNow() {
  view_.Hide();
  SortByExtension = view_.ExtensionChecked();
  SortAscending = view_.AscendSelected();
  SortDescending = view_.DescendSelected();
  IgnoreChoice ignore = NormaliseIgnoreList(view_.IgnoreListText());
  settings_.IgnoreList = std::move(ignore.IgnoreList);
  settings_.DLManager = view_.CurrentManager();
  // Without offered links, as in the automatic run, the saved window place and column widths stay
  // as they were loaded.
  if (offersLinks_) {
    const WindowLayout layout = view_.CurrentLayout();
    settings_.OptionsWindow = layout.Window;
    settings_.ListColumns = layout.Columns;
  }
  options_.Filter = LinkFilter{SearchFilter, std::move(ignore.IgnoreItems)};
  options_.SortByExtension = SortByExtension;
  options_.SortAscending = SortAscending;
  options_.SortDescending = SortDescending;
  // Saved before the hand-over, so the choices are kept even if the run then throws.
  services_.SaveSettings(SettingsPath(), settings_);
  StopWatcher();
  const std::string_view arguments = TrimSpaces(services_.ArgumentString);
  if (arguments.empty()) {
    services_.ShowMessage(kEmptyParameters, kProgramTitle);
  } else if (offersLinks_) {
    // What the list showed checked, in its order: filtered and sorted already.
    services_.HandOffLinks(arguments, picker_.CheckedLinks(), settings_);
  } else {
    services_.RunCapture(arguments, options_, settings_);
  }
  ExitProgram();
}

void StartupForm::ExitProgram() {
  if (closing_) return;
  // Set before the view is touched: events that arrive while the window is being destroyed, and a
  // second call, then find the form closing.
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
  // Moved out first, so a second call finds nothing to stop, and the watcher is destroyed on
  // return even if StopHook throws.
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
  // The general text covers exceptions that are not a std::exception as well as those with an
  // empty message.
  const std::string text = message.empty() ? std::string("Linkhaul stopped after an unexpected failure.") : std::string(message);
  Tolerated([&] { services_.ShowMessage(text, kProgramTitle); });
  closing_ = true;
  Tolerated([this] { view_.Close(); });
}

}  // namespace linkhaul

#pragma once
// The start-up window's logic: the load, the launch timer, the key events,
// the control events and the run controller RunNow. The window system sits
// behind FormView and the services below, so all of it runs anywhere.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>
#include <vector>

#include "app/file_kinds.h"
#include "app/form_view.h"
#include "app/key_watcher.h"
#include "app/link_picker.h"
#include "handoff/run_capture.h"
#include "settings/settings.h"

namespace linkhaul {

constexpr std::string_view kProgramTitle = "Linkhaul";
constexpr std::string_view kEmptyParameters = "Warning! Empty parameters.";
constexpr std::string_view kNoLinkChecked = "No link is checked: check the links to hand over, or choose Exit.";
constexpr unsigned kLaunchIntervalMs = 100;
// Ticks handled before the automatic run; the run starts at the next one.
constexpr long kTicksBeforeRun = 2;

struct StartupServices {
  KeyWatcherFactory CreateWatcher;
  std::function<void(const std::string& path, Settings& settings)> LoadSettings;
  std::function<void(const std::string& path, const Settings& settings)> SaveSettings;
  std::function<void(std::string_view commandLine, const RunOptions& options, const Settings& settings)> RunCapture;
  // The links the options window offers (ReadCaptureLinks), and the hand-off
  // of those the user kept. Without ReadLinks the window offers none.
  std::function<std::optional<PageLinks>(std::string_view commandLine)> ReadLinks;
  std::function<void(std::string_view commandLine, LinkList links, const Settings& settings)> HandOffLinks;
  // A modal message box with the exclamation icon and an OK button.
  std::function<void(std::string_view text, std::string_view title)> ShowMessage;
  // Whether a left or right Shift or Ctrl key is down right now.
  std::function<bool()> ModifierKeyDown;
  // Starts finding out which managers are installed, without waiting; the
  // form's InstalledManagersFound receives the answer on its own thread.
  std::function<void(const Settings& settings)> StartManagerCheck;
  std::string ProgramFolder;   // without a trailing backslash
  std::string ArgumentString;  // the command line after the program's name
};

class StartupForm {
 public:
  StartupForm(FormView& view, StartupServices services);
  StartupForm(const StartupForm&) = delete;
  StartupForm& operator=(const StartupForm&) = delete;
  ~StartupForm();

  // Events. None lets an error out: a failure is shown to the user and the
  // program ends, except where the launch timer's tick passes over a step.
  void Load();
  void KeyReported(long keyCode, long param);
  void TimerTick();
  void ExtensionClicked();
  void FrameDoubleClicked();
  void ContinueClicked();
  void SearchKeyUp(int keyCode);
  void ExitClicked();
  // The search text, the ignore list or a sort choice changed: the list
  // shows what a run would now hand over.
  void FilterChanged();
  // Quick choices and keys on the list of links; rows as shown.
  enum class Choice { All, None, Invert };
  void CheckShown(Choice choice);
  void CheckKind(FileKind kind);
  void ToggleRows(const std::vector<std::size_t>& rows);
  void UncheckRows(const std::vector<std::size_t>& rows);
  // The window is being closed by its close box or the system.
  void Closing();
  // The entries whose manager is installed, in list order: marked, and the
  // first made current when the settings name no manager or one not found,
  // unless the user has chosen one meanwhile.
  void InstalledManagersFound(const std::vector<std::string>& installed);

  // Starts the one run of this program start; the program ends after it.
  // Errors pass to the caller.
  void RunNow();
  // Empties the manager list and closes the window, once.
  void ExitProgram();

  // Public values of the window, read by the capture through RunOptions.
  std::string SearchFilter;
  bool SortByExtension = false;
  bool SortAscending = false;
  bool SortDescending = false;

  // The rows the list shows; empty until the window opens.
  const LinkPicker& Picker() const { return picker_; }

  bool ModifierHeld() const { return modifierHeld_; }
  long TickCount() const { return tickCount_; }
  // Whether the program is ending because of a failure.
  bool Failed() const { return failed_; }

 private:
  std::string SettingsPath() const;
  void PreselectManager();
  void ClearSortChoices();
  void SetExtensionChecked(bool checked);
  void StopWatcher();
  void OpenLinks();
  LinkFilter CurrentFilter() const;
  void ShowRows();
  // Runs step; a failure is shown and ends the program.
  void Guarded(const std::function<void()>& step);
  // Runs step; a failure is passed over.
  static void Tolerated(const std::function<void()>& step);
  void Fail(std::string_view message);

  FormView& view_;
  StartupServices services_;
  std::unique_ptr<KeyWatcher> watcher_;
  Settings settings_;
  RunOptions options_;
  LinkPicker picker_;
  bool offersLinks_ = false;  // the window shows the links the run hands over
  bool modifierHeld_ = false;
  long tickCount_ = 0;
  bool closing_ = false;
  bool failed_ = false;
  std::string preselected_;  // the entry made current at load
};

}  // namespace linkhaul

#pragma once
// What the start-up logic needs of Linkhaul's one window: the window
// itself, its launch timer and the controls that hold the run's choices.
#include <cstddef>
#include <string>
#include <string_view>

namespace linkhaul {

// The options window's size and place and its list's column widths, as
// the window spells them for the settings file; empty for the defaults.
struct WindowLayout {
  std::string Window;
  std::string Columns;
};

class FormView {
 public:
  virtual ~FormView() = default;

  virtual void Hide() = 0;
  virtual bool IsHidden() const = 0;
  // Shows the window above all normal windows, where it is, not activated.
  virtual void ShowTopMost() = 0;
  // Destroys the window; the program ends with it.
  virtual void Close() = 0;

  virtual void StartTimer(unsigned intervalMs) = 0;
  virtual void StopTimer() = 0;

  // ManagerList, the download-manager list.
  virtual void AddManager(std::string_view name) = 0;
  virtual void ClearManagers() = 0;
  virtual void SelectManager(std::string_view name) = 0;
  virtual std::string CurrentManager() const = 0;
  // Marks the entry name as a manager found on this machine.
  virtual void MarkInstalled(std::string_view name) = 0;

  virtual void SetIgnoreListText(std::string_view text) = 0;  // IgnoreListBox
  virtual std::string IgnoreListText() const = 0;
  virtual std::string SearchText() const = 0;                 // SearchBox
  virtual void FocusSearch() = 0;
  virtual void SetDescription(std::string_view text) = 0;     // FilterHelp
  virtual void SetTrace(std::string_view text) = 0;           // Text4

  // The sort choices: ByExtension, Ascending, Descending. Setting a value
  // changes only that control; the group's rules are the caller's.
  virtual bool ExtensionChecked() const = 0;
  virtual void SetExtensionChecked(bool checked) = 0;
  virtual bool AscendSelected() const = 0;
  virtual void SetAscendSelected(bool selected) = 0;
  virtual bool DescendSelected() const = 0;
  virtual void SetDescendSelected(bool selected) = 0;

  // The list of links: rowCount rows (other rows than before, so the
  // selection goes), drawn from the form's LinkPicker when the list asks.
  virtual void ShowLinkRows(std::size_t rowCount) = 0;
  // The same rows with other checks.
  virtual void RedrawLinkRows() = 0;
  virtual void SetLinkCount(std::string_view text) = 0;

  virtual void RestoreLayout(const WindowLayout& layout) = 0;
  virtual WindowLayout CurrentLayout() const = 0;
};

}  // namespace linkhaul

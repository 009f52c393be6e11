#pragma once
// The options window's list of links: a virtual list view in report form
// with check boxes, whose rows the form's LinkPicker supplies when the
// list asks for them.
#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <string>
#include <vector>

namespace linkhaul {

class LinkPicker;

class LinkListView {
 public:
  // Creates the list behind its siblings (last in tab order).
  LinkListView(HWND parent, int id, HINSTANCE instance);
  HWND Handle() const { return list_; }

  // The number of rows changed or they are other rows: the selection goes.
  void SetRows(std::size_t count);
  // Checks changed: the rows are drawn again, the selection stays.
  void Redraw() const;
  void SelectAll() const;
  std::vector<std::size_t> SelectedRows() const;

  // Column widths at 96 DPI, scaled to dpi for the list.
  void SetColumnWidths(const std::vector<int>& widths, int dpi) const;
  std::vector<int> ColumnWidths(int dpi) const;

  // LVN_GETDISPINFOW for the rows of picker.
  static void FillItem(NMLVDISPINFOW& info, const LinkPicker& picker);
  // The row whose check box point (client coordinates) is on; -1 for none.
  int CheckBoxAt(POINT point) const;

 private:
  HWND list_ = nullptr;
};

}  // namespace linkhaul

/*
 * Wraps a virtual list view that stores only a row count, a selection and its columns. The form's
 * picker owns the rows: SetRows announces how many there are, and the list then asks for text and
 * check state row by row, which FillItem answers. Clicks are only located here; the caller changes
 * the picker and calls Redraw.
 */
#include "app/win32/link_list_view.h"

#include <commctrl.h>

#include <algorithm>

#include "app/link_list_layout.h"
#include "app/link_picker.h"
#include "base/error.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

// State images count from 1, because index 0 means that no image is drawn.
constexpr int kUncheckedImage = 1;
constexpr int kCheckedImage = 2;

// Writes into the buffer the list supplies and cuts text that does not fit: room for 260
// characters takes 259 and the terminator.
void CopyText(std::string_view text, NMLVDISPINFOW& info) {
  if (!info.item.pszText || info.item.cchTextMax <= 0) return;
  const std::wstring wide = Widen(text);
  lstrcpynW(info.item.pszText, wide.c_str(), info.item.cchTextMax);
}

}  // namespace

LinkListView::LinkListView(HWND parent, int id, HINSTANCE instance) {
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_OWNERDATA |
                              LVS_SHOWSELALWAYS,
                          0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!list_) throw Error("The list of links could not be created: " + LastSystemErrorText() + ".");
  SetWindowPos(list_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const DWORD extended = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP;
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
  // A virtual list keeps no states of its own: it asks for the check boxes too.
  SendMessageW(list_, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
  for (std::size_t i = 0; i < kLinkColumns.size(); ++i) {
    std::wstring title = Widen(kLinkColumns[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = title.data();
    column.cx = kLinkColumnWidths[i];
    column.iSubItem = static_cast<int>(i);
    SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

void LinkListView::SetRows(std::size_t count) {
  // The selection belongs to row numbers, not links, so it is cleared before the same numbers come
  // to stand for other links.
  ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageW(list_, LVM_SETITEMCOUNT, count, 0);
  InvalidateRect(list_, nullptr, FALSE);
}

void LinkListView::Redraw() const { InvalidateRect(list_, nullptr, FALSE); }

void LinkListView::SelectAll() const { ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED); }

std::vector<std::size_t> LinkListView::SelectedRows() const {
  std::vector<std::size_t> rows;
  // The search starts after the row given, so -1 includes row 0; without a selection the result is
  // empty.
  for (int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(list_, row, LVNI_SELECTED)) {
    rows.push_back(static_cast<std::size_t>(row));
  }
  return rows;
}

void LinkListView::SetColumnWidths(const std::vector<int>& widths, int dpi) const {
  // Surplus widths are ignored, columns without a width keep theirs, and a negative width counts
  // as 0. A width of 120 becomes 180 pixels at 144 DPI, and ColumnWidths turns it back into 120.
  for (std::size_t i = 0; i < widths.size() && i < kLinkColumns.size(); ++i) {
    ListView_SetColumnWidth(list_, static_cast<int>(i), MulDiv(std::max(widths[i], 0), dpi, 96));
  }
}

std::vector<int> LinkListView::ColumnWidths(int dpi) const {
  std::vector<int> widths;
  for (std::size_t i = 0; i < kLinkColumns.size(); ++i) {
    widths.push_back(MulDiv(ListView_GetColumnWidth(list_, static_cast<int>(i)), 96, dpi));
  }
  return widths;
}

void LinkListView::FillItem(NMLVDISPINFOW& info, const LinkPicker& picker) {
  LVITEMW& item = info.item;
  // A request for a row outside the picker's present rows is left unanswered, so the calls below
  // get a valid index.
  if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= picker.ShownCount()) return;
  const auto row = static_cast<std::size_t>(item.iItem);
  if (item.mask & LVIF_TEXT) {
    switch (item.iSubItem) {
      case 0: CopyText(picker.Name(row), info); break;
      case 1: CopyText(picker.Text(row), info); break;
      case 2: CopyText(picker.Type(row), info); break;
      default: CopyText(picker.Url(row), info); break;
    }
  }
  if (item.mask & LVIF_STATE) {
    // The state image index sits in bits 12 to 15 of the state, so the checked image 2 is returned
    // as 0x2000.
    item.state = INDEXTOSTATEIMAGEMASK(picker.IsChecked(row) ? kCheckedImage : kUncheckedImage);
    item.stateMask = LVIS_STATEIMAGEMASK;
  }
}

int LinkListView::CheckBoxAt(POINT point) const {
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int row = ListView_SubItemHitTest(list_, &hit);
  // LVHT_ONITEMSTATEICON shares its bit with LVHT_ABOVE, so the flag counts only together with a
  // valid row.
  return row >= 0 && hit.iSubItem == 0 && (hit.flags & LVHT_ONITEMSTATEICON) ? row : -1;
}

}  // namespace linkhaul

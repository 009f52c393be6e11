#pragma once
// The options window's list of links: every link the page gave, read once;
// the rows shown (those passing the filter and ignore list, in the sort
// order); and which links are checked. A link's check survives while it is
// filtered away. Rows are numbered from 0 in the order shown.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_kinds.h"
#include "links/extract_links.h"
#include "sort/sort_links.h"

namespace linkhaul {

// The last segment of url's path, percent-decoded when that gives UTF-8
// (for display); the host when the path has none; the whole url when it
// has no host.
std::string DisplayName(std::string_view url);

// The extension of a display name, lower-cased: after its last "." (not a
// leading one), empty without one.
std::string DisplayType(std::string_view name);

// "143 of 2,518 links".
std::string LinkCountText(std::size_t shown, std::size_t total);

class LinkPicker {
 public:
  LinkPicker() = default;
  // All links checked and shown in the page's order.
  explicit LinkPicker(PageLinks page);

  // Shows the links that pass filter, in order. The sort is done once per
  // order; a change of filter only walks the links.
  void Show(const LinkFilter& filter, SortOrder order);

  std::size_t TotalCount() const { return page_.Links.LinkCount(); }
  std::size_t ShownCount() const { return shown_.size(); }
  std::string CountText() const { return LinkCountText(ShownCount(), TotalCount()); }

  // Row row's columns.
  std::string_view Name(std::size_t row) const { return names_[shown_[row]]; }
  std::string_view Text(std::size_t row) const { return page_.Links.Text(shown_[row] + 1); }
  std::string_view Type(std::size_t row) const { return types_[shown_[row]]; }
  std::string_view Url(std::size_t row) const { return page_.Links.Url(shown_[row] + 1); }

  bool IsChecked(std::size_t row) const { return checked_[shown_[row]]; }
  void SetChecked(std::size_t row, bool checked) { checked_[shown_[row]] = checked; }
  // Space on a selection: every row given takes the opposite of the first
  // one's state, so a mixed selection becomes one state.
  void ToggleRows(const std::vector<std::size_t>& rows);
  void SetRowsChecked(const std::vector<std::size_t>& rows, bool checked);

  // Quick choices; they change the rows shown only.
  void CheckAll(bool checked);
  void InvertChecks();
  // Checks the rows of that kind and unchecks the other rows.
  void CheckOnly(FileKind kind);

  std::size_t CheckedShownCount() const;
  // The checked rows, in the order shown: what a run hands over.
  LinkList CheckedLinks() const;

 private:
  PageLinks page_;
  std::vector<std::string> names_;
  std::vector<std::string> types_;
  std::vector<std::string> ignoreExtensions_;  // what the ignore list compares, by link
  std::vector<std::optional<FileKind>> kinds_;
  std::vector<bool> checked_;  // by link, from 0
  std::vector<std::size_t> shown_;  // link indexes from 0, in row order
  std::optional<SortOrder> sortedBy_;
  std::vector<std::size_t> sorted_;  // link indexes from 0 in sortedBy_'s order
};

}  // namespace linkhaul

/*
 * Holds a page's links with what is derived from each, and the view of them that the window shows.
 * The constructor fills the arrays that run parallel to the links; Show then sorts all links and
 * filters them into shown_. Rows index shown_, which holds link indexes from 0, while LinkList
 * counts from 1, hence the shifts by one. Checks are stored by link, so sorting and filtering
 * leave them alone, but the counts and the result cover shown links only.
 */
#include "app/link_picker.h"

#include <utility>

#include "base/ascii.h"
#include "base/utf8.h"
#include "links/link_filter.h"
#include "url/percent_encode.h"

namespace linkhaul {
namespace {

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    // Malformed bytes and a genuine U+FFFD both come back as the replacement character; only the
    // bytes consumed tell them apart.
    if (NextCodePoint(text, at) == kReplacementCharacter && text.substr(start, at - start) != kReplacementUtf8) {
      return false;
    }
  }
  return true;
}

std::string_view WithoutQueryOrFragment(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

std::string WithThousands(std::size_t n) {
  std::string digits = std::to_string(n);
  // Works from the right so that the positions still to come stay valid: "1234567" becomes
  // "1234,567", then "1,234,567".
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

bool SameOrder(SortOrder a, SortOrder b) {
  if (a.Direction != b.Direction) return false;
  // Without a direction the key has no effect, so two unsorted orders are equal whatever their
  // keys.
  return a.Direction == SortDirection::None || a.Key == b.Key;
}

}  // namespace

std::string DisplayName(std::string_view url) {
  const std::string_view address = WithoutQueryOrFragment(url);
  const std::size_t authority = address.find("://");
  if (authority == std::string_view::npos) return std::string(url);
  const std::size_t hostStart = authority + 3;
  const std::size_t pathStart = std::min(address.find('/', hostStart), address.size());
  std::string_view path = address.substr(pathStart);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return std::string(address.substr(hostStart, pathStart - hostStart));
  const std::string_view segment = path.substr(path.rfind('/') + 1);
  // Decoding comes after the split at "/", so an encoded slash stays within the name: "a%2Fb"
  // shows as "a/b".
  std::string decoded = url_internal::PercentDecode(segment);
  return IsUtf8(decoded) ? decoded : std::string(segment);
}

std::string DisplayType(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // ".profile" has no type, while "a.tar.gz" has "gz".
  if (dot == std::string_view::npos || dot == 0) return {};
  return AsciiLowerCopy(name.substr(dot + 1));
}

std::string LinkCountText(std::size_t shown, std::size_t total) {
  return WithThousands(shown) + " of " + WithThousands(total) + (total == 1 ? " link" : " links");
}

LinkPicker::LinkPicker(PageLinks page) : page_(std::move(page)) {
  const std::size_t count = page_.Links.LinkCount();
  // Show indexes Hrefs by link as well, so it needs an element for each one.
  page_.Hrefs.resize(count);  // a list made without its addresses filters on nothing
  names_.reserve(count);
  types_.reserve(count);
  kinds_.reserve(count);
  ignoreExtensions_.reserve(count);
  for (std::size_t k = 1; k <= count; ++k) {
    ignoreExtensions_.push_back(AsciiLowerCopy(GetFileExtension(page_.Hrefs[k - 1])));
    names_.push_back(DisplayName(page_.Links.Url(k)));
    types_.push_back(DisplayType(names_.back()));
    kinds_.push_back(KindOfExtension(types_.back()));
  }
  checked_.assign(count, true);
  Show(LinkFilter{}, SortOrder{});
}

void LinkPicker::Show(const LinkFilter& filter, SortOrder order) {
  if (!sortedBy_ || !SameOrder(*sortedBy_, order)) {
    // Sorts every link, not just those passing the filter, so a later filter can bring links back
    // without a new sort.
    sorted_ = SortedOrder(page_.Links, order);
    for (std::size_t& k : sorted_) --k;
    sortedBy_ = order;
  }
  const SearchTerms terms = ParseSearchTerms(filter.SearchFilter);
  shown_.clear();
  shown_.reserve(sorted_.size());
  for (const std::size_t link : sorted_) {
    if (!PassesSearch(terms, page_.Hrefs[link])) continue;
    if (IsIgnoredExtension(ignoreExtensions_[link], filter.IgnoreItems)) continue;
    shown_.push_back(link);
  }
}

void LinkPicker::ToggleRows(const std::vector<std::size_t>& rows) {
  if (rows.empty()) return;
  // The first row's state is read once, before any row changes: a checked row followed by an
  // unchecked one leaves both unchecked.
  SetRowsChecked(rows, !IsChecked(rows.front()));
}

void LinkPicker::SetRowsChecked(const std::vector<std::size_t>& rows, bool checked) {
  for (const std::size_t row : rows) {
    if (row < shown_.size()) SetChecked(row, checked);
  }
}

void LinkPicker::CheckAll(bool checked) {
  for (const std::size_t link : shown_) checked_[link] = checked;
}

void LinkPicker::InvertChecks() {
  for (const std::size_t link : shown_) checked_[link] = !checked_[link];
}

void LinkPicker::CheckOnly(FileKind kind) {
  // A link of no known kind holds an empty optional, which equals no kind, so it is unchecked.
  for (const std::size_t link : shown_) checked_[link] = kinds_[link] == kind;
}

std::size_t LinkPicker::CheckedShownCount() const {
  std::size_t count = 0;
  for (const std::size_t link : shown_) count += checked_[link] ? 1 : 0;
  return count;
}

LinkList LinkPicker::CheckedLinks() const {
  LinkList list;
  for (const std::size_t link : shown_) {
    if (checked_[link]) list.Append(page_.Links.Url(link + 1), page_.Links.Text(link + 1));
  }
  return list;
}

}  // namespace linkhaul

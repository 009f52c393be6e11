#include "links/extract_links.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "links/anchor_scanner.h"
#include "links/link_filter.h"
#include "links/markup.h"
#include "links/resolve_relative.h"
#include "links/url_parts.h"
#include "platform/text_files.h"

namespace linkhaul {
namespace {

// The list grows by this many positions at a time (an even number: pairs).
constexpr std::size_t kListGrowth = 256;

// The address relative links resolve against: the href of the head
// section's base tag when it names a host, otherwise the page address.
std::string BaseAddress(const DelimitedMatch& head, std::string_view pageUrl) {
  const DelimitedMatch tag = FindDelimited(head.Text, 6, "<base", ">", true);
  if (tag.EndFound) {
    const std::optional<AnchorInfo> base = GetAttributeValue(tag.Text);
    if (base && !ParseUrl(base->Href).NetLoc.empty()) return base->Href;
  }
  return std::string(pageUrl);
}

// Collects the links that pass the filter as (absolute URL, text) pairs.
class LinkCollector {
 public:
  LinkCollector(const LinkFilter& filter, std::string referrer)
      : filter_(filter), terms_(ParseSearchTerms(filter.SearchFilter)), referrer_(std::move(referrer)) {}

  void SetBase(std::string base) { resolver_.emplace(std::move(base)); }

  void Add(std::string_view anchor) {
    std::optional<AnchorInfo> info = GetAttributeValue(anchor);
    if (!info || info->Href.empty()) return;
    if (!PassesSearch(terms_, info->Href)) return;
    if (HasIgnoredExtension(info->Href, filter_.IgnoreItems, filter_.IgnoreCount)) return;
    std::string url = HasScheme(info->Href) ? std::move(info->Href) : Resolve(info->Href);
    // A relative link on a page without a scheme names nothing.
    if (url.empty()) return;
    Store(std::move(url), std::move(info->Text));
  }

  // Into list: positions 0 to 2n at their exact size, or the single empty
  // position 0 when no link was found.
  void MoveTo(LinkList& list) {
    std::vector<std::string> entries;
    entries.reserve(stored_ + 1);
    entries.push_back(stored_ == 0 ? std::string() : std::move(referrer_));
    for (std::vector<std::string>& block : blocks_) {
      std::move(block.begin(), block.end(), std::back_inserter(entries));
      block = {};
    }
    list.Entries() = std::move(entries);
    list.ShrinkToFit();
  }

 private:
  std::string Resolve(std::string_view href) const { return resolver_ ? resolver_->Resolve(href) : std::string(); }

  // Pairs gather in blocks of a fixed number of positions: growing never
  // moves what is stored, and the list is built once, at its final size.
  void Store(std::string url, std::string text) {
    if (blocks_.empty() || blocks_.back().size() == kListGrowth) {
      blocks_.emplace_back();
      blocks_.back().reserve(kListGrowth);
    }
    blocks_.back().push_back(std::move(url));
    blocks_.back().push_back(std::move(text));
    stored_ += 2;
  }

  const LinkFilter& filter_;
  const SearchTerms terms_;
  std::string referrer_;
  std::optional<RelativeResolver> resolver_;  // set with the base address
  std::vector<std::vector<std::string>> blocks_;
  std::size_t stored_ = 0;
};

}  // namespace

void ExtractLinks(std::string_view pageUrl, const std::string& pagePath, const LinkFilter& filter,
                  LinkList& list, std::size_t chunkSize) {
  if (!FileExists(pagePath)) return;
  const std::size_t chunk = std::max<std::size_t>(chunkSize, 1);
  TextStream stream = GetFile(pagePath).OpenAsTextStream(IoMode::ForReading);

  // Built aside, so that a read failure leaves the list as it was.
  LinkCollector links(filter, list.Referrer());
  AnchorScanner scanner;
  bool headExamined = false;
  while (!stream.AtEndOfStream()) {
    scanner.Feed(stream.Read(chunk));
    if (!headExamined) {
      // Only the first chunk is searched for the head; anchors before its
      // end are not links of the page.
      headExamined = true;
      const DelimitedMatch head = FindDelimited(scanner.Buffer(), 1, "<head>", "</head>", true);
      links.SetBase(BaseAddress(head, pageUrl));
      if (head.StartFound) scanner.ScanFrom(head.Position - 1);
    }
    while (const std::optional<std::string_view> anchor = scanner.NextAnchor()) links.Add(*anchor);
  }
  stream.Close();
  links.MoveTo(list);
}

}  // namespace linkhaul

#include "links/extract_links.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "links/anchor_scanner.h"
#include "links/link_filter.h"
#include "links/markup.h"
#include "links/url.h"
#include "platform/text_files.h"

namespace linkhaul {
namespace {

// The address relative links resolve against: the href of the head
// section's base tag, read against the page address, when it is valid;
// otherwise the page address. None when neither is valid.
std::optional<Url> BaseAddress(const DelimitedMatch& head, std::string_view pageUrl) {
  std::optional<Url> page = ParseUrl(pageUrl);
  const DelimitedMatch tag = FindDelimited(head.Text, 6, "<base", ">", true);
  if (tag.EndFound) {
    const std::optional<AnchorInfo> base = GetAttributeValue(tag.Text);
    if (base) {
      std::optional<Url> url = ParseUrl(base->Href, page ? &*page : nullptr);
      if (url) return url;
    }
  }
  return page;
}

// Collects the links that pass the filter as (absolute URL, text) pairs.
class LinkCollector {
 public:
  explicit LinkCollector(const LinkFilter& filter)
      : filter_(filter), terms_(ParseSearchTerms(filter.SearchFilter)) {}

  void SetBase(std::optional<Url> base) {
    if (base) resolver_.emplace(std::move(*base));
  }

  void Add(std::string_view anchor) {
    std::optional<AnchorInfo> info = GetAttributeValue(anchor);
    if (!info || info->Href.empty()) return;
    if (!PassesSearch(terms_, info->Href)) return;
    if (HasIgnoredExtension(info->Href, filter_.IgnoreItems, filter_.IgnoreCount)) return;
    // An invalid address names nothing, and neither does a relative link on
    // a page without a valid address.
    const std::optional<std::string> url = Resolve(info->Href);
    if (!url) return;
    links_.Append(*url, info->Text);
  }

  // Into list, which keeps its referrer when links were found and is
  // emptied when none was.
  void MoveTo(LinkList& list) {
    if (links_.LinkCount() > 0) links_.SetReferrer(list.Referrer());
    list = std::move(links_);
  }

 private:
  std::optional<std::string> Resolve(std::string_view href) const {
    if (resolver_) return resolver_->Resolve(href);
    const std::optional<Url> url = ParseUrl(href);
    if (!url) return std::nullopt;
    return Serialize(*url);
  }

  const LinkFilter& filter_;
  const SearchTerms terms_;
  std::optional<UrlResolver> resolver_;  // set with a valid base address
  LinkList links_;
};

}  // namespace

void ExtractLinks(std::string_view pageUrl, const std::string& pagePath, const LinkFilter& filter,
                  LinkList& list, std::size_t chunkSize) {
  if (!FileExists(pagePath)) return;
  const std::size_t chunk = std::max<std::size_t>(chunkSize, 1);
  TextStream stream = GetFile(pagePath).OpenAsTextStream(IoMode::ForReading);

  // Built aside, so that a read failure leaves the list as it was.
  LinkCollector links(filter);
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

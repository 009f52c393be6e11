#include "links/link_list.h"

#include "base/error.h"

namespace linkhaul {
namespace {

// Large enough that a block's bookkeeping is nothing beside its characters,
// small enough that the last one's unused part does not matter.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

}  // namespace

std::string_view LinkList::Piece(const Link& link, int which) const {
  const std::string_view pair(blocks_[link.Block].data() + link.Offset, std::size_t{link.UrlSize} + link.TextSize);
  return which == 0 ? pair.substr(0, link.UrlSize) : pair.substr(link.UrlSize);
}

std::string& LinkList::NewBlock(std::size_t size) {
  blocks_.emplace_back();
  blocks_.back().reserve(size > kBlockSize ? size : kBlockSize);
  return blocks_.back();
}

void LinkList::TakeBackTooLong(std::size_t offset) {
  blocks_.back().resize(offset);
  throw Error("A link is too long to keep");
}

void LinkList::Append(std::string_view url, std::string_view text) {
  AppendWritten(
      url.size(),
      [url](std::string& block) {
        block.append(url);
        return true;
      },
      text);
}

void LinkList::Reorder(const std::vector<std::size_t>& order) {
  LinkList reordered;
  reordered.referrer_ = std::move(referrer_);
  reordered.links_.reserve(order.size());
  for (const std::size_t k : order) reordered.Append(Url(k), Text(k));
  *this = std::move(reordered);
}

std::vector<std::string_view> LinkList::EntryViews() const {
  std::vector<std::string_view> entries;
  entries.reserve(2 * LinkCount() + 1);
  entries.push_back(referrer_);
  for (const Link& link : links_) {
    entries.push_back(Piece(link, 0));
    entries.push_back(Piece(link, 1));
  }
  return entries;
}

std::vector<std::string> LinkList::Entries() const {
  const std::vector<std::string_view> views = EntryViews();
  return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace linkhaul

#include "links/link_list.h"

#include <algorithm>

#include "base/error.h"

namespace linkhaul {
namespace {

// Large enough that a block's bookkeeping is nothing beside its characters,
// small enough that the last one's unused part does not matter. The first
// block holds the characters of most pages; a list that outgrows it is
// long, and goes on in larger blocks.
constexpr std::size_t kFirstBlockSize = std::size_t{1} << 20;
constexpr std::size_t kBlockSize = std::size_t{4} << 20;
constexpr std::size_t kFirstLinks = 1024;

}  // namespace

std::string_view LinkList::Piece(const Link& link, int which) const {
  const std::string_view pair(blocks_[link.Block].Data() + link.Offset, std::size_t{link.UrlSize} + link.TextSize);
  return which == 0 ? pair.substr(0, link.UrlSize) : pair.substr(link.UrlSize);
}

LinkList::Block& LinkList::NewBlock(std::size_t size) {
  const std::size_t least = blocks_.empty() ? kFirstBlockSize : kBlockSize;
  Block& block = blocks_.emplace_back(std::max(size, least));
  lastBlock_ = static_cast<std::uint32_t>(blocks_.size() - 1);
  return block;
}

// A list begins with room for the links of most pages, as its first block
// does for their characters.
void LinkList::GrowLinks() { links_.reserve(std::max(4 * links_.capacity(), kFirstLinks)); }

void LinkList::TakeBackTooLong(std::size_t offset) {
  blocks_.back().CutTo(offset);
  throw Error("A link is too long to keep");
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

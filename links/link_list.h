#pragma once
// The captured links: the referrer (position 0 of the automation array, set
// just before a hand-off) and n pairs of absolute URL and text, handed to
// the download managers as positions 2k-1 and 2k. Link numbers start at 1,
// as the array's positions do: that is meant, not a slip.
//
// The characters of every URL and text lie in a few large blocks rather
// than in one allocation each: a huge page's list costs little more than
// its characters.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

class LinkList {
 public:
  std::size_t LinkCount() const { return links_.size(); }
  const std::string& Referrer() const { return referrer_; }
  void SetReferrer(std::string referrer) { referrer_ = std::move(referrer); }
  // k from 1 to LinkCount(); a view lives until the list changes.
  std::string_view Url(std::size_t k) const { return Piece(links_[k - 1], 0); }
  std::string_view Text(std::size_t k) const { return Piece(links_[k - 1], 1); }

  void Append(std::string_view url, std::string_view text);
  // Appends a link whose address writeUrl appends to the string it is given
  // (where it may also look at it), straight into the list's storage;
  // writeUrl returns false to leave the link out, and what it wrote goes.
  // urlRoom: the bytes the address mostly takes (more only costs a copy).
  template <class WriteUrl>
  bool AppendWritten(std::size_t urlRoom, WriteUrl&& writeUrl, std::string_view text) {
    const std::size_t room = urlRoom + text.size();
    std::string& block = HasRoom(room) ? blocks_.back() : NewBlock(room);
    const std::size_t offset = block.size();
    if (!writeUrl(block)) {
      block.resize(offset);
      return false;
    }
    const std::size_t urlSize = block.size() - offset;
    block.append(text);
    if (!FitsALink(offset, urlSize, text.size())) TakeBackTooLong(offset);
    links_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(offset),
                      static_cast<std::uint32_t>(urlSize), static_cast<std::uint32_t>(text.size())});
    return true;
  }
  // Back to no links and an empty referrer.
  void Reset() { *this = LinkList(); }
  // The links in a new order: order[i] is the number of the link that
  // becomes link i + 1; each link appears once.
  void Reorder(const std::vector<std::size_t>& order);

  // Positions 0 to 2n of the automation array: the referrer, then each
  // link's URL and text.
  std::vector<std::string_view> EntryViews() const;
  std::vector<std::string> Entries() const;

 private:
  struct Link {
    std::uint32_t Block;
    std::uint32_t Offset;
    std::uint32_t UrlSize;
    std::uint32_t TextSize;
  };
  std::string_view Piece(const Link& link, int which) const;
  // Whether the last block has size bytes free; asked for every link, in line.
  bool HasRoom(std::size_t size) const {
    return !blocks_.empty() && blocks_.back().capacity() - blocks_.back().size() >= size;
  }
  // A new last block, with at least size bytes free.
  std::string& NewBlock(std::size_t size);
  // Whether a link's place and sizes fit its 32-bit fields.
  static bool FitsALink(std::size_t offset, std::size_t urlSize, std::size_t textSize) {
    constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();
    return urlSize <= kMost && textSize <= kMost && urlSize + textSize <= kMost && offset <= kMost;
  }
  // Takes back the characters of a link too long to keep, from offset of the
  // last block on, and raises the error.
  [[noreturn]] void TakeBackTooLong(std::size_t offset);

  std::string referrer_;
  std::vector<Link> links_;
  std::vector<std::string> blocks_;  // filled up to their reserved size (past it only by a writer)
};

}  // namespace linkhaul

#pragma once
// The captured links: the referrer (position 0 of the automation array, set
// just before a hand-off) and n pairs of absolute URL and text, handed to
// the download managers as positions 2k-1 and 2k. Link numbers start at 1,
// as the array's positions do: that is meant, not a slip.
//
// The characters of every URL and text lie in a few large blocks rather
// than in one allocation each: a huge page's list costs little more than
// its characters. The blocks, and the entries of a long list, are large
// memory (platform/large_memory.h): cheap to fill, and kept for the next
// list when this one goes.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/copy_bytes.h"
#include "platform/large_memory.h"

namespace linkhaul {

class LinkList {
 public:
  std::size_t LinkCount() const { return links_.size(); }
  const std::string& Referrer() const { return referrer_; }
  void SetReferrer(std::string referrer) { referrer_ = std::move(referrer); }
  // k from 1 to LinkCount(); a view lives until the list changes.
  std::string_view Url(std::size_t k) const { return Piece(links_[k - 1], 0); }
  std::string_view Text(std::size_t k) const { return Piece(links_[k - 1], 1); }

  void Append(std::string_view url, std::string_view text) {
    AppendJoined(url, {}, text, [](std::string_view) { return true; });
  }
  // Appends a link whose address is head then tail, copied straight into
  // the list's storage, unless keep, shown the address there, says no.
  template <class Keep>
  bool AppendJoined(std::string_view head, std::string_view tail, std::string_view text, Keep&& keep) {
    const auto write = [head, tail](char* url) { return CopyShortBytes(CopyShortBytes(url, head), tail); };
    return AppendWritten(head.size() + tail.size(), write, text, keep);
  }
  // The same for an address that write writes from its argument on, into
  // mostUrlSize bytes at most, giving its end.
  template <class Write, class Keep>
  bool AppendWritten(std::size_t mostUrlSize, Write&& write, std::string_view text, Keep&& keep) {
    const std::size_t most = mostUrlSize + text.size();
    Block& block = HasRoom(most) ? blocks_.back() : NewBlock(most);
    // Written after the block's end and taken in only once kept.
    const std::size_t offset = block.Size();
    char* const url = block.End();
    const auto urlSize = static_cast<std::size_t>(write(url) - url);
    if (!keep(std::string_view(url, urlSize))) return false;
    CopyShortBytes(url + urlSize, text);
    block.Grow(urlSize + text.size());
    if (!FitsALink(offset, urlSize, text.size())) TakeBackTooLong(offset);
    if (links_.size() == links_.capacity()) GrowLinks();
    links_.push_back({lastBlock_, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(urlSize),
                      static_cast<std::uint32_t>(text.size())});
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
  // Characters filled in from the front; the room after them is left
  // unset, so that a block costs nothing until it is written.
  class Block {
   public:
    explicit Block(std::size_t capacity) : data_(capacity) {}
    Block(const Block& other) : Block(other.size_) { Put(other.View()); }
    Block& operator=(const Block& other) { return *this = Block(other); }
    Block(Block&&) noexcept = default;
    Block& operator=(Block&&) noexcept = default;
    ~Block() = default;

    const char* Data() const { return data_.Data(); }
    std::size_t Size() const { return size_; }
    std::size_t Room() const { return data_.Size() - size_; }
    std::string_view View() const { return {data_.Data(), size_}; }
    // piece must fit in Room().
    void Put(std::string_view piece) {
      CopyBytes(End(), piece);
      size_ += piece.size();
    }
    void CutTo(std::size_t size) { size_ = size; }
    // The room after the characters, and taking size bytes of it in.
    char* End() { return data_.Data() + size_; }
    void Grow(std::size_t size) { size_ += size; }

   private:
    LargeBuffer data_;
    std::size_t size_ = 0;
  };
  std::string_view Piece(const Link& link, int which) const;
  // Whether the last block has size bytes free; asked for every link, in line.
  bool HasRoom(std::size_t size) const { return !blocks_.empty() && blocks_.back().Room() >= size; }
  // A new last block, with at least size bytes free.
  Block& NewBlock(std::size_t size);
  // Whether a link's place and sizes fit its 32-bit fields.
  static bool FitsALink(std::size_t offset, std::size_t urlSize, std::size_t textSize) {
    // Two sizes of bytes held cannot wrap when added; and with every bit
    // below 32 set, the most is above neither number when it is above
    // neither's bits taken together: one compare for every link.
    constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();
    return (offset | (urlSize + textSize)) <= kMost;
  }
  // Room for four times as many links' entries: each growth copies the
  // entries made, which a page with many links would otherwise do often.
  void GrowLinks();
  // Takes back the characters of a link too long to keep, from offset of the
  // last block on, and raises the error.
  [[noreturn]] void TakeBackTooLong(std::size_t offset);

  std::string referrer_;
  std::vector<Link, LargeAllocator<Link>> links_;
  std::vector<Block> blocks_;
  std::uint32_t lastBlock_ = 0;  // blocks_.size() - 1 once there is one, kept apart: a vector's size is a division
};

}  // namespace linkhaul

#include "links/anchor_scanner.h"

#include <algorithm>

#include "text/ascii.h"
#include "links/markup.h"

namespace linkhaul {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kStartMarker = "<a";
constexpr std::string_view kEndMarker = "</a>";
// Kept across a chunk boundary when no anchor is open: longer than any
// marker, so none is lost when a boundary cuts it.
constexpr std::size_t kCarryOver = 5;
// Kept before an unfinished anchor.
constexpr std::size_t kAnchorLead = 4;

}  // namespace

void AnchorScanner::Feed(std::string_view chunk) {
  if (!buffer_.empty()) {
    if (open_) TrimOpenAnchor();
    const std::size_t size = buffer_.size();
    std::size_t keepFrom = 0;
    if (open_) {
      keepFrom = *open_ > kAnchorLead ? *open_ - kAnchorLead : 0;
    } else {
      keepFrom = size > kCarryOver ? size - kCarryOver : 0;
      scan_ = keepFrom;
    }
    // Moving the kept text costs its length, so it is moved only once the
    // dropped part is at least as long: a long unfinished anchor is then
    // not copied again for every chunk.
    if (keepFrom >= size - keepFrom) DropBefore(keepFrom);
  }
  buffer_.append(chunk);
}

void AnchorScanner::DropBefore(std::size_t index) {
  buffer_.erase(0, index);
  scan_ -= std::min(scan_, index);
  if (open_) {
    *open_ -= index;
    endFrom_ -= index;
  }
}

// Cuts out the middle of the unfinished anchor that what is read from it
// no longer depends on. The check costs the anchor's length, so it runs
// again only once the anchor has doubled since the last one.
void AnchorScanner::TrimOpenAnchor() {
  const std::size_t length = buffer_.size() - *open_;
  if (length < trimAt_) return;
  const std::optional<std::size_t> reach = UnfinishedAnchorReach(std::string_view(buffer_).substr(*open_));
  // Only text that the end search has passed is cut out, so the cut can
  // hide no end marker; what follows it is kept.
  const std::size_t cut = reach ? *open_ + *reach : endFrom_;
  if (cut < endFrom_) {
    buffer_.erase(cut, endFrom_ - cut);
    endFrom_ = cut;
  }
  trimAt_ = 2 * (buffer_.size() - *open_);
}

std::optional<std::string_view> AnchorScanner::NextAnchor() {
  if (!open_) {
    const std::size_t start = FindNoCase(buffer_, kStartMarker, scan_);
    if (start == npos) return std::nullopt;
    open_ = start;
    endFrom_ = start + kStartMarker.size();
    trimAt_ = 0;
  }
  const std::size_t end = FindNoCase(buffer_, kEndMarker, endFrom_);
  if (end == npos) {
    // Only the last characters can begin an end marker that the next chunk
    // completes.
    const std::size_t tail = kEndMarker.size() - 1;
    endFrom_ = std::max(endFrom_, buffer_.size() > tail ? buffer_.size() - tail : 0);
    return std::nullopt;
  }
  const std::size_t start = *open_;
  open_.reset();
  scan_ = end + kEndMarker.size();
  return std::string_view(buffer_).substr(start, scan_ - start);
}

}  // namespace linkhaul

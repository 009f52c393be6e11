#include "html/anchor.h"

#include <algorithm>

#include "base/utf8.h"

namespace linkhaul {
namespace {

constexpr std::size_t kMaxSegments = 8;

}  // namespace

std::string_view ChooseLinkText(const BoundedText& text, std::string_view title, const BoundedText* imageAlt) {
  if (!text.Empty()) return text.View();
  if (!title.empty()) return title;
  return imageAlt != nullptr ? imageAlt->View() : std::string_view();
}

Anchor::Segment::Segment() : text(kMaxLinkTextBytes, true), imageAlt(kMaxLinkTextBytes, true) {}

Anchor::Anchor() : href_(kMaxHrefBytes, false), title_(kMaxLinkTextBytes, true), emptyText_(0, true) {
  segments_.reserve(2);
}

void Anchor::CopyAttributes(const Anchor& other) {
  href_.Assign(other.href_);
  hasHref_ = other.hasHref_;
  title_.Assign(other.title_);
}

void Anchor::AddNul(bool replaced) {
  if (replaced) Last().text.Append(kReplacementUtf8);
}

void Anchor::AddImage(const BoundedText* alt) {
  Segment& segment = Last();
  if (segment.hasImage) return;
  segment.hasImage = true;
  if (alt != nullptr) {
    segment.imageAlt.Assign(*alt);
  } else {
    segment.imageAlt.Clear();
  }
}

void Anchor::BeginSegment(std::uint32_t element, LinkQueue& queue) {
  if (count_ == kMaxSegments) return;
  Add(queue, element);
}

void Anchor::EndSegment(std::uint32_t element, LinkQueue& queue) {
  if (count_ > 1 && Last().element == element) MergeLastIntoPrevious(queue);
}

void Anchor::MergeLastIntoPrevious(LinkQueue& queue) {
  Segment& last = Last();
  Segment& previous = segments_[count_ - 2];
  previous.text.Append(last.text);
  if (!previous.hasImage && last.hasImage) {
    previous.hasImage = true;
    previous.imageAlt.Assign(last.imageAlt);
  }
  if (!last.reported) queue.Drop(last.ticket);
  DropBefore(last, queue);
  --count_;
}

void Anchor::SplitFirstSegment(std::uint32_t block, LinkQueue& queue) {
  if (!open_) return;
  Segment& first = segments_[0];
  if (first.element == block && first.hasBefore) {
    // All the anchor's text so far lies inside the block: the anchor left
    // before the block is empty, and the copy goes on with the text.
    first.hasBefore = false;
    FoundLink link = LinkFor(emptyText_, nullptr);
    queue.Fill(first.before, link);
    return;
  }
  Report(first, queue);
  DropBefore(first, queue);
  if (count_ == 1) {
    --count_;
    Add(queue, 0);
    return;
  }
  // The segment the block began is now the whole copy's; the place before
  // it stays for the copy's own split around the same block.
  std::rotate(segments_.begin(), segments_.begin() + 1, segments_.begin() + static_cast<std::ptrdiff_t>(count_));
  --count_;
}

void Anchor::CloseAtFirstSegment(LinkQueue& queue) {
  if (!open_) return;
  Report(segments_[0], queue);
  DropBefore(segments_[0], queue);
  for (std::size_t i = 1; i < count_; ++i) {
    if (!segments_[i].reported) queue.Drop(segments_[i].ticket);
    DropBefore(segments_[i], queue);
  }
  count_ = 0;
  open_ = false;
}

bool Anchor::ReportEarly(LinkQueue::Ticket ticket, LinkQueue& queue) {
  for (std::size_t i = 0; i < count_; ++i) {
    Segment& segment = segments_[i];
    if (segment.hasBefore && segment.before == ticket) {
      // Nobody knows yet whether that copy will be: none is.
      DropBefore(segment, queue);
      return true;
    }
    if (!segment.reported && segment.ticket == ticket) {
      Report(segment, queue);
      return true;
    }
  }
  return false;
}

}  // namespace linkhaul

#pragma once
// One HTML a element, or a copy of one that the parser makes (reopening it
// after a misnested end tag, or moving misnested content into a copy): its
// attributes and, while it is open outside templates, its text.
//
// The text is gathered in segments. A special element (div, p, li, ...)
// that opens inside the anchor starts a new segment, which merges back into
// the one before when that element closes. If "</a>" (or the next "<a")
// comes while such elements are still open, the parser moves each of them
// out of the anchor with a copy of the anchor inside: each segment then
// becomes a link of its own, in document order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/bounded_text.h"
#include "html/html_tokenizer.h"
#include "html/link_queue.h"

namespace linkhaul {

constexpr std::size_t kMaxLinkTextBytes = 4096;
constexpr std::size_t kMaxHrefBytes = 64 * 1024;

// A link's text when its own is empty: the title, else the alt text of the
// first image in it.
std::string_view ChooseLinkText(const BoundedText& text, std::string_view title, const BoundedText* imageAlt);

class Anchor {
 public:
  Anchor();

  void SetAttributes(const TagToken& tag) {
    const BoundedText* href = tag.Attribute(AttrId::kHref);
    hasHref_ = href != nullptr;
    if (hasHref_) {
      href_.Assign(*href);
    } else {
      href_.Clear();
    }
    const BoundedText* title = tag.Attribute(AttrId::kTitle);
    if (title != nullptr) {
      title_.Assign(*title);
    } else {
      title_.Clear();
    }
  }
  // Back in the pool: a rare long address keeps no memory. Every anchor
  // comes here: in line.
  void Recycle() {
    href_.Clear();
    href_.Shrink(kMaxLinkTextBytes);
  }
  void CopyAttributes(const Anchor& other);
  bool HasHref() const { return hasHref_; }

  // Starts gathering text, taking the anchor's place in document order.
  void Open(LinkQueue& queue) {
    endsWith = 0;
    count_ = 0;
    Add(queue, 0);
    open_ = true;
  }
  bool IsOpen() const { return open_; }
  // While open: text and images inside it. A run that is U+0000 alone (see
  // TokenHandler::OnText) gives U+FFFD when nulReplaced (foreign content),
  // otherwise nothing. Every text token in an anchor comes here: in line.
  void AddText(std::string_view text, bool nulReplaced) {
    if (text.size() == 1 && text[0] == '\0') {
      AddNul(nulReplaced);
    } else {
      Last().text.Append(text);
    }
  }
  void AddImage(const BoundedText* alt);
  bool WantsText() const { return open_ && !segments_[count_ - 1].text.Cut(); }
  // A special element opened, or closed, inside it.
  void BeginSegment(std::uint32_t element, LinkQueue& queue);
  void EndSegment(std::uint32_t element, LinkQueue& queue);

  // The anchor ends: one link with all its text.
  void Close(LinkQueue& queue) {
    while (count_ > 1) MergeLastIntoPrevious(queue);
    Report(segments_[0], queue);
    DropBefore(segments_[0], queue);
    open_ = false;
  }
  // The special element block, the first open inside the anchor, leaves
  // it: the anchor ends with the text before block, and goes on (as the
  // parser's copy of it) with the rest.
  void SplitFirstSegment(std::uint32_t block, LinkQueue& queue);
  // The anchor ends with its first segment; the rest left it.
  void CloseAtFirstSegment(LinkQueue& queue);
  // Puts out now the segment holding this ticket, with its text so far;
  // false when the anchor holds no such ticket.
  bool ReportEarly(LinkQueue::Ticket ticket, LinkQueue& queue);

  bool onStack = false;
  bool inFormattingList = false;
  bool pooled = false;
  // Off the stack but still gathering text: it ends when the element with
  // this serial (the one just inside it) closes; 0 otherwise.
  std::uint32_t endsWith = 0;

 private:
  struct Segment {
    Segment();
    BoundedText text;
    BoundedText imageAlt;
    bool hasImage = false;
    bool reported = false;  // put out early
    LinkQueue::Ticket ticket = 0;
    // For a segment begun by an element: the place of a copy of the anchor
    // that the parser may leave just before the element.
    bool hasBefore = false;
    LinkQueue::Ticket before = 0;
    std::uint32_t element = 0;  // the special element that began it
  };

  Segment& Last() { return segments_[count_ - 1]; }
  void AddNul(bool replaced);
  // In line: every anchor opens with one.
  Segment& Add(LinkQueue& queue, std::uint32_t element) {
    if (count_ == segments_.size()) segments_.emplace_back();
    Segment& segment = segments_[count_++];
    segment.text.Clear();
    segment.hasImage = false;  // imageAlt is cleared when an image comes
    segment.reported = false;
    // A copy of the anchor left just before the element comes first.
    segment.hasBefore = element != 0;
    if (segment.hasBefore) segment.before = queue.Reserve();
    segment.ticket = queue.Reserve();
    segment.element = element;
    return segment;
  }
  void DropBefore(Segment& segment, LinkQueue& queue) {
    if (segment.hasBefore) queue.Drop(segment.before);
    segment.hasBefore = false;
  }
  FoundLink LinkFor(const BoundedText& text, const BoundedText* imageAlt) const {
    FoundLink link;
    link.kind = LinkKind::kAnchor;
    link.href = href_.View();
    link.hrefCut = href_.Cut();
    // Most anchors have text of their own.
    link.text = text.Empty() ? ChooseLinkText(text, title_.View(), imageAlt) : text.View();
    return link;
  }
  void MergeLastIntoPrevious(LinkQueue& queue);
  // Every anchor's close comes here: in line.
  void Report(Segment& segment, LinkQueue& queue) {
    if (segment.reported) return;
    segment.reported = true;
    queue.Fill(segment.ticket, LinkFor(segment.text, segment.hasImage ? &segment.imageAlt : nullptr));
  }

  BoundedText href_;
  bool hasHref_ = false;
  BoundedText title_;
  BoundedText emptyText_;
  std::vector<Segment> segments_;  // the first count_ are in use; the rest keep their room
  std::size_t count_ = 0;
  bool open_ = false;
};

}  // namespace linkhaul

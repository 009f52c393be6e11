// The list of active formatting elements and the adoption agency: how the
// parser reopens an a element (and b, i, font, ...) closed by something
// else than its end tag, and how it splits one around a misnested block.
// For an anchor, a split ends the anchor's text where the block began, and
// the anchor's copy takes the block's content (see Anchor).
#include <algorithm>

#include "html/tree_construction.h"

namespace linkhaul {
namespace {

using T = TagId;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kMaxFormattingEntries = 4096;
constexpr int kOuterLoops = 8;
constexpr int kInnerLoopsCopying = 3;
constexpr std::size_t kNoahsArk = 3;

}  // namespace

// The new last entry, the oldest going when the list is full (they lie
// behind markers long left open).
inline void TreeConstruction::AppendFormatting(TagId id, std::uint32_t serial, Anchor* anchor) {
  if (formatting_.size() >= kMaxFormattingEntries) RemoveFormatting(0);
  formatting_.emplace_back(id, serial, anchor);
  if (anchor != nullptr) anchor->inFormattingList = true;
}

// Its own end tells the tokenizer, so that OnStartTag goes here by a last
// call.
void TreeConstruction::StartAnchor(const TagToken& tag) {
  // Mostly the list is empty: nothing to look for in it, nor to reopen.
  const bool listEmpty = formatting_.empty();
  std::size_t open = kNone;
  if (!listEmpty) {
    open = LastFormattingAfterMarker(T::kA);
    if (open != kNone) {
      // "<a" inside an a closes the earlier one first.
      const std::uint32_t serial = formatting_[open].serial;
      AdoptionAgency(T::kA);
      const std::size_t entry = FormattingEntryOf(serial);
      if (entry != kNone) RemoveFormatting(entry);
      DetachAnchor(stack_.FindSerial(serial));
    }
    Reconstruct();
  }
  Anchor* anchor = NewAnchor();
  anchor->SetAttributes(tag);
  // Pushed in line: an a is no marker nor special, so that its push is all
  // there is to do (see Pushed).
  const std::uint32_t serial = ++serial_;
  if (!stack_.Push(T::kA, Namespace::kHtml, false, false, serial, 0, anchor)) {
    Release(anchor);
    AfterToken();
    return;
  }
  anchor->onStack = true;
  if (listEmpty) {
    // Nor is it full (see AppendFormatting).
    formatting_.emplace_back(T::kA, serial, anchor);
    anchor->inFormattingList = true;
  } else if (open == kNone) {
    // No a after the last marker, nor after reconstructing (which adds no
    // entry): Noah's Ark has nothing to count.
    AppendFormatting(T::kA, serial, anchor);
  } else {
    AddFormatting(T::kA, serial, anchor);
  }
  if (!Collect(anchor)) {
    AfterToken();
    return;
  }
  // Of what AfterToken finds then, only the queue's length needs a look:
  // the anchor is the current node, HTML, and wants text (it has none yet).
  tokenizer_.SetForeignContent(false);
  tokenizer_.SetTextWanted(true);
  LimitWaitingLinksIfDue();
}

// An a element taken off the stack while elements inside it stay open (an
// "<a" where the earlier a is out of scope, behind a select or a table): it
// gets no new children, but what goes into those elements is still its
// text, until the one just inside it closes.
void TreeConstruction::DetachAnchor(std::size_t index) {
  if (index == 0) return;
  if (index + 1 == stack_.Size()) {
    EraseAt(index);
    return;
  }
  const Element element = stack_.Erase(index);
  Anchor* anchor = element.anchor;
  anchor->onStack = false;
  if (anchor->IsOpen()) {
    anchor->endsWith = stack_[index].serial;
  } else {
    Release(anchor);
  }
}

// "<b>", "<code>", "<i>", ... with an HTML current node. Mostly nothing
// waits to be reopened and the list is short: the element is pushed and
// its entry added, and nothing the tokenizer is told changes (the element
// is HTML, not special, and the last entry is on the stack, as before).
void TreeConstruction::FormattingStartTag(const TagToken& tag) {
  const TagId id = tag.Id();
  if (id == T::kNobr || ReconstructPending() || formatting_.size() >= kNoahsArk) {
    StartFormattingThenTell(id, tag);
    return;
  }
  const std::uint32_t serial = ++serial_;
  if (!stack_.Push(id, Namespace::kHtml, false, false, serial, 0, nullptr)) return;
  // A list this short is far from full (see AppendFormatting).
  formatting_.emplace_back(id, serial, nullptr);
}

void TreeConstruction::StartFormattingThenTell(TagId id, const TagToken& tag) {
  StartFormatting(id, tag);
  AfterToken();
}

void TreeConstruction::StartFormatting(TagId id, const TagToken& tag) {
  Reconstruct();
  if (id == T::kNobr && stack_.FindInScope(T::kNobr, Scope::kDefault) != 0) {
    AdoptionAgency(T::kNobr);
    Reconstruct();
  }
  if (!PushHtml(id, tag)) return;
  AddFormatting(id, serial_, nullptr);
}

void TreeConstruction::EndFormatting(const TagToken& tag) {
  if (!AdoptionAgency(tag.Id())) AnyOtherEndTag(tag);
}

// False when the end tag is to be handled as any other end tag.
bool TreeConstruction::AdoptionAgency(TagId subject) {
  const Element& top = stack_.Top();
  if (top.Is(subject) && !formatting_.empty() && formatting_.back().serial == top.serial) {
    // The usual case: the element ends where it should.
    PopTop();
    RemoveFormatting(formatting_.size() - 1);
    return true;
  }
  if (top.Is(subject) && FormattingEntryOf(top.serial) == kNone) {
    PopTop();
    return true;
  }
  for (int outer = 0; outer < kOuterLoops; ++outer) {
    const std::size_t entry = LastFormattingAfterMarker(subject);
    if (entry == kNone) return false;
    const std::size_t index = stack_.FindSerial(formatting_[entry].serial);
    if (index == 0) {
      RemoveFormatting(entry);
      return true;
    }
    if (!stack_.IsInScope(index)) return true;
    std::size_t furthest = index + 1;
    while (furthest < stack_.Size() && !stack_[furthest].IsSpecial()) ++furthest;
    if (furthest == stack_.Size()) {
      PopThrough(index);
      RemoveFormatting(entry);
      return true;
    }
    AdoptOnce(entry, index, furthest);
  }
  return true;
}

// One round of the adoption agency with a furthest block: the block leaves
// the formatting element; formatting elements between them are copied
// (anchors among them split where the block began); a copy of the
// formatting element takes the block's content and goes on from there.
void TreeConstruction::AdoptOnce(std::size_t entry, std::size_t formattingIndex, std::size_t furthestBlock) {
  const std::uint32_t furthestSerial = stack_[furthestBlock].serial;
  const std::uint32_t formattingSerial = formatting_[entry].serial;
  std::size_t bookmark = entry;
  bool lastIsFurthest = true;
  std::size_t node = furthestBlock;
  for (int inner = 1;; ++inner) {
    --node;
    if (node == formattingIndex) break;
    std::size_t nodeEntry = FormattingEntryOf(stack_[node].serial);
    if (inner > kInnerLoopsCopying && nodeEntry != kNone) {
      // Deep inside, formatting elements are left behind instead of copied.
      if (Anchor* anchor = formatting_[nodeEntry].anchor) {
        anchor->CloseAtFirstSegment(queue_);
        StopCollecting(anchor);
      }
      RemoveFormatting(nodeEntry);
      if (nodeEntry < bookmark) --bookmark;
      nodeEntry = kNone;
    }
    if (nodeEntry == kNone) {
      EraseAt(node);
      continue;
    }
    const std::uint32_t serial = ++serial_;
    stack_.SetSerial(node, serial);
    formatting_[nodeEntry].serial = serial;
    if (Anchor* anchor = formatting_[nodeEntry].anchor) anchor->SplitFirstSegment(furthestSerial, queue_);
    if (lastIsFurthest) bookmark = nodeEntry + 1;
    lastIsFurthest = false;
  }
  // Entries left behind may have stood before the formatting element's.
  entry = FormattingEntryOf(formattingSerial);
  Formatting moved = formatting_[entry];
  formatting_.erase(formatting_.begin() + static_cast<std::ptrdiff_t>(entry));
  if (entry < bookmark) --bookmark;
  Element element = stack_.Erase(formattingIndex);
  element.serial = moved.serial = ++serial_;
  if (element.anchor != nullptr) element.anchor->SplitFirstSegment(furthestSerial, queue_);
  stack_.Insert(stack_.FindSerial(furthestSerial) + 1, element);
  formatting_.insert(formatting_.begin() + static_cast<std::ptrdiff_t>(bookmark), moved);
}

void TreeConstruction::AddFormatting(TagId id, std::uint32_t serial, Anchor* anchor) {
  // Noah's Ark: at most three alike after the last marker (attributes are
  // not compared but for anchors, of which there is at most one). Most
  // lists are shorter than that.
  if (formatting_.size() >= kNoahsArk) {
    std::size_t alike = 0;
    std::size_t earliest = kNone;
    for (std::size_t i = formatting_.size(); i-- > 0 && !formatting_[i].marker;) {
      if (formatting_[i].id == id) {
        ++alike;
        earliest = i;
      }
    }
    if (alike >= kNoahsArk) RemoveFormatting(earliest);
  }
  AppendFormatting(id, serial, anchor);
}

void TreeConstruction::AddMarker() {
  if (formatting_.size() >= kMaxFormattingEntries) RemoveFormatting(0);
  formatting_.emplace_back();
  formatting_.back().marker = true;
}

void TreeConstruction::RemoveFormatting(std::size_t entry) {
  Anchor* anchor = formatting_[entry].anchor;
  formatting_.erase(formatting_.begin() + static_cast<std::ptrdiff_t>(entry));
  if (anchor != nullptr) {
    anchor->inFormattingList = false;
    Release(anchor);
  }
}

void TreeConstruction::ClearFormattingToMarker() {
  while (!formatting_.empty()) {
    const bool marker = formatting_.back().marker;
    RemoveFormatting(formatting_.size() - 1);
    if (marker) return;
  }
}

std::size_t TreeConstruction::LastFormattingAfterMarker(TagId id) const {
  for (std::size_t i = formatting_.size(); i-- > 0;) {
    if (formatting_[i].marker) return kNone;
    if (formatting_[i].id == id) return i;
  }
  return kNone;
}

std::size_t TreeConstruction::FormattingEntryOf(std::uint32_t serial) const {
  for (std::size_t i = formatting_.size(); i-- > 0;) {
    if (!formatting_[i].marker && formatting_[i].serial == serial) return i;
  }
  return kNone;
}

// Formatting elements closed by something else than their end tag are
// opened again, as copies, by the next text or inline element.
void TreeConstruction::ReconstructPendingEntries() {
  std::size_t first = formatting_.size() - 1;
  while (first > 0 && !formatting_[first - 1].marker && !formatting_[first - 1].onStack) --first;
  for (std::size_t i = first; i < formatting_.size(); ++i) {
    Anchor* copy = nullptr;
    if (formatting_[i].anchor != nullptr) {
      copy = NewAnchor();
      copy->CopyAttributes(*formatting_[i].anchor);
    }
    if (!Push(formatting_[i].id, copy)) {
      if (copy != nullptr) Release(copy);
      return;
    }
    Formatting& entry = formatting_[i];
    entry.serial = stack_.Top().serial;
    entry.onStack = true;
    if (copy != nullptr) {
      Anchor* original = entry.anchor;
      entry.anchor = copy;
      copy->onStack = true;
      copy->inFormattingList = true;
      original->inFormattingList = false;
      Release(original);
      Collect(copy);
    }
  }
}

void TreeConstruction::StopCollectingEarlier(Anchor* anchor) {
  const auto at = std::find(collecting_.begin(), collecting_.end(), anchor);
  if (at != collecting_.end()) collecting_.erase(at);
}

Anchor* TreeConstruction::MakeAnchor() {
  anchors_.push_back(std::make_unique<Anchor>());
  spareAnchors_.resize(anchors_.size());
  return anchors_.back().get();
}

void TreeConstruction::Release(Anchor* anchor) {
  if (anchor->pooled || anchor->onStack || anchor->inFormattingList) return;
  anchor->pooled = true;
  spareAnchors_[spareCount_++] = anchor;
  anchor->Recycle();
}

}  // namespace linkhaul

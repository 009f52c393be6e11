#include "html/tree_construction.h"

#include <algorithm>

namespace linkhaul {
namespace {

using T = TagId;

constexpr std::size_t kShortAttribute = 64;

bool HasContent(std::string_view text) {
  return text.find_first_not_of(std::string_view(" \t\n\r\f\0", 6)) != std::string_view::npos;
}

}  // namespace

TreeConstruction::TreeConstruction(LinkSink& sink) : tokenizer_(*this), sink_(sink), queue_(sink) {
  tokenizer_.CollectAttributes(T::kA, {AttrId::kHref, AttrId::kTitle});
  tokenizer_.CollectAttributes(T::kArea, {AttrId::kHref, AttrId::kAlt, AttrId::kTitle});
  tokenizer_.CollectAttributes(T::kBase, {AttrId::kHref});
  tokenizer_.CollectAttributes(T::kImg, {AttrId::kAlt});
  tokenizer_.CollectAttributes(T::kImage, {AttrId::kAlt});
  tokenizer_.CollectAttributes(T::kAnnotationXml, {AttrId::kEncoding});
  tokenizer_.CollectAttributes(T::kFont, {AttrId::kColor, AttrId::kFace, AttrId::kSize});
  tokenizer_.CollectAttributes(T::kInput, {AttrId::kType});
  tokenizer_.SetAttributeRule(AttrId::kHref, {kMaxHrefBytes, false});
  tokenizer_.SetAttributeRule(AttrId::kAlt, {kMaxLinkTextBytes, true});
  tokenizer_.SetAttributeRule(AttrId::kTitle, {kMaxLinkTextBytes, true});
  for (const AttrId id : {AttrId::kEncoding, AttrId::kColor, AttrId::kFace, AttrId::kSize, AttrId::kType}) {
    tokenizer_.SetAttributeRule(id, {kShortAttribute, false});
  }
  queue_.Hold();
  AfterToken();
}

void TreeConstruction::Finish() {
  tokenizer_.Finish();
  Set(kTextMode, false);
  while (stack_.Size() > 1) PopTop();
  while (!formatting_.empty()) ClearFormattingToMarker();
  // Anchors taken off the stack whose inner element moved away end here.
  for (Anchor* anchor : collecting_) {
    anchor->Close(queue_);
    Release(anchor);
  }
  collecting_.clear();
  queue_.Release();
}

// ---- Tokens ----

void TreeConstruction::OnStartTagFully(const TagToken& tag) {
  sawTag_ = true;
  if (Is(kFrameset)) {
    FramesetStartTag(tag);
  } else if (stack_.Top().ns == Namespace::kHtml || HtmlRulesForStartTag(tag)) {
    HtmlStartTag(tag);
  } else {
    ForeignStartTag(tag);
  }
  AfterToken();
}

void TreeConstruction::OnEndTag(const TagToken& tag) {
  // Most end tags close the current node, and no more.
  const Element& top = stack_.Top();
  if (!IsAny(kTextMode | kFrameset) && top.ns == Namespace::kHtml && top.id == tag.Id()) {
    if (HasOwnEnd(top.id)) {
      if (collecting_.empty()) {
        // Such an element (no formatting element, no template) leaves
        // nothing to update when no anchor gathers text (see PopTop), and
        // of what AfterToken looks at only the current node has changed.
        stack_.DropTop();
        tokenizer_.SetForeignContent(stack_.Top().ns != Namespace::kHtml);
        return;
      }
      PopTopThenTell();
      return;
    }
    if (IsFormattingElement(top.id) && !formatting_.empty() && formatting_.back().serial == top.serial) {
      EndLastFormattingThenTell();
      return;
    }
  }
  OnEndTagFully(tag);
}

void TreeConstruction::PopTopThenTell() {
  PopTop();
  AfterToken();
}

void TreeConstruction::EndLastFormattingThenTell() {
  EndLastFormatting();
  AfterToken();
}

void TreeConstruction::OnEndTagFully(const TagToken& tag) {
  sawTag_ = true;
  if (Is(kTextMode)) {
    // Only the element's own end tag leaves a text mode.
    Set(kTextMode, false);
    PopTop();
  } else if (Is(kFrameset)) {
    // A frameset's elements hold no links.
  } else if (stack_.Top().ns == Namespace::kHtml) {
    const Element& top = stack_.Top();
    if (top.id == tag.Id() && HasOwnEnd(tag.Id())) {
      PopTop();
    } else if (top.id == tag.Id() && IsFormattingElement(top.id) && !formatting_.empty() &&
               formatting_.back().serial == top.serial) {
      EndLastFormatting();
    } else {
      HtmlEndTag(tag);
    }
  } else {
    ForeignEndTag(tag);
  }
  AfterToken();
}

void TreeConstruction::OnText(std::string_view text) {
  // Mostly the words of the one anchor open, in HTML content, with nothing
  // to reopen and the page's content seen: of what AfterToken looks at,
  // only whether the anchor still wants text may change (its queue and the
  // stack stay as they are). That is left for the next tag to tell, so
  // that the words go to the anchor by a last call: once its text is cut,
  // the few texts before that tag are each turned away by one test.
  if (collecting_.size() == 1 && !IsAny(kFramesetOk | kInTemplate | kFrameset) &&
      stack_.Top().ns == Namespace::kHtml && !ReconstructPending()) {
    collecting_.front()->AddText(text, false);
    return;
  }
  OnTextFully(text);
}

void TreeConstruction::OnTextFully(std::string_view text) {
  if (IsAny(kInTemplate | kFrameset)) return;
  if (Is(kFramesetOk) && !Is(kTextMode) && HasContent(text)) ContentSeen();
  const bool html = HtmlRulesForText();
  // Text reopens a closed a element; in a table's own structure only text
  // that is not all white space does (it goes before the table).
  if (html && !Is(kTextMode) && ReconstructPending() && text != std::string_view("\0", 1) &&
      (!stack_.InTableMode() || HasContent(text))) {
    Reconstruct();
  }
  for (Anchor* anchor : collecting_) anchor->AddText(text, !html);
  AfterToken();
}

void TreeConstruction::OnDoctype(std::string_view name) {
  // Only the rarer tags note that they came: an element pushed (by a tag,
  // or reopened after one) shows it too.
  if (!sawTag_ && serial_ == 0) quirks_ = name != "html";
}

bool TreeConstruction::HtmlRulesForStartTag(const TagToken& tag) const {
  const Element& top = stack_.Top();
  if (top.ns == Namespace::kHtml || top.htmlIntegration) return true;
  if (top.mathText) return tag.Id() != T::kMglyph && tag.Id() != T::kMalignmark;
  return top.ns == Namespace::kMathMl && top.id == T::kAnnotationXml && tag.Id() == T::kSvg;
}

bool TreeConstruction::HtmlRulesForText() const {
  const Element& top = stack_.Top();
  return top.ns == Namespace::kHtml || top.htmlIntegration || top.mathText;
}

void TreeConstruction::LimitWaitingLinks() {
  // Holding links back for a frameset that has not come by now costs too much.
  ContentSeen();
  while (queue_.Waiting() > kMaxWaitingLinks / 2 || queue_.WaitingBytes() > kMaxWaitingBytes / 2) {
    const LinkQueue::Ticket front = queue_.Front();
    const bool reported = std::any_of(collecting_.begin(), collecting_.end(),
                                      [&](Anchor* anchor) { return anchor->ReportEarly(front, queue_); });
    if (!reported) return;
  }
}

// ---- Framesets ----

// Before any content, a frameset replaces the body: what it held is no
// part of the page.
void TreeConstruction::StartFrameset() {
  if (!Is(kFramesetOk) || Is(kInTemplate)) return;
  Set(kTextMode, false);
  while (stack_.Size() > 1) PopTop();
  while (!formatting_.empty()) ClearFormattingToMarker();
  queue_.DiscardAll();
  queue_.Release();
  Set(kFramesetOk, false);
  Set(kFrameset, true);
}

// Of a frameset page, only noframes matters: its content is raw text.
void TreeConstruction::FramesetStartTag(const TagToken& tag) {
  if (tag.Id() != T::kNoframes) return;
  tokenizer_.EnterTextMode(TextMode::kRawtext);
  Set(kTextMode, PushHtml(T::kNoframes, tag));
}

void TreeConstruction::ContentSeen() {
  if (!Is(kFramesetOk) || Is(kInTemplate)) return;
  Set(kFramesetOk, false);
  queue_.Release();
}

// ---- The stack ----

bool TreeConstruction::Push(TagId id, Anchor* anchor, std::uint64_t name) {
  const std::uint32_t serial = ++serial_;
  if (!stack_.Push(id, Namespace::kHtml, false, false, serial, name, anchor)) return false;
  // Most elements push no marker (a template pushes one) and no anchor
  // gathers text: the push then calls nothing, and saves no registers
  // (nor does it for a call it ends with).
  if (PushesMarker(id) || !collecting_.empty()) return Pushed(id, Namespace::kHtml, serial);
  return true;
}

bool TreeConstruction::PushForeign(TagId id, Namespace ns, std::uint64_t name, bool htmlIntegration, bool mathText) {
  const std::uint32_t serial = ++serial_;
  if (!stack_.Push(id, ns, htmlIntegration, mathText, serial, name, nullptr)) return false;
  return Pushed(id, ns, serial);
}

void TreeConstruction::PushedThenTell(TagId id, std::uint32_t serial) {
  Pushed(id, Namespace::kHtml, serial);
  AfterToken();
}

bool TreeConstruction::Pushed(TagId id, Namespace ns, std::uint32_t serial) {
  if (ns == Namespace::kHtml) {
    if (PushesMarker(id)) AddMarker();
    if (id == T::kTemplate) {
      ++templateDepth_;
      Set(kInTemplate, true);
    }
  }
  if (IsSpecial(id, ns)) {
    for (Anchor* collecting : collecting_) collecting->BeginSegment(serial, queue_);
  }
  return true;
}

void TreeConstruction::PopTop() {
  const Element element = stack_.Pop();
  // Most elements leave nothing to update: no anchor gathers text, and the
  // element is no formatting element (an a is one) nor a template.
  const bool plain = element.ns != Namespace::kHtml || (!IsFormattingElement(element.id) && element.id != T::kTemplate);
  if (plain && collecting_.empty()) return;
  Closed(element);
}

void TreeConstruction::PopThrough(std::size_t index) {
  while (stack_.Size() > index && stack_.Size() > 1) PopTop();
}

void TreeConstruction::EraseAt(std::size_t index) {
  if (index > 0) Closed(stack_.Erase(index));
}

void TreeConstruction::Closed(const Element& element) {
  if (element.Is(T::kTemplate)) {
    --templateDepth_;
    Set(kInTemplate, templateDepth_ > 0);
  }
  if (element.ns == Namespace::kHtml && IsFormattingElement(element.id)) {
    const std::size_t entry = FormattingEntryOf(element.serial);
    if (entry < formatting_.size()) formatting_[entry].onStack = false;
  }
  if (Anchor* anchor = element.anchor) {
    anchor->onStack = false;
    if (anchor->IsOpen()) {
      anchor->Close(queue_);
      StopCollecting(anchor);
    }
    Release(anchor);
  }
  if (element.IsSpecial()) {
    for (Anchor* anchor : collecting_) anchor->EndSegment(element.serial, queue_);
  }
  EndDetachedAnchors(element.serial);
}

// The usual "</a>" (or "</b>", ...): the current node is the element of
// the last formatting entry. What the adoption agency does then (PopTop,
// then the entry removed), without its searches.
void TreeConstruction::EndLastFormatting() {
  const Element element = stack_.Pop();
  formatting_.pop_back();
  Anchor* anchor = element.anchor;
  if (anchor == nullptr) {
    // A formatting element is not special: only anchors detached around it
    // may end.
    EndDetachedAnchors(element.serial);
    return;
  }
  anchor->onStack = false;
  anchor->inFormattingList = false;
  if (anchor->IsOpen()) {
    anchor->Close(queue_);
    StopCollecting(anchor);
  }
  EndDetachedAnchors(element.serial);
  Release(anchor);
}

void TreeConstruction::CloseDetachedAnchors(std::uint32_t serial) {
  for (std::size_t i = collecting_.size(); i-- > 0;) {
    Anchor* anchor = collecting_[i];
    if (anchor->endsWith != serial) continue;
    anchor->Close(queue_);
    collecting_.erase(collecting_.begin() + static_cast<std::ptrdiff_t>(i));
    Release(anchor);
  }
}

void TreeConstruction::CloseParagraphAt(std::size_t p) {
  GenerateImpliedEndTags(T::kP);
  PopThrough(p);
}

void TreeConstruction::GenerateImpliedEndTags(TagId except) {
  for (;;) {
    const Element& top = stack_.Top();
    if (top.ns != Namespace::kHtml || !HasImpliedEnd(top.id) || top.id == except) return;
    PopTop();
  }
}

void TreeConstruction::PopWhileNot(std::initializer_list<TagId> stops) {
  while (stack_.Size() > 1) {
    const Element& top = stack_.Top();
    if (top.ns == Namespace::kHtml && std::find(stops.begin(), stops.end(), top.id) != stops.end()) return;
    PopTop();
  }
}

}  // namespace linkhaul

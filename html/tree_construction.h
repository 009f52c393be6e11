#pragma once
// The tree construction rules that decide a page's links, applied to the
// tokenizer's tags as they come: which elements are open (in HTML, SVG or
// MathML), where an a element ends (its end tag, the next "<a", an element
// closing around it, the end of the page), when the parser reopens it or
// splits it (the active formatting elements and the adoption agency),
// template contents (never links), foreign content (no HTML links but in
// its integration points), framesets (no links), and the text modes of
// raw-text, RCDATA, script and plaintext elements. What the rest of tree
// construction does (the head and table insertion modes, foster parenting)
// moves nodes but makes no link, and is left out.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "html/anchor.h"
#include "html/found_link.h"
#include "html/html_tokenizer.h"
#include "html/link_queue.h"
#include "html/open_elements.h"

namespace linkhaul {

class TreeConstruction final : public TokenHandler {
 public:
  // Links held back behind an anchor that has not ended are put out early
  // past these, so that a page that never closes an anchor stays small.
  static constexpr std::size_t kMaxWaitingLinks = 4096;
  static constexpr std::size_t kMaxWaitingBytes = 4 * 1024 * 1024;

  explicit TreeConstruction(LinkSink& sink);
  TreeConstruction(const TreeConstruction&) = delete;
  TreeConstruction& operator=(const TreeConstruction&) = delete;

  void Feed(std::string_view utf8) { tokenizer_.Feed(utf8); }
  // The end of the page: every open element closes, every link goes out.
  void Finish();

  void OnStartTag(const TagToken& tag) override;
  void OnEndTag(const TagToken& tag) override;
  void OnText(std::string_view text) override;
  void OnDoctype(std::string_view name) override;

 private:
  // An entry of the list of active formatting elements.
  struct Formatting {
    Formatting() = default;
    Formatting(TagId tag, std::uint32_t number, Anchor* a) : onStack(true), id(tag), serial(number), anchor(a) {}

    bool marker = false;
    bool onStack = false;
    TagId id = TagId::kOther;
    std::uint32_t serial = 0;  // of the element it stands for
    Anchor* anchor = nullptr;  // for an a
  };

  // States that the usual tokens check for all at once; most pages leave
  // them soon (frameset ok), or seldom enter them.
  enum Mode : std::uint8_t {
    kTextMode = 1,  // an RCDATA, RAWTEXT or script element is open
    kFrameset = 2,  // the page is a frameset: it has no links
    // Until the page shows content, a frameset may still replace its body,
    // with the links found so far (they are held back till then).
    kFramesetOk = 4,
    kInTemplate = 8,  // templateDepth_ > 0
  };
  bool Is(Mode mode) const { return (modes_ & mode) != 0; }
  bool IsAny(unsigned modes) const { return (modes_ & modes) != 0; }
  void Set(Mode mode, bool on) { modes_ = static_cast<std::uint8_t>(on ? modes_ | mode : modes_ & ~mode); }

  // Tokens (tree_construction.cpp).
  void OnStartTagFully(const TagToken& tag);
  void OnEndTagFully(const TagToken& tag);
  // The rarer ends of the usual tokens' work, out of line, so that their
  // entries save no registers.
  [[gnu::noinline]] void PopTopThenTell();
  [[gnu::noinline]] void EndLastFormattingThenTell();
  bool HtmlRulesForStartTag(const TagToken& tag) const;
  bool HtmlRulesForText() const;
  void OnTextFully(std::string_view text);
  // What the tokenizer must know after each token.
  void AfterToken() {
    tokenizer_.SetForeignContent(stack_.Top().ns != Namespace::kHtml);
    tokenizer_.SetTextWanted(TextWanted());
    LimitWaitingLinksIfDue();
  }
  void LimitWaitingLinksIfDue() {
    if (queue_.Waiting() > kMaxWaitingLinks || queue_.WaitingBytes() > kMaxWaitingBytes) LimitWaitingLinks();
  }
  bool TextWanted() const {
    if (collecting_.empty()) {
      // Most tokens come outside anchors, after the page's content began,
      // with nothing to reopen: that answers first.
      if (!Is(kFramesetOk) && !ReconstructPending()) return false;
      return !IsAny(kInTemplate | kFrameset);
    }
    if (IsAny(kInTemplate | kFrameset)) return false;
    // Inside an anchor, the anchor answers first.
    for (const Anchor* anchor : collecting_) {
      if (anchor->WantsText()) return true;
    }
    return Is(kFramesetOk) || ReconstructPending();
  }
  void LimitWaitingLinks();
  void StartFrameset();
  void FramesetStartTag(const TagToken& tag);
  void ContentSeen();

  // HTML content (tree_construction_html.cpp).
  void HtmlStartTag(const TagToken& tag);
  void PlainStartTag(const TagToken& tag);
  [[gnu::noinline]] void PlainStartTagThenTell(const TagToken& tag);
  void PlainStartTagFully(const TagToken& tag);
  [[gnu::noinline]] void PushOther(const TagToken& tag);
  void HtmlEndTag(const TagToken& tag);
  void AnyOtherEndTag(const TagToken& tag);
  void BlockEndTag(TagId id, Scope scope, bool clearsFormatting);
  void ListItemStartTag(const TagToken& tag);
  void HeadingStartTag(const TagToken& tag);
  // True when it ended an earlier item.
  bool StartListItem(TagId id);
  void StartTable();
  void StartTablePart(TagId id);
  void EndCellOrCaption();
  void StartSelect(const TagToken& tag);
  void StartForm(const TagToken& tag);
  void EndForm();
  void EnterTextMode(TagId id, bool pushed);
  void Base(const TagToken& tag);
  void Area(const TagToken& tag);
  void Image(const TagToken& tag);

  // Foreign content (tree_construction_foreign.cpp).
  void ForeignStartTag(const TagToken& tag);
  void ForeignEndTag(const TagToken& tag);
  void PopToHtmlOrIntegrationPoint();

  // Formatting elements and anchors (tree_construction_formatting.cpp).
  // Tells the tokenizer what changed (see AfterToken), in less than all of
  // it when the anchor gathers text.
  void StartAnchor(const TagToken& tag);
  void DetachAnchor(std::size_t index);
  void FormattingStartTag(const TagToken& tag);
  [[gnu::noinline]] void StartFormattingThenTell(TagId id, const TagToken& tag);
  void StartFormatting(TagId id, const TagToken& tag);
  void EndFormatting(const TagToken& tag);
  bool AdoptionAgency(TagId subject);
  void AdoptOnce(std::size_t entry, std::size_t formattingIndex, std::size_t furthestBlock);
  void AddFormatting(TagId id, std::uint32_t serial, Anchor* anchor);
  void AppendFormatting(TagId id, std::uint32_t serial, Anchor* anchor);
  void AddMarker();
  void RemoveFormatting(std::size_t entry);
  void ClearFormattingToMarker();
  std::size_t LastFormattingAfterMarker(TagId id) const;
  std::size_t FormattingEntryOf(std::uint32_t serial) const;
  bool ReconstructPending() const {
    // Most often the last entry is on the stack (a marker never is).
    return !formatting_.empty() && !formatting_.back().onStack && !formatting_.back().marker;
  }
  // Asked for by most start tags, and seldom with anything to do.
  void Reconstruct() {
    if (ReconstructPending()) ReconstructPendingEntries();
  }
  void ReconstructPendingEntries();
  // Mostly one from the pool.
  Anchor* NewAnchor() {
    if (spareCount_ == 0) return MakeAnchor();
    Anchor* anchor = spareAnchors_[--spareCount_];
    anchor->pooled = false;
    return anchor;
  }
  Anchor* MakeAnchor();
  void Release(Anchor* anchor);
  // True when the anchor gathers text.
  bool Collect(Anchor* anchor) {
    if (Is(kInTemplate) || !anchor->HasHref()) return false;
    anchor->Open(queue_);
    collecting_.push_back(anchor);
    return true;
  }
  void StopCollecting(Anchor* anchor) {
    // Mostly the anchor opened last.
    if (!collecting_.empty() && collecting_.back() == anchor) {
      collecting_.pop_back();
    } else {
      StopCollectingEarlier(anchor);
    }
  }
  void StopCollectingEarlier(Anchor* anchor);

  // The stack (tree_construction.cpp).
  bool PushHtml(TagId id, const TagToken& tag) {
    return Push(id, nullptr, id == TagId::kOther ? NameHash(tag.Name()) : 0);
  }
  // An HTML element.
  bool Push(TagId id, Anchor* anchor = nullptr, std::uint64_t name = 0);
  // A plain element (see PlainStartTag), the tokenizer told what changed.
  void PushPlain(TagId id, std::uint64_t name);
  [[gnu::noinline]] void PushedThenTell(TagId id, std::uint32_t serial);
  bool PushForeign(TagId id, Namespace ns, std::uint64_t name = 0, bool htmlIntegration = false,
                   bool mathText = false);
  bool Pushed(TagId id, Namespace ns, std::uint32_t serial);  // true
  void PopTop();
  void PopThrough(std::size_t index);
  void EraseAt(std::size_t index);
  void Closed(const Element& element);
  void EndLastFormatting();
  // Most elements close with no anchor gathering text.
  void EndDetachedAnchors(std::uint32_t serial) {
    if (!collecting_.empty()) CloseDetachedAnchors(serial);
  }
  void CloseDetachedAnchors(std::uint32_t serial);
  // Asked for by many start tags, mostly with no p open.
  void CloseParagraph() {
    if (const std::size_t p = stack_.FindInScope(TagId::kP, Scope::kButton)) CloseParagraphAt(p);
  }
  void CloseParagraphAt(std::size_t p);
  void GenerateImpliedEndTags(TagId except);
  void PopWhileNot(std::initializer_list<TagId> stops);

  HtmlTokenizer tokenizer_;  // hands its tokens to this tree
  LinkSink& sink_;
  LinkQueue queue_;
  OpenElements stack_;
  std::vector<Formatting> formatting_;
  // Open anchors with an href outside templates: they gather text.
  std::vector<Anchor*> collecting_;
  std::vector<std::unique_ptr<Anchor>> anchors_;
  // The pool: its first spareCount_. It has room for every anchor made, so
  // that a release never grows it (nor calls anything but to shrink).
  std::vector<Anchor*> spareAnchors_;
  std::size_t spareCount_ = 0;
  std::uint32_t serial_ = 0;
  std::uint32_t form_ = 0;  // the serial of the form element pointer, or 0
  std::size_t templateDepth_ = 0;  // open templates; asked of as kInTemplate
  std::uint8_t modes_ = kFramesetOk;
  bool quirks_ = true;  // no DOCTYPE html before the first tag
  bool sawTag_ = false;  // or serial_ > 0 (see OnDoctype)
  bool sawBase_ = false;
};

}  // namespace linkhaul

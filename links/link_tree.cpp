/*
 * Follows the tokenizer's tags and text with a stack of open elements, after the HTML standard's
 * tree construction, and turns a and area elements into links. The tag handlers choose between
 * HTML and foreign (SVG, MathML) rules, change the stack through Push and Closed, and end in
 * AfterToken, which readies the tokenizer for what follows. Three lists share an anchor: stack_,
 * formatting_ (anchors that may be opened again, with null entries as markers) and collecting_
 * (anchors open for text). Links pass through queue_, and Finish closes whatever is still open at
 * the end.
 */
#include "links/link_tree.h"

#include <algorithm>
#include <initializer_list>

namespace linkhaul {
namespace {

using T = TagId;

// Links held back behind an anchor that has not ended are put out early
// past these, so that a page that never closes an anchor stays small.
constexpr std::size_t kMaxWaitingLinks = 4096;
constexpr std::size_t kMaxWaitingBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxFormattingEntries = 4096;
// Ample for the values compared: the longest, "application/xhtml+xml", has 21 characters. The font
// attributes matter by their presence alone.
constexpr std::size_t kShortAttribute = 64;

// Folds a only, so b must be given in lower case: "TEXT/HTML" equals "text/html", but not the
// other way round.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

// True for an empty text as well.
bool IsAllSpace(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; });
}

// Cells and captions are left out on purpose: text inside them is ordinary content, while white
// space directly in these elements must not reopen an anchor.
bool IsTableContext(const Element& element) {
  return element.Is(T::kTable) || element.Is(T::kTbody) || element.Is(T::kThead) || element.Is(T::kTfoot) ||
         element.Is(T::kTr);
}

// Names without an id of their own share kOther, so for those the hash of the name decides.
bool NamesMatch(const Element& element, const TagToken& tag) {
  if (element.id != tag.Id()) return false;
  return tag.Id() != T::kOther || element.name == NameHash(tag.Name());
}

// A font tag leaves foreign content only with a color, face or size attribute; a bare one stays an
// element of the SVG or MathML around it.
bool BreaksOut(const TagToken& tag) {
  if (!BreaksOutOfForeignContent(tag.Id())) return false;
  if (tag.Id() != T::kFont) return true;
  return tag.Attribute(AttrId::kColor) != nullptr || tag.Attribute(AttrId::kFace) != nullptr ||
         tag.Attribute(AttrId::kSize) != nullptr;
}

bool AnnotatesHtml(const TagToken& tag) {
  const BoundedText* encoding = tag.Attribute(AttrId::kEncoding);
  return encoding != nullptr &&
         (EqualsNoCase(encoding->View(), "text/html") || EqualsNoCase(encoding->View(), "application/xhtml+xml"));
}

}  // namespace

// Asks, tag by tag, for the attributes that the methods below look up; a new lookup needs its
// entry here. Both kImg and kImage are listed because HtmlStartTag treats image as img but still
// reads the alt from the original token.
LinkTree::LinkTree(LinkSink& sink) : tokenizer_(*this), sink_(sink), queue_(sink) {
  tokenizer_.CollectAttributes(T::kA, {AttrId::kHref, AttrId::kTitle});
  tokenizer_.CollectAttributes(T::kArea, {AttrId::kHref, AttrId::kAlt, AttrId::kTitle});
  tokenizer_.CollectAttributes(T::kBase, {AttrId::kHref});
  tokenizer_.CollectAttributes(T::kImg, {AttrId::kAlt});
  tokenizer_.CollectAttributes(T::kImage, {AttrId::kAlt});
  tokenizer_.CollectAttributes(T::kAnnotationXml, {AttrId::kEncoding});
  tokenizer_.CollectAttributes(T::kFont, {AttrId::kColor, AttrId::kFace, AttrId::kSize});
  tokenizer_.SetAttributeRule(AttrId::kHref, {kMaxHrefBytes, false});
  tokenizer_.SetAttributeRule(AttrId::kAlt, {kMaxLinkTextBytes, true});
  tokenizer_.SetAttributeRule(AttrId::kTitle, {kMaxLinkTextBytes, true});
  for (const AttrId id : {AttrId::kEncoding, AttrId::kColor, AttrId::kFace, AttrId::kSize}) {
    tokenizer_.SetAttributeRule(id, {kShortAttribute, false});
  }
}

// The tokenizer finishes first, so that any last tokens still meet the open stack. Popping then
// closes the open anchors through Closed, and the formatting list is emptied afterwards, as
// Release takes an anchor back only when neither list holds it.
void LinkTree::Finish() {
  tokenizer_.Finish();
  textMode_ = false;
  while (stack_.Size() > 1) PopTop();
  while (!formatting_.empty()) {
    Anchor* entry = formatting_.back();
    formatting_.pop_back();
    if (entry != nullptr) {
      entry->inFormattingList = false;
      Release(entry);
    }
  }
}

// ---- Tokens ----

void LinkTree::OnStartTag(const TagToken& tag) {
  sawTag_ = true;
  if (HtmlRulesForStartTag(tag)) {
    HtmlStartTag(tag);
  } else {
    ForeignStartTag(tag);
  }
  AfterToken();
}

// While textMode_ is set, the top of the stack is the element that began the mode, so its end tag
// pops exactly that one, with no search.
void LinkTree::OnEndTag(const TagToken& tag) {
  sawTag_ = true;
  if (textMode_) {
    // Only the element's own end tag leaves a text mode.
    textMode_ = false;
    PopTop();
  } else if (stack_.Top().ns == Namespace::kHtml) {
    HtmlEndTag(tag);
  } else {
    ForeignEndTag(tag);
  }
  AfterToken();
}

// Reopens a pending anchor before handing out the text, so that the copy, just added to
// collecting_, receives it too. Text made only of NULs, or white space between table parts,
// reopens nothing: the line break in "<table>\n<tr>" must not start a link.
void LinkTree::OnText(std::string_view text) {
  if (templateDepth_ > 0) return;
  const bool html = HtmlRulesForText();
  if (html && ReconstructPending() && text.find_first_not_of('\0') != std::string_view::npos &&
      !(IsTableContext(stack_.Top()) && IsAllSpace(text))) {
    ReconstructAnchor();
  }
  for (Anchor* anchor : collecting_) anchor->AddText(text, !html);
  AfterToken();
}

// A doctype counts only before the first tag. The result is used in StartTable, where it decides
// whether a table closes an open paragraph.
void LinkTree::OnDoctype(std::string_view name) {
  if (!sawTag_) quirks_ = name != "html";
}

// Inside foreign content, HTML rules still hold at integration points. A MathML text element
// passes on every start tag but mglyph and malignmark, and annotation-xml hands over svg alone, so
// that the svg gets its own namespace in HtmlStartTag rather than inheriting MathML.
bool LinkTree::HtmlRulesForStartTag(const TagToken& tag) const {
  const Element& top = stack_.Top();
  if (top.ns == Namespace::kHtml || top.htmlIntegration) return true;
  if (top.mathText) return tag.Id() != T::kMglyph && tag.Id() != T::kMalignmark;
  return top.ns == Namespace::kMathMl && top.id == T::kAnnotationXml && tag.Id() == T::kSvg;
}

bool LinkTree::HtmlRulesForText() const {
  const Element& top = stack_.Top();
  return top.ns == Namespace::kHtml || top.htmlIntegration || top.mathText;
}

// Runs after the stack has settled, since both answers depend on it. Text is wanted when an open
// anchor can still use it or when it could reopen a pending one; inside a template neither
// applies.
void LinkTree::AfterToken() {
  tokenizer_.SetForeignContent(stack_.Top().ns != Namespace::kHtml);
  bool wanted = false;
  if (templateDepth_ == 0) {
    wanted = ReconstructPending() ||
             std::any_of(collecting_.begin(), collecting_.end(), [](const Anchor* a) { return a->WantsText(); });
  }
  tokenizer_.SetTextWanted(wanted);
  if (queue_.Waiting() > kMaxWaitingLinks || queue_.WaitingBytes() > kMaxWaitingBytes) LimitWaitingLinks();
}

// Drains to half of each limit, not just below it: at 4097 waiting links it goes down to 2048, so
// the next link does not start it again. It stops when no collecting anchor holds the front
// ticket, as another round would change nothing.
void LinkTree::LimitWaitingLinks() {
  while (queue_.Waiting() > kMaxWaitingLinks / 2 || queue_.WaitingBytes() > kMaxWaitingBytes / 2) {
    const LinkQueue::Ticket front = queue_.Front();
    const bool reported = std::any_of(collecting_.begin(), collecting_.end(),
                                      [&](Anchor* anchor) { return anchor->ReportEarly(front, queue_); });
    if (!reported) return;
  }
}

// ---- HTML content ----

void LinkTree::HtmlStartTag(const TagToken& tag) {
  // From here on id, not tag.Id(), names the element.
  const TagId id = tag.Id() == T::kImage ? T::kImg : tag.Id();
  switch (id) {
    case T::kHtml: case T::kHead: case T::kBody: case T::kFrameset: case T::kFrame: case T::kBasefont:
    case T::kBgsound: case T::kLink: case T::kMeta: case T::kCol: case T::kColgroup: case T::kParam:
    case T::kSource: case T::kTrack:
      return;
    case T::kBase: Base(tag); return;
    case T::kA: StartAnchor(tag); return;
    case T::kLi: case T::kDd: case T::kDt: StartListItem(id); break;
    case T::kTable: StartTable(); return;
    case T::kCaption: case T::kTbody: case T::kThead: case T::kTfoot: case T::kTr: case T::kTd: case T::kTh:
      StartTablePart(id);
      return;
    case T::kSvg: case T::kMath: {
      ReconstructAnchor();
      Element root;
      root.id = id;
      root.ns = id == T::kSvg ? Namespace::kSvg : Namespace::kMathMl;
      // The pop depends on a successful Push: after a refused one, the top is some other element
      // that must stay.
      if (Push(root) && tag.SelfClosing()) PopTop();
      return;
    }
    case T::kButton:
      // FindInScope gives 0 for "not found", which is free for that use because the bottom element
      // is never closed.
      if (const std::size_t button = stack_.FindInScope(T::kButton, Scope::kDefault)) {
        GenerateImpliedEndTags(T::kOther);
        PopThrough(button);
      }
      break;
    case T::kOption: case T::kOptgroup:
      if (stack_.Top().Is(T::kOption)) PopTop();
      break;
    default: break;
  }
  // The order matters: paragraph and heading close first, then the anchor is reopened inside what
  // remains, and only then is an image's alt handed out, so that the reopened copy gets it.
  if (ClosesParagraph(id)) CloseParagraph();
  if (IsHeading(id) && stack_.Top().ns == Namespace::kHtml && IsHeading(stack_.Top().id)) PopTop();
  if (ReconstructsFormatting(id)) ReconstructAnchor();
  if (id == T::kImg) Image(tag);
  if (id == T::kArea) Area(tag);
  if (IsVoidElement(id)) return;
  const bool pushed = PushHtml(id, tag);
  if (HasTextMode(id)) {
    const TextMode mode = TextModeOf(id);
    tokenizer_.EnterTextMode(mode);
    // Set only if the element is really on the stack, or the next end tag would pop its parent.
    // Plaintext has no end tag that leaves it, so it does not set the flag.
    textMode_ = pushed && mode != TextMode::kPlaintext;
  }
}

void LinkTree::HtmlEndTag(const TagToken& tag) {
  const TagId id = tag.Id();
  switch (id) {
    case T::kA: EndAnchor(); return;
    case T::kBody: case T::kHtml: return;
    case T::kBr: ReconstructAnchor(); return;
    case T::kP:
      // Without an open p, "</p>" makes an empty one: nothing to do here.
      if (const std::size_t p = stack_.FindInScope(T::kP, Scope::kButton)) {
        GenerateImpliedEndTags(T::kP);
        PopThrough(p);
      }
      return;
    case T::kLi: BlockEndTag(id, Scope::kListItem, false); return;
    case T::kDd: case T::kDt: BlockEndTag(id, Scope::kDefault, false); return;
    case T::kApplet: case T::kMarquee: case T::kObject: BlockEndTag(id, Scope::kDefault, true); return;
    case T::kTd: case T::kTh: case T::kCaption: BlockEndTag(id, Scope::kTable, true); return;
    case T::kTr: case T::kTbody: case T::kThead: case T::kTfoot: case T::kTable:
      if (const std::size_t index = stack_.FindInScope(id, Scope::kTable)) PopThrough(index);
      return;
    case T::kTemplate:
      if (templateDepth_ > 0) {
        // The count above says a template is open, so the search from the top finds the innermost
        // one.
        std::size_t index = stack_.Size() - 1;
        while (index > 0 && !stack_[index].Is(T::kTemplate)) --index;
        while (stack_.Top().ns == Namespace::kHtml && HasImpliedEndThoroughly(stack_.Top().id)) PopTop();
        PopThrough(index);
        ClearFormattingToMarker();
      }
      return;
    default: break;
  }
  if (IsHeading(id)) {
    if (const std::size_t heading = stack_.FindHeadingInScope()) {
      GenerateImpliedEndTags(T::kOther);
      PopThrough(heading);
    }
    return;
  }
  if (IsBlockEnd(id)) {
    BlockEndTag(id, Scope::kDefault, false);
    return;
  }
  AnyOtherEndTag(tag);
}

// With clearsFormatting, anchors listed since the element's marker are forgotten too, so that a
// link left open in a cell or object is not reopened after it.
void LinkTree::BlockEndTag(TagId id, Scope scope, bool clearsFormatting) {
  const std::size_t index = stack_.FindInScope(id, scope);
  if (index == 0) return;
  GenerateImpliedEndTags(id);
  PopThrough(index);
  if (clearsFormatting) ClearFormattingToMarker();
}

// Looks downward for an element of the same name and closes it with everything above it. A special
// element met first ends the search, and the end tag is ignored.
void LinkTree::AnyOtherEndTag(const TagToken& tag) {
  for (std::size_t i = stack_.Size() - 1; i > 0; --i) {
    const Element& element = stack_[i];
    if (element.ns == Namespace::kHtml && NamesMatch(element, tag)) {
      GenerateImpliedEndTags(tag.Id());
      PopThrough(i);
      return;
    }
    if (element.IsSpecial()) return;
  }
}

// Closes the earlier item that a new one ends: a dd closes an open dt as well as a dd, an li only
// an li. Special elements stop the search, so that an outer list's item stays open, except
// address, div and p: in "<li><p>one<li>" the second li closes both p and the first li.
void LinkTree::StartListItem(TagId id) {
  for (std::size_t i = stack_.Size() - 1; i > 0; --i) {
    const Element& element = stack_[i];
    const bool sameKind = id == T::kLi ? element.Is(T::kLi) : element.Is(T::kDd) || element.Is(T::kDt);
    if (sameKind) {
      GenerateImpliedEndTags(element.id);
      PopThrough(i);
      return;
    }
    if (element.IsSpecial() && !element.Is(T::kAddress) && !element.Is(T::kDiv) && !element.Is(T::kP)) return;
  }
}

void LinkTree::StartTable() {
  if (IsTableContext(stack_.Top())) {
    // A table start tag inside a table's own structure closes that table.
    if (const std::size_t table = stack_.FindInScope(T::kTable, Scope::kTable)) PopThrough(table);
  } else if (!quirks_) {
    CloseParagraph();
  }
  Element table;
  table.id = T::kTable;
  Push(table);
}

// Table parts outside a table are dropped; inside one, a cell, row or row
// group closes the open part it cannot nest in.
void LinkTree::StartTablePart(TagId id) {
  if (stack_.FindInScope(T::kTable, Scope::kTable) == 0) return;
  // The higher index is the inner cell; 0 means that neither kind is open.
  const std::size_t cell = std::max(stack_.FindInScope(T::kTd, Scope::kTable), stack_.FindInScope(T::kTh, Scope::kTable));
  if (cell != 0 && id != T::kCaption) {
    GenerateImpliedEndTags(T::kOther);
    PopThrough(cell);
    ClearFormattingToMarker();
  }
  if (id == T::kTr || id == T::kTbody || id == T::kThead || id == T::kTfoot) {
    if (const std::size_t row = stack_.FindInScope(T::kTr, Scope::kTable)) PopThrough(row);
  }
  if (id == T::kTbody || id == T::kThead || id == T::kTfoot) {
    PopWhileNot({T::kTable, T::kTemplate});
  } else if (id == T::kTr) {
    PopWhileNot({T::kTbody, T::kThead, T::kTfoot, T::kTable, T::kTemplate});
  } else if (id == T::kCaption) {
    PopWhileNot({T::kTable, T::kTemplate});
  } else {
    PopWhileNot({T::kTr, T::kTbody, T::kThead, T::kTfoot, T::kTable, T::kTemplate});
  }
  Element part;
  part.id = id;
  Push(part);
}

// The first base with an href settles the matter, even if its address is too long to keep: later
// ones are ignored.
void LinkTree::Base(const TagToken& tag) {
  const BoundedText* href = tag.Attribute(AttrId::kHref);
  if (templateDepth_ > 0 || sawBase_ || href == nullptr) return;
  sawBase_ = true;
  // An address too long to keep is none.
  if (!href->Cut()) sink_.OnBase(href->View());
}

void LinkTree::Area(const TagToken& tag) {
  const BoundedText* href = tag.Attribute(AttrId::kHref);
  if (templateDepth_ > 0 || href == nullptr) return;
  const BoundedText* alt = tag.Attribute(AttrId::kAlt);
  const BoundedText* title = tag.Attribute(AttrId::kTitle);
  const BoundedText none(0, true);
  FoundLink link;
  link.kind = LinkKind::kArea;
  link.href = href->View();
  link.hrefCut = href->Cut();
  link.text = ChooseLinkText(alt != nullptr ? *alt : none, title != nullptr ? title->View() : std::string_view(),
                             nullptr);
  // Added to the queue rather than sent to the sink, so that it keeps its place behind an anchor
  // that is still open.
  queue_.Add(link);
}

// Each collecting anchor hears of the image, with a null pointer when it has no alt.
void LinkTree::Image(const TagToken& tag) {
  if (templateDepth_ > 0) return;
  for (Anchor* anchor : collecting_) anchor->AddImage(tag.Attribute(AttrId::kAlt));
}

// ---- a elements ----

void LinkTree::StartAnchor(const TagToken& tag) {
  if (Anchor* open = LastAnchorInFormattingList()) {
    // "<a" inside an a closes the earlier one first.
    EndAnchor();
    // EndAnchor does nothing when the anchor is out of scope, so what is left of it is removed by
    // force. Reading open afterwards is valid even if it was released: that only puts it among the
    // spares, and both flags are then false.
    if (open->inFormattingList) RemoveFromFormattingList(open);
    if (open->onStack) EraseAt(stack_.FindAnchor(open));
  }
  ReconstructAnchor();
  Anchor* anchor = NewAnchor();
  anchor->SetAttributes(tag);
  Element element;
  element.id = T::kA;
  element.anchor = anchor;
  // The anchor is marked and listed only after a successful Push; a refused one goes straight back
  // to the spares.
  if (!Push(element)) {
    Release(anchor);
    return;
  }
  anchor->onStack = true;
  AddToFormattingList(anchor);
  Collect(anchor);
}

// The adoption agency for "a", reduced to what it does to links: the anchor
// ends, and when special elements are open inside it, each becomes a copy of
// the anchor (see Anchor) while it leaves the anchor.
void LinkTree::EndAnchor() {
  const Element& top = stack_.Top();
  // An anchor that has already left the formatting list, for example when a marker was cleared,
  // just closes.
  if (top.Is(T::kA) && !top.anchor->inFormattingList) {
    PopTop();
    return;
  }
  Anchor* anchor = LastAnchorInFormattingList();
  // Nothing listed since the last marker: the end tag is treated as in AnyOtherEndTag.
  if (anchor == nullptr) {
    for (std::size_t i = stack_.Size() - 1; i > 0; --i) {
      if (stack_[i].Is(T::kA)) {
        GenerateImpliedEndTags(T::kA);
        PopThrough(i);
        return;
      }
      if (stack_[i].IsSpecial()) return;
    }
    return;
  }
  // The element was closed earlier and is only waiting to be reopened; forgetting it here keeps
  // later text out of the link.
  if (!anchor->onStack) {
    RemoveFromFormattingList(anchor);
    return;
  }
  const std::size_t index = stack_.FindAnchor(anchor);
  if (!stack_.IsInScope(index)) return;
  // Looks for the first special element inside the anchor; without one, the anchor and all above
  // it simply close.
  std::size_t furthest = index + 1;
  while (furthest < stack_.Size() && !stack_[furthest].IsSpecial()) ++furthest;
  if (furthest == stack_.Size()) {
    PopThrough(index);
    RemoveFromFormattingList(anchor);
    return;
  }
  // Done before the erasing below, where Closed would end a still open anchor by Close instead of
  // CloseSplit.
  if (anchor->IsOpen()) {
    anchor->CloseSplit(queue_);
    collecting_.erase(std::find(collecting_.begin(), collecting_.end(), anchor));
  }
  RemoveFromFormattingList(anchor);
  // The special elements inside stay open (moved out of the anchor); the
  // anchor, its copies and the other elements inside close.
  for (std::size_t i = stack_.Size() - 1; i > index; --i) {
    if (!stack_[i].IsSpecial()) EraseAt(i);
  }
  EraseAt(index);
}

// A null entry is a marker. An old anchor dropped here may still be on the stack; Release then
// leaves it alone until Closed.
void LinkTree::AddToFormattingList(Anchor* entry) {
  if (formatting_.size() >= kMaxFormattingEntries) {
    // Only the oldest entries go; they lie behind markers long left open.
    Anchor* oldest = formatting_.front();
    formatting_.erase(formatting_.begin());
    if (oldest != nullptr) {
      oldest->inFormattingList = false;
      Release(oldest);
    }
  }
  formatting_.push_back(entry);
  if (entry != nullptr) entry->inFormattingList = true;
}

// Takes the marker off too; without one, the whole list is emptied.
void LinkTree::ClearFormattingToMarker() {
  while (!formatting_.empty()) {
    Anchor* entry = formatting_.back();
    formatting_.pop_back();
    if (entry == nullptr) return;
    entry->inFormattingList = false;
    Release(entry);
  }
}

void LinkTree::RemoveFromFormattingList(Anchor* anchor) {
  const auto at = std::find(formatting_.rbegin(), formatting_.rend(), anchor);
  if (at == formatting_.rend()) return;
  // A reverse iterator's base() is one past its element, hence the step before converting.
  formatting_.erase(std::next(at).base());
  anchor->inFormattingList = false;
  Release(anchor);
}

// Null for an empty list and for a marker at the end, so anchors before a marker stay out of reach
// until it is cleared. StartAnchor ends the earlier anchor first, so looking at the last entry is
// enough.
Anchor* LinkTree::LastAnchorInFormattingList() const { return formatting_.empty() ? nullptr : formatting_.back(); }

bool LinkTree::ReconstructPending() const {
  const Anchor* last = LastAnchorInFormattingList();
  return last != nullptr && !last->onStack;
}

// An a element closed by something else than its end tag is opened again,
// as a copy, by the next text or inline element.
void LinkTree::ReconstructAnchor() {
  if (!ReconstructPending()) return;
  Anchor* original = formatting_.back();
  Anchor* copy = NewAnchor();
  copy->CopyAttributes(*original);
  Element element;
  element.id = T::kA;
  element.anchor = copy;
  if (!Push(element)) {
    Release(copy);
    return;
  }
  copy->onStack = true;
  formatting_.back() = copy;
  copy->inFormattingList = true;
  // The flag must be cleared before Release, which refuses an anchor still listed; the attributes
  // have been copied by then.
  original->inFormattingList = false;
  Release(original);
  Collect(copy);
}

// An anchor in a template or without an href still takes part in the stack and the formatting
// list, because it affects how later tags nest, but it yields no link.
void LinkTree::Collect(Anchor* anchor) {
  if (templateDepth_ > 0 || !anchor->HasHref()) return;
  anchor->Open(queue_);
  collecting_.push_back(anchor);
}

Anchor* LinkTree::NewAnchor() {
  if (spareAnchors_.empty()) {
    anchors_.push_back(std::make_unique<Anchor>());
    return anchors_.back().get();
  }
  Anchor* anchor = spareAnchors_.back();
  spareAnchors_.pop_back();
  anchor->pooled = false;
  return anchor;
}

// May be called whenever one holder lets go: the anchor returns to the spares only when both flags
// are clear, and pooled keeps it from being put there twice.
void LinkTree::Release(Anchor* anchor) {
  if (anchor->pooled || anchor->onStack || anchor->inFormattingList) return;
  anchor->pooled = true;
  spareAnchors_.push_back(anchor);
}

// ---- Foreign content ----

void LinkTree::ForeignStartTag(const TagToken& tag) {
  if (BreaksOut(tag)) {
    PopToHtmlOrIntegrationPoint();
    HtmlStartTag(tag);
    return;
  }
  Element element;
  element.id = tag.Id();
  // A foreign child takes the namespace of its parent, so this must be read before the push.
  element.ns = stack_.Top().ns;
  if (element.id == T::kOther) element.name = NameHash(tag.Name());
  if (element.ns == Namespace::kSvg) {
    element.htmlIntegration = element.id == T::kForeignObject || element.id == T::kDesc || element.id == T::kTitle;
  } else {
    element.htmlIntegration = element.id == T::kAnnotationXml && AnnotatesHtml(tag);
    element.mathText = element.id == T::kMi || element.id == T::kMo || element.id == T::kMn ||
                       element.id == T::kMs || element.id == T::kMtext;
  }
  if (Push(element) && tag.SelfClosing()) PopTop();
}

// Searches down the foreign elements for the name. On reaching an HTML element it hands the tag to
// the HTML rules, so "</div>" inside an svg can still close a div around it.
void LinkTree::ForeignEndTag(const TagToken& tag) {
  if (tag.Id() == T::kBr || tag.Id() == T::kP) {
    PopToHtmlOrIntegrationPoint();
    HtmlEndTag(tag);
    return;
  }
  for (std::size_t i = stack_.Size() - 1; i > 0;) {
    if (NamesMatch(stack_[i], tag)) {
      PopThrough(i);
      return;
    }
    --i;
    if (stack_[i].ns == Namespace::kHtml) {
      HtmlEndTag(tag);
      return;
    }
  }
}

// Has no check of the stack's size: it relies on an HTML element at the bottom.
void LinkTree::PopToHtmlOrIntegrationPoint() {
  for (;;) {
    const Element& top = stack_.Top();
    if (top.ns == Namespace::kHtml || top.htmlIntegration || top.mathText) return;
    PopTop();
  }
}

// ---- The stack ----

bool LinkTree::PushHtml(TagId id, const TagToken& tag) {
  Element element;
  element.id = id;
  if (id == T::kOther) element.name = NameHash(tag.Name());
  return Push(element);
}

// Gives false when the stack refuses the element; nothing else has changed then but the serial,
// and callers must not pop in return. The serial lets anchors match a segment's end to its
// beginning, even when the element is later erased from the middle.
bool LinkTree::Push(Element element) {
  element.serial = ++serial_;
  if (!stack_.Push(element)) return false;
  if (element.ns == Namespace::kHtml) {
    if (PushesMarker(element.id)) AddToFormattingList(nullptr);
    if (element.id == T::kTemplate) ++templateDepth_;
  }
  if (element.IsSpecial()) {
    for (Anchor* anchor : collecting_) anchor->BeginSegment(element.serial, queue_);
  }
  return true;
}

void LinkTree::PopTop() { Closed(stack_.Pop()); }

// Closes the element at index and all above it, but leaves the bottom one, even for index 0.
void LinkTree::PopThrough(std::size_t index) {
  while (stack_.Size() > index && stack_.Size() > 1) PopTop();
}

void LinkTree::EraseAt(std::size_t index) {
  if (index > 0) Closed(stack_.Erase(index));
}

// Every removal from the stack comes through here, which keeps templateDepth_, collecting_ and the
// anchors' flags in step with it. onStack is cleared before Release, or the anchor would not
// return to the spares.
void LinkTree::Closed(const Element& element) {
  if (element.Is(T::kTemplate)) --templateDepth_;
  if (Anchor* anchor = element.anchor) {
    anchor->onStack = false;
    if (anchor->IsOpen()) {
      anchor->Close(queue_);
      collecting_.erase(std::find(collecting_.begin(), collecting_.end(), anchor));
    }
    Release(anchor);
  }
  if (element.IsSpecial()) {
    for (Anchor* anchor : collecting_) anchor->EndSegment(element.serial, queue_);
  }
}

void LinkTree::CloseParagraph() {
  const std::size_t p = stack_.FindInScope(T::kP, Scope::kButton);
  if (p == 0) return;
  GenerateImpliedEndTags(T::kP);
  PopThrough(p);
}

// Stops at except, so that the caller's own target is left for its PopThrough.
void LinkTree::GenerateImpliedEndTags(TagId except) {
  for (;;) {
    const Element& top = stack_.Top();
    if (top.ns != Namespace::kHtml || !HasImpliedEnd(top.id) || top.id == except) return;
    PopTop();
  }
}

// Only HTML elements count as stops, so a foreign element with the same id is popped; the bottom
// element remains if no stop is found.
void LinkTree::PopWhileNot(std::initializer_list<TagId> stops) {
  while (stack_.Size() > 1) {
    const Element& top = stack_.Top();
    if (top.ns == Namespace::kHtml && std::find(stops.begin(), stops.end(), top.id) != stops.end()) return;
    PopTop();
  }
}

}  // namespace linkhaul

// The "in body" rules, with what the table modes do to open elements.
#include <algorithm>

#include "html/tree_construction.h"

namespace linkhaul {
namespace {

using T = TagId;

}  // namespace

// Here, beside its callers, so that it is inlined into them (PlainStartTag
// then reads the element's flags once).
inline void TreeConstruction::PushPlain(TagId id, std::uint64_t name) {
  const std::uint32_t serial = ++serial_;
  if (!stack_.Push(id, Namespace::kHtml, false, false, serial, name, nullptr)) return;
  // A marker (template, object, ...) changes the formatting list, and a
  // special element inside an anchor gathering text starts a segment;
  // anything else the tokenizer is told stays as it was.
  using namespace element_flags;
  const std::uint32_t flags = kTable[static_cast<std::size_t>(id)];
  if ((flags & (kMarker | kSpecial)) == 0 || ((flags & kMarker) == 0 && collecting_.empty())) return;
  PushedThenTell(id, serial);
}

// Most start tags (span, div, section, p, br, ...), with an HTML current
// node: the rules of HtmlStartTag that any tag may meet, without its
// dispatch on names (nor the registers it saves). The tokenizer is told
// what changed; mostly nothing did.
inline void TreeConstruction::PlainStartTag(const TagToken& tag) {
  const TagId id = tag.Id();
  // Mostly the tag only pushes: calls that return come after this test.
  if ((Is(kFramesetOk) && EndsFramesetOk(id)) || (ClosesParagraph(id) && stack_.AnyOpen(T::kP)) ||
      (ReconstructsFormatting(id) && ReconstructPending())) {
    PlainStartTagThenTell(tag);
    return;
  }
  if (IsVoidElement(id)) {
    sawTag_ = true;  // pushes nothing
    return;
  }
  // A name without a TagId is hashed in a call of its own (not in line),
  // so that this function makes only last calls and saves no registers.
  if (id == T::kOther) {
    PushOther(tag);
    return;
  }
  PushPlain(id, 0);
}

void TreeConstruction::PushOther(const TagToken& tag) { PushPlain(T::kOther, NameHash(tag.Name())); }

// The usual tags take calls that end their work (and save no registers
// here); the rest go the full way. Here, beside PlainStartTag, so that the
// most usual tags go to their push in line.
void TreeConstruction::OnStartTag(const TagToken& tag) {
  if (!Is(kFrameset) && stack_.Top().ns == Namespace::kHtml) {
    // Most start tags (span, div, p, ...) have no rule of their own; an
    // anchor, the tag most often asked for, skips the dispatch on names.
    if (IsPlainStart(tag.Id())) {
      PlainStartTag(tag);
      return;
    }
    if (tag.Id() == T::kA) {
      StartAnchor(tag);
      return;
    }
    if (IsFormattingElement(tag.Id())) {
      FormattingStartTag(tag);
      return;
    }
    if (tag.Id() == T::kLi || tag.Id() == T::kDd || tag.Id() == T::kDt) {
      ListItemStartTag(tag);
      return;
    }
    if (IsHeading(tag.Id())) {
      HeadingStartTag(tag);
      return;
    }
  }
  OnStartTagFully(tag);
}

void TreeConstruction::PlainStartTagThenTell(const TagToken& tag) {
  sawTag_ = true;
  PlainStartTagFully(tag);
  AfterToken();
}

void TreeConstruction::PlainStartTagFully(const TagToken& tag) {
  const TagId id = tag.Id();
  if (Is(kFramesetOk) && EndsFramesetOk(id)) ContentSeen();
  if (ClosesParagraph(id)) CloseParagraph();
  if (ReconstructsFormatting(id)) Reconstruct();
  if (!IsVoidElement(id)) PushHtml(id, tag);
}

void TreeConstruction::HtmlStartTag(const TagToken& tag) {
  if (IsPlainStart(tag.Id())) {
    PlainStartTagFully(tag);
    return;
  }
  const TagId id = tag.Id() == T::kImage ? T::kImg : tag.Id();
  // A tag with a rule here is no plain start: element_kinds.cpp names each
  // of them, to leave them out of kPlainStart.
  switch (id) {
    case T::kFrameset: StartFrameset(); return;
    case T::kBody: ContentSeen(); return;
    case T::kHtml: case T::kHead: case T::kFrame: case T::kBasefont: case T::kBgsound: case T::kLink:
    case T::kMeta: case T::kParam: case T::kSource: case T::kTrack:
      return;
    case T::kBase: Base(tag); return;
    case T::kA:
      // It tells the tokenizer, and OnStartTagFully again: telling twice
      // changes nothing.
      StartAnchor(tag);
      return;
    case T::kSelect: StartSelect(tag); return;
    case T::kForm: StartForm(tag); return;
    case T::kTable: StartTable(); return;
    case T::kCaption: case T::kCol: case T::kColgroup: case T::kTbody: case T::kThead: case T::kTfoot: case T::kTr:
    case T::kTd: case T::kTh:
      StartTablePart(id);
      return;
    case T::kSvg: case T::kMath: {
      Reconstruct();
      if (PushForeign(id, id == T::kSvg ? Namespace::kSvg : Namespace::kMathMl) && tag.SelfClosing()) PopTop();
      return;
    }
    case T::kLi: case T::kDd: case T::kDt: StartListItem(id); break;
    case T::kButton:
      if (const std::size_t button = stack_.FindInScope(T::kButton, Scope::kDefault)) {
        GenerateImpliedEndTags(T::kOther);
        PopThrough(button);
      }
      break;
    case T::kOption: case T::kOptgroup:
      if (stack_.Top().Is(T::kOption)) PopTop();
      break;
    case T::kInput:
      // An input ends the select it stands in (other form controls stay in).
      if (const std::size_t select = stack_.FindInScope(T::kSelect, Scope::kDefault)) PopThrough(select);
      break;
    default:
      if (IsFormattingElement(id)) {
        StartFormatting(id, tag);
        return;
      }
      break;
  }
  if (Is(kFramesetOk) && EndsFramesetOk(id) && !tag.AttributeIs(AttrId::kType, "hidden")) ContentSeen();
  if (ClosesParagraph(id)) CloseParagraph();
  if (IsHeading(id) && stack_.Top().ns == Namespace::kHtml && IsHeading(stack_.Top().id)) PopTop();
  if (ReconstructsFormatting(id)) Reconstruct();
  if (id == T::kImg) Image(tag);
  if (id == T::kArea) Area(tag);
  if (IsVoidElement(id)) return;
  const bool pushed = PushHtml(id, tag);
  if (HasTextMode(id)) EnterTextMode(id, pushed);
}

void TreeConstruction::EnterTextMode(TagId id, bool pushed) {
  const TextMode mode = TextModeOf(id);
  tokenizer_.EnterTextMode(mode);
  Set(kTextMode, pushed && mode != TextMode::kPlaintext);
}

void TreeConstruction::HtmlEndTag(const TagToken& tag) {
  const TagId id = tag.Id();
  switch (id) {
    case T::kBody: case T::kHtml: return;
    case T::kBr:
      ContentSeen();
      Reconstruct();
      return;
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
      if (const std::size_t index = stack_.FindInScope(id, Scope::kTable)) {
        EndCellOrCaption();
        PopThrough(std::min(index, stack_.Size()));
      }
      return;
    case T::kSelect:
      if (const std::size_t select = stack_.FindInScope(T::kSelect, Scope::kDefault)) PopThrough(select);
      return;
    case T::kForm: EndForm(); return;
    case T::kTemplate:
      if (Is(kInTemplate)) {
        std::size_t index = stack_.Size() - 1;
        while (index > 0 && !stack_[index].Is(T::kTemplate)) --index;
        while (stack_.Top().ns == Namespace::kHtml && HasImpliedEndThoroughly(stack_.Top().id)) PopTop();
        PopThrough(index);
        ClearFormattingToMarker();
      }
      return;
    default: break;
  }
  if (IsFormattingElement(id)) {
    EndFormatting(tag);
  } else if (IsHeading(id)) {
    if (const std::size_t heading = stack_.FindHeadingInScope()) {
      GenerateImpliedEndTags(T::kOther);
      PopThrough(heading);
    }
  } else if (IsBlockEnd(id)) {
    BlockEndTag(id, Scope::kDefault, false);
  } else {
    AnyOtherEndTag(tag);
  }
}

void TreeConstruction::BlockEndTag(TagId id, Scope scope, bool clearsFormatting) {
  const std::size_t index = stack_.FindInScope(id, scope);
  if (index == 0) return;
  GenerateImpliedEndTags(id);
  PopThrough(index);
  if (clearsFormatting) ClearFormattingToMarker();
}

void TreeConstruction::AnyOtherEndTag(const TagToken& tag) {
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

// "<li>", "<dd>", "<dt>" with an HTML current node: what HtmlStartTag does
// for them, without its dispatch on names.
void TreeConstruction::ListItemStartTag(const TagToken& tag) {
  // Each of them ends the frameset's chance and an open p, reopens no
  // formatting element, and is pushed (element_kinds.cpp checks so).
  // Mostly none of these has work, nor does the search for an item to
  // end: then the push is all, and it tells the tokenizer what changed.
  const bool ended = StartListItem(tag.Id());
  if (!ended && !Is(kFramesetOk) && !stack_.AnyOpen(T::kP)) {
    PushPlain(tag.Id(), 0);
    return;
  }
  sawTag_ = true;
  if (Is(kFramesetOk)) ContentSeen();
  CloseParagraph();
  Push(tag.Id());
  AfterToken();
}

// "<h1>" to "<h6>" with an HTML current node, likewise: each ends an open
// p and a heading that is the current node, reopens no formatting element,
// and is pushed (element_kinds.cpp checks so).
void TreeConstruction::HeadingStartTag(const TagToken& tag) {
  // Mostly with no p open and no heading as the current node: then the
  // push is all, and it tells the tokenizer what changed.
  if (!stack_.AnyOpen(T::kP) && !IsHeading(stack_.Top().id)) {
    PushPlain(tag.Id(), 0);
    return;
  }
  sawTag_ = true;
  CloseParagraph();
  if (stack_.Top().ns == Namespace::kHtml && IsHeading(stack_.Top().id)) PopTop();
  Push(tag.Id());
  AfterToken();
}

bool TreeConstruction::StartListItem(TagId id) {
  for (std::size_t i = stack_.Size() - 1; i > 0; --i) {
    const Element& element = stack_[i];
    const bool sameKind = id == T::kLi ? element.Is(T::kLi) : element.Is(T::kDd) || element.Is(T::kDt);
    if (sameKind) {
      GenerateImpliedEndTags(element.id);
      PopThrough(i);
      return true;
    }
    if (element.IsSpecial() && !element.Is(T::kAddress) && !element.Is(T::kDiv) && !element.Is(T::kP)) return false;
  }
  return false;
}

void TreeConstruction::StartTable() {
  ContentSeen();
  if (stack_.InTableMode()) {
    // A table start tag in a table (not in a cell) closes that table.
    if (const std::size_t table = stack_.FindInScope(T::kTable, Scope::kTable)) PopThrough(table);
  }
  if (!quirks_) CloseParagraph();
  Push(T::kTable);
}

// Table parts outside a table are dropped; inside one, a part ends the
// cell or caption it stands in, and the open part it cannot nest in. A col
// or colgroup only closes parts (what it opens holds no links).
void TreeConstruction::StartTablePart(TagId id) {
  if (stack_.FindInScope(T::kTable, Scope::kTable) == 0) return;
  EndCellOrCaption();
  if (id == T::kCol || id == T::kColgroup) {
    PopWhileNot({T::kTable, T::kTemplate});
    return;
  }
  if (id == T::kTr || id == T::kTbody || id == T::kThead || id == T::kTfoot) {
    if (const std::size_t row = stack_.FindInScope(T::kTr, Scope::kTable)) PopThrough(row);
  }
  if (id == T::kTbody || id == T::kThead || id == T::kTfoot || id == T::kCaption) {
    PopWhileNot({T::kTable, T::kTemplate});
  } else if (id == T::kTr) {
    PopWhileNot({T::kTbody, T::kThead, T::kTfoot, T::kTable, T::kTemplate});
  } else {
    PopWhileNot({T::kTr, T::kTbody, T::kThead, T::kTfoot, T::kTable, T::kTemplate});
  }
  Push(id);
}

void TreeConstruction::EndCellOrCaption() {
  std::size_t part = std::max(stack_.FindInScope(T::kTd, Scope::kTable), stack_.FindInScope(T::kTh, Scope::kTable));
  if (part == 0) part = stack_.FindInScope(T::kCaption, Scope::kTable);
  if (part == 0) return;
  GenerateImpliedEndTags(T::kOther);
  PopThrough(part);
  ClearFormattingToMarker();
}

// A select inside a select closes the outer one and is dropped.
void TreeConstruction::StartSelect(const TagToken& tag) {
  if (const std::size_t open = stack_.FindInScope(T::kSelect, Scope::kDefault)) {
    PopThrough(open);
    return;
  }
  ContentSeen();
  Reconstruct();
  PushHtml(T::kSelect, tag);
}

// While a form is open (by the form element pointer, which only "</form>"
// clears), another form start tag is dropped; "</form>" takes the form off
// the stack and leaves open what is inside it.
void TreeConstruction::StartForm(const TagToken& tag) {
  if (form_ != 0 && !Is(kInTemplate)) return;
  CloseParagraph();
  if (PushHtml(T::kForm, tag) && !Is(kInTemplate)) form_ = stack_.Top().serial;
}

void TreeConstruction::EndForm() {
  if (Is(kInTemplate)) {
    BlockEndTag(T::kForm, Scope::kDefault, false);
    return;
  }
  const std::uint32_t form = form_;
  form_ = 0;
  const std::size_t index = form == 0 ? 0 : stack_.FindSerial(form);
  if (index == 0 || !stack_.IsInScope(index)) return;
  GenerateImpliedEndTags(T::kOther);
  EraseAt(stack_.FindSerial(form));
}

void TreeConstruction::Base(const TagToken& tag) {
  const BoundedText* href = tag.Attribute(AttrId::kHref);
  if (Is(kInTemplate) || sawBase_ || href == nullptr) return;
  sawBase_ = true;
  // An address too long to keep is none.
  if (!href->Cut()) sink_.OnBase(href->View());
}

void TreeConstruction::Area(const TagToken& tag) {
  const BoundedText* href = tag.Attribute(AttrId::kHref);
  if (Is(kInTemplate) || href == nullptr) return;
  const BoundedText* alt = tag.Attribute(AttrId::kAlt);
  const BoundedText* title = tag.Attribute(AttrId::kTitle);
  const BoundedText none(0, true);
  FoundLink link;
  link.kind = LinkKind::kArea;
  link.href = href->View();
  link.hrefCut = href->Cut();
  link.text = ChooseLinkText(alt != nullptr ? *alt : none, title != nullptr ? title->View() : std::string_view(),
                             nullptr);
  queue_.Add(link);
}

void TreeConstruction::Image(const TagToken& tag) {
  if (Is(kInTemplate)) return;
  for (Anchor* anchor : collecting_) anchor->AddImage(tag.Attribute(AttrId::kAlt));
}

}  // namespace linkhaul

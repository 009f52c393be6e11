#pragma once
// What the tree construction rules need to know of each element name: one
// table of flags, read inline, since every tag asks it several questions.
#include <array>
#include <cstdint>

#include "html/html_tokenizer.h"
#include "html/tag_names.h"

namespace linkhaul {

enum class Namespace : std::uint8_t { kHtml, kSvg, kMathMl };

namespace element_flags {

enum : std::uint32_t {
  kVoid = 1u << 0,
  kClosesP = 1u << 1,
  kNoReconstruct = 1u << 2,
  kMarker = 1u << 3,
  kImpliedEnd = 1u << 4,
  kImpliedEndThoroughly = 1u << 5,
  kBlockEnd = 1u << 6,
  kRcdata = 1u << 7,
  kRawtext = 1u << 8,
  kScript = 1u << 9,
  kPlaintext = 1u << 10,
  kBreakout = 1u << 11,
  kSpecial = 1u << 12,
  kScopeBound = 1u << 13,
  kEndsFramesetOk = 1u << 14,
  kFormatting = 1u << 15,
  kForeignBoundary = 1u << 16,  // special and bounding scopes in SVG or MathML (see IsSpecial)
  kOwnEnd = 1u << 17,
  kPlainStart = 1u << 18,
};

// Indexed by TagId.
extern const std::array<std::uint32_t, kTagIdCount> kTable;

inline bool Has(TagId id, std::uint32_t flags) { return (kTable[static_cast<std::size_t>(id)] & flags) != 0; }

}  // namespace element_flags

// HTML elements, by the name of their start tag.
inline bool IsVoidElement(TagId id) { return element_flags::Has(id, element_flags::kVoid); }
// "address", "div", "p", "h1", "li", ... close an open p first.
inline bool ClosesParagraph(TagId id) { return element_flags::Has(id, element_flags::kClosesP); }
// Whether the start tag reconstructs the active formatting elements first.
inline bool ReconstructsFormatting(TagId id) { return !element_flags::Has(id, element_flags::kNoReconstruct); }
// a, b, big, code, em, font, i, nobr, s, small, strike, strong, tt, u.
inline bool IsFormattingElement(TagId id) { return element_flags::Has(id, element_flags::kFormatting); }
// applet, marquee, object, template, td, th, caption.
inline bool PushesMarker(TagId id) { return element_flags::Has(id, element_flags::kMarker); }
// The elements that "generate implied end tags" closes.
inline bool HasImpliedEnd(TagId id) { return element_flags::Has(id, element_flags::kImpliedEnd); }
inline bool HasImpliedEndThoroughly(TagId id) { return element_flags::Has(id, element_flags::kImpliedEndThoroughly); }
// The end tags that close such an element when it is in scope.
inline bool IsBlockEnd(TagId id) { return element_flags::Has(id, element_flags::kBlockEnd); }
// An HTML element whose end tag, when the element is the current node, does
// no more than close it: span, div, p, li, h1, ... (not a formatting
// element, a table part, a form or any element with a rule of its own).
// HtmlStartTag does no more for it than any element: it may end a p
// element and the frameset's chance, reopen formatting elements, and push
// it (unless void). No rule of its own, no text mode, no formatting entry.
inline bool IsPlainStart(TagId id) { return element_flags::Has(id, element_flags::kPlainStart); }
inline bool HasOwnEnd(TagId id) { return element_flags::Has(id, element_flags::kOwnEnd); }
// An element whose content the tokenizer reads in a text mode.
inline bool HasTextMode(TagId id) {
  using namespace element_flags;
  return Has(id, kRcdata | kRawtext | kScript | kPlaintext);
}
TextMode TextModeOf(TagId id);
// A start tag that shows the page has content, so that a frameset can no
// longer replace its body.
inline bool EndsFramesetOk(TagId id) { return element_flags::Has(id, element_flags::kEndsFramesetOk); }
// A start tag that ends foreign content (font only with color, face or
// size; the caller checks those).
inline bool BreaksOutOfForeignContent(TagId id) { return element_flags::Has(id, element_flags::kBreakout); }

// The elements of the standard's "special" category, in their namespace.
inline bool IsSpecial(TagId id, Namespace ns) {
  using namespace element_flags;
  if (ns == Namespace::kHtml) return Has(id, kSpecial);
  return Has(id, kForeignBoundary) && (ns == Namespace::kSvg) == (id == TagId::kForeignObject || id == TagId::kDesc ||
                                                                   id == TagId::kTitle);
}

enum class Scope : std::uint8_t { kDefault, kListItem, kButton, kTable };

inline bool BoundsScope(TagId id, Namespace ns, Scope scope) {
  using namespace element_flags;
  if (ns != Namespace::kHtml) return scope != Scope::kTable && IsSpecial(id, ns);
  switch (scope) {
    case Scope::kTable: return id == TagId::kHtml || id == TagId::kTable || id == TagId::kTemplate;
    case Scope::kListItem:
      if (id == TagId::kOl || id == TagId::kUl) return true;
      break;
    case Scope::kButton:
      if (id == TagId::kButton) return true;
      break;
    case Scope::kDefault: break;
  }
  return Has(id, kScopeBound);
}

}  // namespace linkhaul

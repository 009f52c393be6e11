#pragma once
// What the tree construction rules need to know of each element name.
#include <cstdint>

#include "links/html_tokenizer.h"
#include "links/tag_names.h"

namespace linkhaul {

enum class Namespace : std::uint8_t { kHtml, kSvg, kMathMl };

// HTML elements, by the name of their start tag.
bool IsVoidElement(TagId id);
// "address", "div", "p", "h1", "li", ... close an open p first.
bool ClosesParagraph(TagId id);
// Whether the start tag reconstructs the active formatting elements first.
bool ReconstructsFormatting(TagId id);
// a, b, big, code, em, font, i, nobr, s, small, strike, strong, tt, u.
bool IsFormattingElement(TagId id);
// applet, marquee, object, template, td, th, caption.
bool PushesMarker(TagId id);
// The elements that "generate implied end tags" closes.
bool HasImpliedEnd(TagId id);
bool HasImpliedEndThoroughly(TagId id);
// The end tags that close such an element when it is in scope.
bool IsBlockEnd(TagId id);
// An element whose content the tokenizer reads in a text mode.
bool HasTextMode(TagId id);
TextMode TextModeOf(TagId id);
// A start tag that shows the page has content, so that a frameset can no
// longer replace its body.
bool EndsFramesetOk(TagId id);
// A start tag that ends foreign content (font only with color, face or
// size; the caller checks those).
bool BreaksOutOfForeignContent(TagId id);

// The elements of the standard's "special" category, in their namespace.
bool IsSpecial(TagId id, Namespace ns);

enum class Scope : std::uint8_t { kDefault, kListItem, kButton, kTable };
bool BoundsScope(TagId id, Namespace ns, Scope scope);

}  // namespace linkhaul

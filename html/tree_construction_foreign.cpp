// Foreign content: SVG and MathML, where HTML elements are no links unless
// an integration point makes their content HTML again.
#include "html/tree_construction.h"

namespace linkhaul {
namespace {

using T = TagId;

bool BreaksOut(const TagToken& tag) {
  if (!BreaksOutOfForeignContent(tag.Id())) return false;
  // A font tag breaks out only with a color, face or size: "<font size=2>" does, "<font class=x>"
  // stays foreign.
  if (tag.Id() != T::kFont) return true;
  return tag.Attribute(AttrId::kColor) != nullptr || tag.Attribute(AttrId::kFace) != nullptr ||
         tag.Attribute(AttrId::kSize) != nullptr;
}

}  // namespace

void TreeConstruction::ForeignStartTag(const TagToken& tag) {
  if (BreaksOut(tag)) {
    PopToHtmlOrIntegrationPoint();
    HtmlStartTag(tag);
    return;
  }
  const TagId id = tag.Id();
  // The new element takes the current node's namespace, which also decides which integration
  // points apply below.
  const Namespace ns = stack_.Top().ns;
  bool htmlIntegration = false;
  bool mathText = false;
  if (ns == Namespace::kSvg) {
    htmlIntegration = id == T::kForeignObject || id == T::kDesc || id == T::kTitle;
  } else {
    htmlIntegration = id == T::kAnnotationXml && (tag.AttributeIs(AttrId::kEncoding, "text/html") ||
                                                  tag.AttributeIs(AttrId::kEncoding, "application/xhtml+xml"));
    mathText = id == T::kMi || id == T::kMo || id == T::kMn || id == T::kMs || id == T::kMtext;
  }
  const std::uint64_t name = id == T::kOther ? NameHash(tag.Name()) : 0;
  // Popped only if the push succeeded; otherwise the parent would go instead.
  if (PushForeign(id, ns, name, htmlIntegration, mathText) && tag.SelfClosing()) PopTop();
}

void TreeConstruction::ForeignEndTag(const TagToken& tag) {
  if (tag.Id() == T::kBr || tag.Id() == T::kP) {
    PopToHtmlOrIntegrationPoint();
    HtmlEndTag(tag);
    return;
  }
  // Given html, div, svg, g, "</div>" matches neither g nor svg, then meets the HTML div and goes
  // to HtmlEndTag. Index 0 is never matched here.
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

// The element stopped at stays open. There is no check for an empty stack, so one such element
// must always lie below.
void TreeConstruction::PopToHtmlOrIntegrationPoint() {
  for (;;) {
    const Element& top = stack_.Top();
    if (top.ns == Namespace::kHtml || top.htmlIntegration || top.mathText) return;
    PopTop();
  }
}

}  // namespace linkhaul

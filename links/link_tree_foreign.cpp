// Foreign content: SVG and MathML, where HTML elements are no links unless
// an integration point makes their content HTML again.
#include "links/link_tree.h"

namespace linkhaul {
namespace {

using T = TagId;

// A font tag leaves foreign content only with a color, face or size attribute: <font size=2>
// breaks out, <font class=x> stays an SVG or MathML element.
bool BreaksOut(const TagToken& tag) {
  if (!BreaksOutOfForeignContent(tag.Id())) return false;
  if (tag.Id() != T::kFont) return true;
  return tag.Attribute(AttrId::kColor) != nullptr || tag.Attribute(AttrId::kFace) != nullptr ||
         tag.Attribute(AttrId::kSize) != nullptr;
}

}  // namespace

void LinkTree::ForeignStartTag(const TagToken& tag) {
  if (BreaksOut(tag)) {
    // Pops first, so that the HTML rules see an HTML element or integration point on top.
    PopToHtmlOrIntegrationPoint();
    HtmlStartTag(tag);
    return;
  }
  Element element;
  element.id = tag.Id();
  element.ns = stack_.Top().ns;
  // Unlisted names all share kOther, so the hash is what tells them apart.
  if (element.id == T::kOther) element.name = NameHash(tag.Name());
  if (element.ns == Namespace::kSvg) {
    element.htmlIntegration = element.id == T::kForeignObject || element.id == T::kDesc || element.id == T::kTitle;
  } else {
    element.htmlIntegration = element.id == T::kAnnotationXml && (tag.AttributeIs(AttrId::kEncoding, "text/html") ||
                                                                  tag.AttributeIs(AttrId::kEncoding,
                                                                                  "application/xhtml+xml"));
    element.mathText = element.id == T::kMi || element.id == T::kMo || element.id == T::kMn ||
                       element.id == T::kMs || element.id == T::kMtext;
  }
  // Pops only what was pushed; after a refused Push, PopTop would close the parent instead.
  if (Push(element) && tag.SelfClosing()) PopTop();
}

void LinkTree::ForeignEndTag(const TagToken& tag) {
  if (tag.Id() == T::kBr || tag.Id() == T::kP) {
    PopToHtmlOrIntegrationPoint();
    HtmlEndTag(tag);
    return;
  }
  // Walks down from the top but never matches index 0. With html, svg, g open, </svg> matches at
  // index 1 and closes g too.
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

// Has no check for an empty stack, so it relies on an HTML element lying at the bottom.
void LinkTree::PopToHtmlOrIntegrationPoint() {
  for (;;) {
    const Element& top = stack_.Top();
    if (top.ns == Namespace::kHtml || top.htmlIntegration || top.mathText) return;
    PopTop();
  }
}

}  // namespace linkhaul

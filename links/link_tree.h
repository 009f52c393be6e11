#pragma once
// The tree construction rules that decide a page's links, applied to the
// tokenizer's tags as they come: which elements are open (in HTML, SVG or
// MathML), where an a element ends (its end tag, the next "<a", an element
// closing around it, the end of the page), when the parser reopens it or
// splits it, template contents (never links), foreign content (no HTML
// links but in its integration points), and the text modes of raw-text,
// RCDATA, script and plaintext elements. The rest of tree construction
// (head and table insertion modes, foster parenting, most of the adoption
// agency) is left out: it moves nodes but makes no link, and changes little
// of a link's text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "links/anchor.h"
#include "links/found_link.h"
#include "links/html_tokenizer.h"
#include "links/link_queue.h"
#include "links/open_elements.h"

namespace linkhaul {

class LinkTree final : public TokenHandler {
 public:
  explicit LinkTree(LinkSink& sink);
  LinkTree(const LinkTree&) = delete;
  LinkTree& operator=(const LinkTree&) = delete;

  void Feed(std::string_view utf8) { tokenizer_.Feed(utf8); }
  // The end of the page: every open element closes, every link goes out.
  void Finish();

  void OnStartTag(const TagToken& tag) override;
  void OnEndTag(const TagToken& tag) override;
  void OnText(std::string_view text) override;
  void OnDoctype(std::string_view name) override;

 private:
  // Which rules a token follows: HTML content's, or foreign content's.
  bool HtmlRulesForStartTag(const TagToken& tag) const;
  bool HtmlRulesForText() const;

  void HtmlStartTag(const TagToken& tag);
  void HtmlEndTag(const TagToken& tag);
  void ForeignStartTag(const TagToken& tag);
  void ForeignEndTag(const TagToken& tag);
  void AnyOtherEndTag(const TagToken& tag);
  void BlockEndTag(TagId id, Scope scope, bool clearsFormatting);

  void StartAnchor(const TagToken& tag);
  void EndAnchor();
  void StartListItem(TagId id);
  void StartTable();
  void StartTablePart(TagId id);
  void Base(const TagToken& tag);
  void Area(const TagToken& tag);
  void Image(const TagToken& tag);

  bool PushHtml(TagId id, const TagToken& tag);
  bool Push(Element element);
  void PopTop();
  void PopThrough(std::size_t index);
  void EraseAt(std::size_t index);
  void Closed(const Element& element);
  void CloseParagraph();
  void GenerateImpliedEndTags(TagId except);
  void PopWhileNot(std::initializer_list<TagId> stops);
  void PopToHtmlOrIntegrationPoint();

  void AddToFormattingList(Anchor* entry);
  void ClearFormattingToMarker();
  void RemoveFromFormattingList(Anchor* anchor);
  Anchor* LastAnchorInFormattingList() const;
  bool ReconstructPending() const;
  void ReconstructAnchor();

  Anchor* NewAnchor();
  void Release(Anchor* anchor);
  void Collect(Anchor* anchor);
  void AfterToken();
  void LimitWaitingLinks();

  HtmlTokenizer tokenizer_;  // hands its tokens to this tree
  LinkSink& sink_;
  LinkQueue queue_;
  OpenElements stack_;
  // The list of active formatting elements, as far as a elements go:
  // nullptr is a marker.
  std::vector<Anchor*> formatting_;
  // Open anchors with an href outside templates: they gather text.
  std::vector<Anchor*> collecting_;
  std::vector<std::unique_ptr<Anchor>> anchors_;
  std::vector<Anchor*> spareAnchors_;
  std::uint32_t serial_ = 0;
  std::size_t templateDepth_ = 0;
  bool textMode_ = false;  // an RCDATA, RAWTEXT or script element is open
  bool quirks_ = true;     // no DOCTYPE html before the first tag
  bool sawTag_ = false;
  bool sawBase_ = false;
};

}  // namespace linkhaul

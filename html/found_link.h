#pragma once
// What the link reader reports: the page's links in document order, and
// the first base address.
#include <cstdint>
#include <string_view>

namespace linkhaul {

enum class LinkKind : std::uint8_t { kAnchor, kArea };

// Views valid during the sink's call only.
struct FoundLink {
  LinkKind kind = LinkKind::kAnchor;
  // The href attribute as the DOM holds it: character references decoded,
  // neither resolved nor trimmed.
  std::string_view href;
  // The href was longer than the reader keeps (kMaxHrefBytes): this is only
  // its start, and no address.
  bool hrefCut = false;
  // White space collapsed to single spaces, none at either end, at most
  // kMaxLinkTextBytes bytes (cut on a character boundary).
  std::string_view text;
};

class LinkSink {
 public:
  // Every HTML a and area element with an href, in document order (the
  // order of their start tags), each once its text is complete.
  virtual void OnLink(const FoundLink& link) = 0;
  // The href of the first HTML base element that has one, once. It applies
  // to the whole page, links reported before it included.
  virtual void OnBase(std::string_view href) = 0;

 protected:
  ~LinkSink() = default;
};

}  // namespace linkhaul

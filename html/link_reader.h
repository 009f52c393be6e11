#pragma once
// Finds a page's links as a browser's HTML parser does (document.links: the
// HTML a and area elements with an href, in document order), with each
// link's text, and the first base element's href, reading UTF-8 text that
// arrives in chunks of any size. Memory stays small whatever the page: the
// reader keeps its parser state, the open elements, and the first
// kMaxLinkTextBytes of each open anchor's text.
//
//   LinkReader reader(sink);
//   while (...) reader.Feed(chunk);
//   reader.Finish();  // the last links reach the sink here
#include <string_view>

#include "html/found_link.h"
#include "html/tree_construction.h"

namespace linkhaul {

class LinkReader {
 public:
  explicit LinkReader(LinkSink& sink);
  LinkReader(const LinkReader&) = delete;
  LinkReader& operator=(const LinkReader&) = delete;

  void Feed(std::string_view utf8);
  // The end of the page; nothing may be fed after it.
  void Finish();

 private:
  TreeConstruction tree_;
  bool finished_ = false;
};

}  // namespace linkhaul

/*
 * Passes the page's text on to the tree; Feed throws after Finish, and a second Finish does
 * nothing.
 */
#include "html/link_reader.h"

#include "base/error.h"

namespace linkhaul {

LinkReader::LinkReader(LinkSink& sink) : tree_(sink) {}

void LinkReader::Feed(std::string_view utf8) {
  if (finished_) throw Error("The page was fed to the link reader after its end.");
  tree_.Feed(utf8);
}

void LinkReader::Finish() {
  if (finished_) return;
  finished_ = true;
  tree_.Finish();
}

}  // namespace linkhaul

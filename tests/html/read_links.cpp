/*
 * Feeds a page to a link reader in chunks and records each call to the sink as a string. The
 * result outlives the recorder, which only refers to it, and is complete once Finish returns.
 */
#include "read_links.h"

#include <algorithm>

#include "html/link_reader.h"

namespace linkhaul::test {
namespace {

class Recorder final : public LinkSink {
 public:
  explicit Recorder(ReadResult& result) : result_(result) {}

  void OnLink(const FoundLink& link) override {
    std::string line = link.kind == LinkKind::kArea ? "area " : "";
    line.append(link.href);
    if (link.hrefCut) line += " (cut)";
    line += '|';
    line.append(link.text);
    result_.links.push_back(line);
  }
  void OnBase(std::string_view href) override { result_.bases.emplace_back(href); }

 private:
  ReadResult& result_;
};

}  // namespace

ReadResult ReadLinks(std::string_view page, std::size_t chunkSize) {
  ReadResult result;
  Recorder recorder(result);
  LinkReader reader(recorder);
  // Capped at the page size, so the default npos gives one chunk and cannot overflow the index; at
  // least 1, so a chunk size of 0 cannot loop forever.
  const std::size_t step = std::max<std::size_t>(1, std::min(chunkSize, page.size()));
  for (std::size_t at = 0; at < page.size(); at += step) reader.Feed(page.substr(at, step));
  reader.Finish();
  return result;
}

ReadResult ReadLinksSplit(std::string_view page, std::size_t splitAt) {
  ReadResult result;
  Recorder recorder(result);
  LinkReader reader(recorder);
  reader.Feed(page.substr(0, splitAt));
  reader.Feed(page.substr(splitAt));
  reader.Finish();
  return result;
}

}  // namespace linkhaul::test

// Pages that never end what they open: read in chunks, each keeps the
// reader's memory small, however long it goes on.
#include <gtest/gtest.h>

#include <string>

#include "html/link_reader.h"
#include "support/heap_peak.h"
#include "support/large_input.h"

namespace linkhaul {
namespace {

constexpr std::size_t kPageBytes = test::LargeInput(16 << 20);
constexpr std::size_t kChunkBytes = 64 << 10;
// An eighth of the 16 MiB asked for above; at that size a reader that kept a whole attribute value
// or comment would go far past it.
constexpr std::size_t kMaxGrowth = 2 << 20;

class CountingSink final : public LinkSink {
 public:
  void OnLink(const FoundLink&) override { ++links; }
  void OnBase(std::string_view) override {}
  std::size_t links = 0;
};

// The reader gets start once, then repeated over and over, and repeated must not close for good
// what start opened. Where start is empty, repeated does the opening itself.
struct Endless {
  const char* what;
  std::string start;
  std::string repeated;
};

TEST(LinkReaderMemory, StaysSmallOnPagesThatNeverEndWhatTheyOpen) {
  const Endless pages[] = {
      {"anchor", "<a href=x>", "word "},
      {"comment", "<!--", "- -> <a href=x> --!"},
      {"script", "<script><!--", "<script></script> <a href=x> "},
      {"raw text", "<textarea>", "&amp; </textare "},
      {"attribute value", "<a href=\"", "x&amp;"},
      {"title", "<a href=x title='", "t "},
      {"tag name", "<a", "a"},
      {"attribute name", "<a ", "h"},
      {"character reference", "&", "a"},
      {"areas inside an anchor", "<a href=x>", "<area href=y alt=z>"},
      {"nested blocks", "", "<div>"},
      {"nested blocks inside an anchor", "<a href=x>", "<div>x"},
      {"markers", "", "<object>"},
      {"formatting", "", "<b><i>"},
      {"foreign content", "", "<svg><g>"},
      {"templates", "", "<template>"},
      {"reopened anchors", "", "<p><a href=x>y</p>"},
  };
  for (const Endless& page : pages) {
    SCOPED_TRACE(page.what);
    std::string chunk = page.start;
    while (chunk.size() < kChunkBytes) chunk += page.repeated;
    // Whole repeats without the start, so later chunks join on between two repeats. The first page
    // gets 13106 words of five bytes, 65530 bytes a chunk.
    const std::string rest = chunk.substr(page.start.size());
    CountingSink sink;
    // Begins after the chunks are built, so that they do not count as growth.
    const test::HeapPeak peak;
    {
      LinkReader reader(sink);
      reader.Feed(chunk);
      for (std::size_t fed = chunk.size(); fed < kPageBytes; fed += rest.size()) reader.Feed(rest);
      reader.Finish();
    }
    // The reader is gone by now, so only the peak can show what it held.
    EXPECT_LT(peak.Growth(), kMaxGrowth);
  }
}

}  // namespace
}  // namespace linkhaul

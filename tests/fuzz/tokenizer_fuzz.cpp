// The link reader reports the same links and base whatever the chunks the
// page comes in; what it reports is bounded (texts within their capacity),
// and is valid UTF-8 when the page is; script calls read from any href.
// The first byte chooses the chunk size; libFuzzer's RSS limit catches a
// reader whose memory grows.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "html/anchor.h"
#include "html/link_reader.h"
#include "links/script_call.h"

using namespace linkhaul;

namespace {

struct Found {
  std::vector<std::string> links;
  std::vector<std::string> bases;
};

class Recorder final : public LinkSink {
 public:
  explicit Recorder(Found& found) : found_(found) {}
  void OnLink(const FoundLink& link) override {
    if (link.text.size() > kMaxLinkTextBytes) fuzz::PropertyFailed("link text over its capacity");
    if (link.href.size() > kMaxHrefBytes) fuzz::PropertyFailed("href over its capacity");
    (void)ScriptCallAddress(link.href);
    found_.links.push_back(std::string(1, static_cast<char>(link.kind)) + (link.hrefCut ? "+" : "-") +
                           std::string(link.href) + '\n' + std::string(link.text));
  }
  void OnBase(std::string_view href) override { found_.bases.emplace_back(href); }

 private:
  Found& found_;
};

Found Read(std::string_view page, std::size_t chunk) {
  Found found;
  Recorder recorder(found);
  LinkReader reader(recorder);
  for (std::size_t at = 0; at < page.size(); at += chunk) reader.Feed(page.substr(at, chunk));
  reader.Finish();
  return found;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view page = fuzz::AsText(data + 1, size - 1);
  const Found whole = Read(page, std::max<std::size_t>(page.size(), 1));
  const Found chunked = Read(page, 1 + std::size_t{data[0]} % 17);
  if (whole.links != chunked.links) fuzz::PropertyFailed("links depend on the chunk size");
  if (whole.bases != chunked.bases) fuzz::PropertyFailed("base depends on the chunk size");
  if (whole.bases.size() > 1) fuzz::PropertyFailed("more than one base");
  if (IsUtf8(page)) {
    for (const std::string& link : whole.links) {
      if (!IsUtf8(link)) fuzz::PropertyFailed("invalid UTF-8 from a valid page");
    }
  }
  return 0;
}

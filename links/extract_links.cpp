#include "links/extract_links.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "encoding/encoding_sniff.h"
#include "links/link_filter.h"
#include "links/link_text.h"
#include "html/link_reader.h"
#include "links/script_call.h"
#include "url/url.h"
#include "url/url_input.h"
#include "encoding/page_fallback_encoding.h"
#include "encoding/text_decoder.h"
#include "encoding/text_encoder.h"
#include "platform/large_memory.h"
#include "platform/text_files.h"
#include "base/ascii.h"

namespace linkhaul {
namespace {

// The query of a link on a page that is not UTF-8 goes in the page's own
// encoding, as a browser sends it. The encoder is made with the first query
// that needs it: most pages have none, and a small page would pay for its
// tables as much as for the rest of its reading.
class PageQueryEncoder final : public QueryEncoder {
 public:
  explicit PageQueryEncoder(Encoding encoding) : encoding_(encoding) {}
  std::string Encode(std::string_view utf8) const override {
    if (!encoder_) encoder_.emplace(encoding_);
    return encoder_->Encode(utf8);
  }

 private:
  Encoding encoding_;
  mutable std::optional<TextEncoder> encoder_;  // made on first use, which changes no result
};

// The schemes of addresses a download manager has nothing to fetch from.
[[gnu::noinline]] bool HasFetchableScheme(std::string_view url) {
  using namespace std::string_view_literals;
  static constexpr std::array kUnfetchable = {"mailto"sv, "tel"sv,   "sms"sv,       "data"sv,
                                              "blob"sv,   "about"sv, "javascript"sv};
  const std::string_view scheme = url.substr(0, url.find(':'));
  // Serialized schemes are lower case.
  return std::find(kUnfetchable.begin(), kUnfetchable.end(), scheme) == kUnfetchable.end();
}

// Every kept link is checked, and most are http(s), told in line: none of
// the schemes left out begins with "h".
bool IsFetchable(std::string_view url) { return url.empty() || url[0] == 'h' || HasFetchableScheme(url); }

// The page's address and what links resolve against: the page's base
// element's address when it has one, otherwise the page's own.
class Addresses {
 public:
  Addresses(std::string_view pageUrl, Encoding encoding) {
    if (encoding != Encoding::kUtf8 && EncodeQueriesIn(encoding)) encoder_.emplace(encoding);
    if (std::optional<Url> plain = ParsePlainAddress(pageUrl)) {
      // Written as it stands, up to its fragment.
      resolver_.emplace(std::move(*plain), pageUrl.substr(0, pageUrl.find('#')), Encoder());
    } else if (std::optional<Url> page = ParseUrl(pageUrl)) {
      resolver_.emplace(std::move(*page), Encoder());
    }
    if (resolver_) pageAddress_ = resolver_->Address();
  }
  Addresses(const Addresses&) = delete;
  Addresses& operator=(const Addresses&) = delete;

  // Whether href, read against the page's address, gives a base; an
  // invalid one leaves the page's address in force.
  bool SetBase(std::string_view href) {
    const UrlResolver* page = baseIsPage_ ? Resolver() : page_ ? &*page_ : nullptr;
    std::optional<Url> base = ParseUrl(href, page ? &page->Base() : nullptr, Encoder());
    if (!base) return false;
    // The page's resolver is kept for its address. A short one lies within
    // its string, which a move copies: the view is taken again.
    if (baseIsPage_ && resolver_) {
      page_.emplace(std::move(*resolver_));
      pageAddress_ = page_->Address();
    }
    resolver_.emplace(std::move(*base), Encoder());
    baseIsPage_ = false;
    return true;
  }

  // href (tidied) leads to the page itself whatever its text: a fragment
  // alone, or nothing, read against the page's own address.
  bool LeadsToThePage(std::string_view href) const { return baseIsPage_ && (href.empty() || href[0] == '#'); }

  // Appends the absolute address of href to out; false when it has none.
  // unjoined: JoinedAddress gave nothing for href's text.
  bool ResolveInto(const url_internal::CleanInput& href, bool unjoined, std::string& out) const {
    if (resolver_ && unjoined) return resolver_->ResolveUnjoinedInto(href.Text(), out);
    if (resolver_) return resolver_->ResolveInto(href, out);
    const std::optional<Url> url = ParseUrl(href.Text(), nullptr, Encoder());
    if (!url) return false;
    out += Serialize(*url);
    return true;
  }
  // The address of href as two pieces, for most links (see UrlResolver).
  std::optional<UrlResolver::Joined> JoinedAddress(std::string_view href) const {
    if (!resolver_) return std::nullopt;
    return resolver_->JoinedAddress(href);
  }

  // The address of href written with its path's bytes to encode (see UrlResolver).
  std::optional<UrlResolver::Encoded> EncodedAddress(std::string_view href) const {
    if (!resolver_) return std::nullopt;
    return resolver_->EncodedAddress(href);
  }

  // A link to the page itself, differing at most in its fragment.
  bool IsThePage(std::string_view url) const {
    // The page's serialization holds no "#": the fragment, if any, begins
    // right after it. Most links differ in length there, found without a
    // search. A valid page's is never empty: empty, there is no page.
    const std::string_view page = pageAddress_;
    return !page.empty() && url.size() >= page.size() && (url.size() == page.size() || url[page.size()] == '#') &&
           url.substr(0, page.size()) == page;
  }

 private:
  // UTF-16 pages and those not to be decoded send their queries in UTF-8.
  static bool EncodeQueriesIn(Encoding encoding) {
    return encoding != Encoding::kUtf16Be && encoding != Encoding::kUtf16Le && encoding != Encoding::kReplacement;
  }
  const QueryEncoder* Encoder() const { return encoder_ ? &*encoder_ : nullptr; }
  const UrlResolver* Resolver() const { return resolver_ ? &*resolver_ : nullptr; }

  std::optional<PageQueryEncoder> encoder_;
  // Against the base element's address when it has a valid one, otherwise
  // the page's own, when that is valid.
  std::optional<UrlResolver> resolver_;
  // The page's, once a base took its place: links to the page are still
  // left out.
  std::optional<UrlResolver> page_;
  std::string_view pageAddress_;  // the page's, without its fragment; empty without a page
  bool baseIsPage_ = true;
};

// Keeps the links that pass the filter, made absolute, and, when asked,
// each one's address as the filter saw it.
class LinkCollector final : public LinkSink {
 public:
  LinkCollector(const LinkFilter& filter, Addresses& addresses, bool baseKnown, std::vector<std::string>* hrefs)
      : filter_(filter),
        terms_(ParseSearchTerms(filter.SearchFilter)),
        searches_(!terms_.Alternatives.empty() || !terms_.Required.empty()),
        filters_(searches_ || !filter.IgnoreItems.empty()),
        addresses_(addresses),
        baseKnown_(baseKnown),
        hrefs_(hrefs) {}

  void OnLink(const FoundLink& link) override {
    ++seen_;
    if (link.hrefCut) return;
    std::string_view href = link.href;
    if (IsScriptCall(href)) {
      const std::optional<std::string_view> called = ScriptCallAddress(href, called_);
      if (!called) return;
      href = *called;
    }
    // The filter sees the address as it is followed: tidied as the parser
    // does. Most links need no tidying, and their addresses are two pieces:
    // those are found before anything else looks at href.
    if (addresses_.LeadsToThePage(href)) return;  // so also once tidied
    const auto keep = [this](std::string_view url) { return Keeps(url); };
    if (const std::optional<UrlResolver::Joined> joined = addresses_.JoinedAddress(href)) {
      if (Passes(href) && links_.AppendJoined(joined->head, joined->tail, TrimLinkText(link.text), keep)) {
        Found(href);
      }
      return;
    }
    OnUnjoinedLink(href, link.text);
  }

  void OnBase(std::string_view href) override {
    if (baseKnown_) return;
    baseKnown_ = true;
    if (!addresses_.SetBase(href)) return;
    // The base applies to the whole page: links read before it are read again.
    if (seen_ > 0) lateBase_ = std::string(href);
  }

  LinkList& Links() { return links_; }
  const std::optional<std::string>& LateBase() const { return lateBase_; }

 private:
  // Whether the list keeps an address it is shown.
  bool Keeps(std::string_view url) const { return IsFetchable(url) && !addresses_.IsThePage(url); }
  // A link that is no two pieces, or needs tidying: apart from OnLink, whose
  // every call would otherwise make room for this one's work.
  [[gnu::noinline]] void OnUnjoinedLink(std::string_view href, std::string_view text) {
    const auto keep = [this](std::string_view url) { return Keeps(url); };
    // Most others only have bytes to percent-encode in their path, and
    // are written straight into the list.
    if (const std::optional<UrlResolver::Encoded> encoded = addresses_.EncodedAddress(href)) {
      const auto write = [&encoded](char* url) { return encoded->WriteTo(url); };
      if (Passes(href) && links_.AppendWritten(encoded->MostSize(), write, TrimLinkText(text), keep)) Found(href);
      return;
    }
    // The tidied text goes to the resolver, which reads it as it would read href.
    const url_internal::CleanInput tidied(href);
    const std::string_view address = tidied.Text();
    if (addresses_.LeadsToThePage(address) || !Passes(address)) return;
    // Text that tidying left as it was is known to be no two pieces.
    const bool unjoined = address.size() == href.size();
    written_.clear();
    if (addresses_.ResolveInto(tidied, unjoined, written_) &&
        links_.AppendJoined(written_, {}, TrimLinkText(text), keep)) {
      Found(address);
    }
  }
  // The user's filter, for address as tidied.
  bool Passes(std::string_view address) const {
    if (!filters_) return true;
    return (!searches_ || PassesSearch(terms_, address)) && !HasIgnoredExtension(address, filter_.IgnoreItems);
  }
  // A link kept: its address as the filter saw it, when asked for.
  void Found(std::string_view address) {
    if (hrefs_) hrefs_->emplace_back(address);
  }

  const LinkFilter& filter_;
  const SearchTerms terms_;
  const bool searches_;  // without a term, every address passes the search
  const bool filters_;   // without a term or an extension to ignore, as mostly, every address passes
  Addresses& addresses_;
  bool baseKnown_;
  std::vector<std::string>* hrefs_;
  std::size_t seen_ = 0;
  std::optional<std::string> lateBase_;
  LinkList links_;
  std::string written_;  // an address that is not two pieces, before it goes into links_
  std::string called_;   // a script call's address, when it is not a view of the link's href
};

struct ReadResult {
  LinkList Links;
  std::optional<std::string> LateBase;
};

// Bytes asked of the system at once: most pages in one read, as system
// calls cost more than the copy. The text is still decoded and read in
// chunks, which stay in the processor's nearest cache between the two.
constexpr std::size_t kReadBytes = 256 * 1024;

// One reading of the page from where stream stands; base, when given, is
// the page's base element's href, known before the reading starts.
ReadResult ReadLinks(std::string_view pageUrl, OpenedTextFile& stream, const LinkFilter& filter,
                     std::size_t chunk, const std::optional<std::string>& base,
                     std::vector<std::string>* hrefs = nullptr) {
  if (hrefs) hrefs->clear();
  // Each read holds at least enough to find the encoding. A read comes
  // back short only at the end of the file, so that the end is known
  // without looking ahead, which would pass the bytes through the file's
  // buffer.
  const std::size_t want = std::max({chunk, kPrescanBytes, kReadBytes});
  const LargeBuffer room(want);  // not cleared: only bytes read are looked at
  const auto read = [&] { return std::string_view(room.Data(), stream.ReadInto(room.Data(), want)); };
  std::string_view bytes = read();
  bool lastRead = bytes.size() < want;
  const SniffedEncoding sniffed = SniffEncoding(bytes.substr(0, kPrescanBytes), PageFallbackEncoding());
  Addresses addresses(pageUrl, sniffed.encoding);
  if (base) addresses.SetBase(*base);
  LinkCollector collector(filter, addresses, base.has_value(), hrefs);
  LinkReader reader(collector);
  TextDecoder decoder(sniffed.encoding);
  std::string decoded;
  std::size_t at = sniffed.bomLength;
  for (;;) {
    const std::size_t size = std::min(chunk, bytes.size() - at);
    const bool last = lastRead && at + size == bytes.size();
    const TextDecoder::Pieces text = decoder.DecodeInPlace(bytes.substr(at, size), last, decoded);
    reader.Feed(text.first);
    reader.Feed(text.second);
    if (last) break;
    at += size;
    if (at == bytes.size()) {
      bytes = read();
      lastRead = bytes.size() < want;
      at = 0;
    }
  }
  reader.Finish();
  return {std::move(collector.Links()), collector.LateBase()};
}

}  // namespace

void ExtractLinks(std::string_view pageUrl, const std::string& pagePath, const LinkFilter& filter, LinkList& list,
                  std::size_t chunkSize) {
  std::optional<OpenedTextFile> page = OpenIfExists(pagePath);
  if (!page) return;
  const std::size_t chunk = std::max<std::size_t>(chunkSize, 1);
  // Built aside, so that a read failure leaves the list as it was.
  ReadResult found = ReadLinks(pageUrl, *page, filter, chunk, std::nullopt);
  if (found.LateBase) {
    page->Rewind();
    found = ReadLinks(pageUrl, *page, filter, chunk, found.LateBase);
  }
  page->Close();
  if (found.Links.LinkCount() > 0) found.Links.SetReferrer(list.Referrer());
  list = std::move(found.Links);
}

PageLinks ReadPageLinks(std::string_view pageUrl, const std::string& pagePath, std::size_t chunkSize) {
  PageLinks page;
  std::optional<OpenedTextFile> file = OpenIfExists(pagePath);
  if (!file) return page;
  const std::size_t chunk = std::max<std::size_t>(chunkSize, 1);
  const LinkFilter everything;
  ReadResult found = ReadLinks(pageUrl, *file, everything, chunk, std::nullopt, &page.Hrefs);
  if (found.LateBase) {
    file->Rewind();
    found = ReadLinks(pageUrl, *file, everything, chunk, found.LateBase, &page.Hrefs);
  }
  file->Close();
  page.Links = std::move(found.Links);
  return page;
}

}  // namespace linkhaul

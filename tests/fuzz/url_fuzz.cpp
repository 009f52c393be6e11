// Reading addresses never fails other than by refusing them; a parsed
// address written out reads back as itself, and one split as it is
// written is the one parsed; a page's link resolves to the address the
// parser gives for it, and that address is absolute (valid without a
// base) and written as the parser writes it, also when written after other
// text, given as two pieces or written in place. The input's first line is
// the base, the rest the link; without a line break the whole input is a
// link on an ordinary page.
#include <optional>
#include <string>

#include "fuzz_input.h"
#include "url/url.h"
#include "url/url_input.h"

using namespace linkhaul;

namespace {

void ExpectReadsBackUnchanged(const Url& url) {
  const std::string href = Serialize(url);
  const std::optional<Url> again = ParseUrl(href);
  if (!again) fuzz::PropertyFailed("serialized address does not parse: " + href);
  if (Serialize(*again) != href) fuzz::PropertyFailed("changes when read again: " + href + " -> " + Serialize(*again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  const std::optional<Url> url = ParseUrl(text);
  if (url) ExpectReadsBackUnchanged(*url);
  // An address read by splitting it is the one the parser reads.
  if (const std::optional<Url> plain = ParsePlainAddress(text)) {
    if (!url || *plain != *url) fuzz::PropertyFailed("plain address read otherwise: " + Serialize(*plain));
    if (text.substr(0, text.find('#')) != Serialize(*plain, true)) {
      fuzz::PropertyFailed("plain address written otherwise: " + Serialize(*plain));
    }
  }

  const std::size_t cut = text.find('\n');
  const std::string_view baseText = cut == std::string_view::npos ? "http://host/dir/page.html" : text.substr(0, cut);
  const std::string_view link = cut == std::string_view::npos ? text : text.substr(cut + 1);
  const std::optional<Url> base = ParseUrl(baseText);
  if (!base) return 0;
  const std::optional<Url> parsed = ParseUrl(link, &*base);
  const UrlResolver resolver(*base);
  const std::optional<std::string> resolved = resolver.Resolve(link);
  if (resolved.has_value() != parsed.has_value() || (parsed && Serialize(*parsed) != *resolved)) {
    fuzz::PropertyFailed("resolver and parser differ: " + resolved.value_or("(invalid)") + " vs " +
                         (parsed ? Serialize(*parsed) : "(invalid)"));
  }
  // Written after a list's text, the address is the same.
  std::string appended = "ws:";
  if (resolver.ResolveInto(link, appended) != parsed.has_value() || appended != "ws:" + resolved.value_or("")) {
    fuzz::PropertyFailed("resolved after other text differs: " + appended);
  }
  std::string tidied;
  if (resolver.ResolveInto(url_internal::CleanInput(link), tidied) != parsed.has_value() ||
      tidied != resolved.value_or("")) {
    fuzz::PropertyFailed("resolved from tidied text differs: " + tidied);
  }
  // The two pieces most links come as, found in the link as it stands.
  if (const std::optional<UrlResolver::Joined> joined = resolver.JoinedAddress(link)) {
    const std::string whole = std::string(joined->head) + std::string(joined->tail);
    if (!parsed || whole != *resolved) fuzz::PropertyFailed("joined pieces differ: " + whole);
    if (url_internal::CleanInput(link).Text() != link) fuzz::PropertyFailed("joined pieces of a link to tidy");
  }
  // The same for an address written in place, its path's bytes encoded.
  if (const std::optional<UrlResolver::Encoded> encoded = resolver.EncodedAddress(link)) {
    std::string written(encoded->MostSize(), '\0');
    written.resize(static_cast<std::size_t>(encoded->WriteTo(written.data()) - written.data()));
    if (!parsed || written != *resolved) fuzz::PropertyFailed("written address differs: " + written);
    if (url_internal::CleanInput(link).Text() != link) fuzz::PropertyFailed("written address of a link to tidy");
  }
  const url_internal::CleanInput clean(link);
  std::string unjoined;
  if (!resolver.JoinedAddress(clean.Text()) &&
      (resolver.ResolveUnjoinedInto(clean.Text(), unjoined) != parsed.has_value() ||
       unjoined != resolved.value_or(""))) {
    fuzz::PropertyFailed("resolved without pieces differs: " + unjoined);
  }
  if (parsed) ExpectReadsBackUnchanged(*parsed);
  return 0;
}

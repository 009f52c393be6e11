// ParseUrl and ResolveRelative never fail, and a resolved link is either
// empty or absolute: it starts with a valid scheme and ":".
#include "fuzz_input.h"
#include "links/resolve_relative.h"
#include "links/url_parts.h"

using namespace linkhaul;

namespace {

bool IsAbsolute(std::string_view url) {
  const UrlParts parts = ParseUrl(url);
  return !parts.Scheme.empty() && url.compare(0, parts.Scheme.size() + 1, parts.Scheme + ":") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  (void)ParseUrl(text);
  const std::size_t cut = text.find('\n');
  const std::string_view base = cut == std::string_view::npos ? "http://host/dir/page.html" : text.substr(0, cut);
  const std::string_view link = cut == std::string_view::npos ? text : text.substr(cut + 1);
  const std::string resolved = ResolveRelative(base, link);
  if (!resolved.empty() && !IsAbsolute(resolved)) fuzz::PropertyFailed("not absolute: " + resolved);
  if (!ParseUrl(base).Scheme.empty() && ParseUrl(link).Scheme.empty() && resolved.empty()) {
    fuzz::PropertyFailed("a relative link against an absolute base resolved to nothing");
  }
  return 0;
}

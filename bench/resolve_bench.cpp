// resolve_bench [MEGABYTES]
// Resolves the addresses of the anchors of the extraction benchmark's dense
// page (default 64 MiB) against its page address, one by one as the
// extraction does, and prints the time per link of the URL Standard's
// resolver beside, in the same run, that of the RFC 3986 resolver it
// replaces (absolute links passed through as they were) and the floor of
// copying the base's directory and the link into a fresh string. Each
// figure is the best of five runs over the whole list, in CPU time.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "extract_pages.h"
#include "links/resolve_relative.h"
#include "links/url.h"
#include "links/url_parts.h"

namespace {

constexpr int kRuns = 5;
constexpr char kPage[] = "http://host/dir/page.html";

// The fastest of kRuns passes of resolve over every href, in seconds. Each
// href arrives as a fresh string, as the extraction hands it over.
double BestSeconds(const std::vector<std::string>& hrefs, const std::function<std::string(std::string)>& resolve) {
  double best = 0;
  std::size_t total = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::clock_t start = std::clock();
    for (const std::string& href : hrefs) total += resolve(href).size();
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    best = run == 0 ? seconds : std::min(best, seconds);
  }
  if (total == 0) std::exit(1);  // keeps the results in use
  return best;
}

void Print(const char* name, double seconds, std::size_t links, double reference) {
  std::printf("%-34s %7.3f s %7.1f ns/link  %+6.1f ms beside the RFC 3986 resolver\n", name, seconds,
              seconds * 1e9 / static_cast<double>(links), (seconds - reference) * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
  const std::vector<std::string> hrefs = linkhaul::bench::DenseHrefs(megabytes << 20);

  const linkhaul::RelativeResolver rfc3986(kPage);
  const double previous = BestSeconds(hrefs, [&](std::string href) {
    return linkhaul::HasScheme(href) ? href : rfc3986.Resolve(href);
  });
  const linkhaul::UrlResolver standard(*linkhaul::ParseUrl(kPage, nullptr, nullptr));
  const double current = BestSeconds(hrefs, [&](std::string href) { return *standard.Resolve(href); });
  const std::string directory = "http://host/dir/";
  const double floor = BestSeconds(hrefs, [&](std::string href) { return directory + href; });

  std::printf("Resolving the %zu links of the dense %zu MiB page, best of %d runs (CPU time):\n", hrefs.size(),
              megabytes, kRuns);
  Print("URL Standard (UrlResolver)", current, hrefs.size(), previous);
  Print("RFC 3986 (RelativeResolver)", previous, hrefs.size(), previous);
  Print("floor: directory + link copied", floor, hrefs.size(), previous);
  return 0;
}

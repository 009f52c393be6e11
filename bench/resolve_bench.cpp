// resolve_bench [MEGABYTES]
// Resolves the addresses of the anchors of the extraction benchmark's dense
// page (default 64 MiB) against its page address, one by one as the
// extraction does, and prints the time per link beside, in the same run,
// the floor of copying the base's folder and the link into a fresh string.
// Each figure is the best of five runs over the whole list, in CPU time.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "extract_pages.h"
#include "url/url.h"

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

void Print(const char* name, double seconds, std::size_t links) {
  std::printf("%-34s %7.3f s %7.1f ns/link\n", name, seconds, seconds * 1e9 / static_cast<double>(links));
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
  const std::vector<std::string> hrefs = linkhaul::bench::DenseHrefs(megabytes << 20);

  const linkhaul::UrlResolver resolver(*linkhaul::ParseUrl(kPage));
  const double resolve = BestSeconds(hrefs, [&](std::string href) { return *resolver.Resolve(href); });
  const std::string folder = "http://host/dir/";
  const double floor = BestSeconds(hrefs, [&](std::string href) { return folder + href; });

  std::printf("Resolving the %zu links of the dense %zu MiB page, best of %d runs (CPU time):\n", hrefs.size(),
              megabytes, kRuns);
  Print("UrlResolver", resolve, hrefs.size());
  Print("floor: folder + link copied", floor, hrefs.size());
  return 0;
}

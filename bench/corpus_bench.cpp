// corpus_bench [--base URL] [--runs N] [--no-peer] FOLDER|PAGE...
// Link extraction over a corpus of real pages (every *.htm and *.html file
// under the folders given), each page at the address --base followed by its
// path inside its folder (default http://docs.example.org/), as
// tools/compare-links gives it. Prints the CPU time and speed of ExtractLinks
// over the whole corpus beside the goal, and, when the benchmark was built
// with Gumbo, the CPU time of Gumbo parsing the same pages and collecting
// the href of every a element (no decoding, no resolution) in the same run.
// Each figure is the best of N runs (default 3), after one reading of every
// page that is not counted, with the part of it spent in the system
// (opening and reading the files, held in memory by then) beside it; the
// extraction's runs and Gumbo's take turns, so that a machine whose speed
// drifts moves both figures alike. --no-peer leaves Gumbo out (for profiling the
// extraction alone).
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "links/extract_links.h"

#ifdef LH_BENCH_GUMBO
#include <gumbo.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr double kGoalMBps = 500;
constexpr double kGoalTimesGumbo = 25;

struct Page {
  std::string url;
  std::string path;
  std::uintmax_t bytes = 0;
};

bool IsPage(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".html" || extension == ".htm";
}

void AddPages(const std::string& base, const fs::path& input, std::vector<Page>& pages) {
  if (fs::is_regular_file(input)) {
    pages.push_back({base + input.filename().generic_string(), input.string(), fs::file_size(input)});
    return;
  }
  std::vector<Page> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(input)) {
    if (!entry.is_regular_file() || !IsPage(entry.path())) continue;
    found.push_back({base + fs::relative(entry.path(), input).generic_string(), entry.path().string(),
                     entry.file_size()});
  }
  std::sort(found.begin(), found.end(), [](const Page& a, const Page& b) { return a.path < b.path; });
  pages.insert(pages.end(), found.begin(), found.end());
}

// Reads every page once, uncounted, so that no run reads one from the disk:
// the figures are for pages the system holds in memory, whatever ran before.
void ReadOnce(const std::vector<Page>& pages) {
  std::vector<char> buffer(1 << 16);
  for (const Page& page : pages) {
    std::ifstream in(page.path, std::ios::binary);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()))) {
    }
  }
}

// CPU time, in seconds: all of it, and the part spent in the system.
struct CpuTime {
  double total = 0;
  double system = 0;
};

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

CpuTime CpuTimeSoFar() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), Seconds(usage.ru_stime)};
}

template <class Work>
CpuTime CpuTimeOf(Work work) {
  const CpuTime start = CpuTimeSoFar();
  work();
  const CpuTime end = CpuTimeSoFar();
  return {end.total - start.total, end.system - start.system};
}

void KeepBest(CpuTime& best, const CpuTime& run, int runsBefore) {
  if (runsBefore == 0 || run.total < best.total) best = run;
}

#ifdef LH_BENCH_GUMBO
void CollectHrefs(const GumboNode* node, std::vector<std::string>& hrefs) {
  if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) return;
  const GumboElement& element = node->v.element;
  if (element.tag == GUMBO_TAG_A) {
    if (const GumboAttribute* href = gumbo_get_attribute(&element.attributes, "href")) hrefs.emplace_back(href->value);
  }
  for (unsigned i = 0; i < element.children.length; ++i) {
    CollectHrefs(static_cast<const GumboNode*>(element.children.data[i]), hrefs);
  }
}

// Reads the file and collects its a elements' hrefs, as the extraction
// reads its file too.
std::size_t GumboLinks(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
  std::vector<std::string> hrefs;
  CollectHrefs(output->root, hrefs);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return hrefs.size();
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::string base = "http://docs.example.org/";
  int runs = 3;
  bool peer = true;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--base" && i + 1 < argc) {
      base = argv[++i];
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--no-peer") {
      peer = false;
    } else {
      inputs.push_back(arg);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: corpus_bench [--base URL] [--runs N] [--no-peer] FOLDER|PAGE...\n");
    return 2;
  }
  std::vector<Page> pages;
  for (const std::string& input : inputs) AddPages(base, input, pages);
  std::uintmax_t bytes = 0;
  for (const Page& page : pages) bytes += page.bytes;
  const double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);

  std::size_t links = 0;
  const auto extractAll = [&] {
    links = 0;
    for (const Page& page : pages) {
      linkhaul::LinkList list;
      linkhaul::ExtractLinks(page.url, page.path, {}, list);
      links += list.LinkCount();
    }
  };
#ifdef LH_BENCH_GUMBO
  std::size_t gumboLinks = 0;
  const auto gumboAll = [&] {
    gumboLinks = 0;
    for (const Page& page : pages) gumboLinks += GumboLinks(page.path);
  };
  CpuTime gumbo;
#endif
  CpuTime extract;
  ReadOnce(pages);
  for (int i = 0; i < runs; ++i) {
    KeepBest(extract, CpuTimeOf(extractAll), i);
#ifdef LH_BENCH_GUMBO
    if (peer) KeepBest(gumbo, CpuTimeOf(gumboAll), i);
#endif
  }
  std::printf("%zu pages, %.1f MiB (MB = MiB), best of %d runs, CPU time\n", pages.size(), megabytes, runs);
  std::printf("ExtractLinks %8.3f s %8.1f MB/s %8zu links (system %.3f s) | goal >= %.0f MB/s\n", extract.total,
              megabytes / extract.total, links, extract.system, kGoalMBps);
  if (!peer) return 0;
#ifdef LH_BENCH_GUMBO
  std::printf(
      "Gumbo        %8.3f s %8.1f MB/s %8zu hrefs (system %.3f s) | ExtractLinks %.1f times as fast, goal >= %.0f\n",
      gumbo.total, megabytes / gumbo.total, gumboLinks, gumbo.system, gumbo.total / extract.total, kGoalTimesGumbo);
#else
  std::printf("Gumbo not found when the benchmark was built (Debian libgumbo-dev): no peer\n");
#endif
  return 0;
}

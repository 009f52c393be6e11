// link_reader_bench [MEGABYTES]
// The link reader alone, on pages of MEGABYTES (default 64) held in memory
// and fed to it in 64 KiB chunks: the extraction benchmark's dense page and
// its page with an unclosed "<aside>", and a page of mostly text. Beside
// each speed stand, from the same run, the floor (one memchr pass counting
// "<" over the same bytes) and the goal: 300 MB/s for the dense page and
// 1 GB/s for text. Each figure is the best of five runs, by wall clock and
// by CPU time (the machine may be shared). MB = MiB.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "extract_pages.h"
#include "html/link_reader.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr std::size_t kChunk = 64 * 1024;

class CountingSink final : public linkhaul::LinkSink {
 public:
  void OnLink(const linkhaul::FoundLink& link) override {
    ++links;
    bytes += link.href.size() + link.text.size();
  }
  void OnBase(std::string_view) override {}

  std::size_t links = 0;
  std::size_t bytes = 0;
};

struct Timing {
  double seconds = 1e9;
  double cpuSeconds = 1e9;
  std::size_t links = 0;
};

template <typename Pass>
Timing Best(Pass pass) {
  Timing best;
  for (int i = 0; i < kRuns; ++i) {
    const std::clock_t cpuStart = std::clock();
    const Clock::time_point start = Clock::now();
    const std::size_t links = pass();
    best.seconds = std::min(best.seconds, std::chrono::duration<double>(Clock::now() - start).count());
    best.cpuSeconds = std::min(best.cpuSeconds, static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    best.links = links;
  }
  return best;
}

std::size_t ReadLinks(const std::string& page) {
  CountingSink sink;
  linkhaul::LinkReader reader(sink);
  for (std::size_t at = 0; at < page.size(); at += kChunk) reader.Feed(std::string_view(page).substr(at, kChunk));
  reader.Finish();
  return sink.links;
}

std::size_t CountTagOpenings(const std::string& page) {
  std::size_t count = 0;
  const char* p = page.data();
  const char* const end = p + page.size();
  while (const void* hit = std::memchr(p, '<', static_cast<std::size_t>(end - p))) {
    ++count;
    p = static_cast<const char*>(hit) + 1;
  }
  return count;
}

void Measure(const char* name, const std::string& page, double goal) {
  const double megabytes = static_cast<double>(page.size()) / (1024.0 * 1024.0);
  const Timing reader = Best([&] { return ReadLinks(page); });
  const Timing floor = Best([&] { return CountTagOpenings(page); });
  std::printf("%-17s %5.1f MiB %7zu links | reader %6.3f s %7.1f MB/s, CPU %7.1f MB/s | goal %6.0f MB/s | "
              "memchr floor (%zu \"<\") %7.1f MB/s\n",
              name, megabytes, reader.links, reader.seconds, megabytes / reader.seconds,
              megabytes / reader.cpuSeconds, goal, floor.links, megabytes / floor.seconds);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Paragraphs of prose in UTF-8 with a little inline markup, and a link
// every sixteenth paragraph.
std::string TextPage(std::size_t bytes) {
  static const char* const kWords[] = {"the", "download", "größe", "of", "café", "manager", "reads", "every",
                                       "page", "and", "its", "links", "quickly", "without", "fuss", "naïve"};
  std::string page = "<!DOCTYPE html><html><head><title>Notes</title></head><body>\r\n";
  std::uint32_t seed = 7;
  for (std::size_t paragraph = 0; page.size() < bytes; ++paragraph) {
    page += "<p>";
    for (int word = 0; word < 300; ++word) {
      seed = seed * 1103515245u + 12345u;
      page += kWords[(seed >> 16) % std::size(kWords)];
      page += word == 150 ? " <b>important</b> " : " ";
    }
    if (paragraph % 16 == 0) page += "<a href=\"notes/" + std::to_string(paragraph) + ".pdf\">the notes</a>";
    page += "</p>\r\n";
  }
  return page + "</body></html>\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
  const fs::path folder = fs::temp_directory_path() / ("linkhaul-reader-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string densePath = (folder / "dense.html").string();
  const std::string unclosedPath = (folder / "unclosed.html").string();
  linkhaul::bench::WriteDensePage(densePath, megabytes << 20);
  linkhaul::bench::WriteUnclosedPage(unclosedPath, megabytes << 20);
  const std::string dense = ReadFile(densePath);
  const std::string unclosed = ReadFile(unclosedPath);
  fs::remove_all(folder);
  const std::string text = TextPage(megabytes << 20);

  std::printf("LinkReader, best of %d runs, %zu KiB chunks (MB = MiB):\n", kRuns, kChunk / 1024);
  Measure("dense", dense, 300);
  Measure("unclosed <aside>", unclosed, 300);
  Measure("mostly text", text, 1024);
  return 0;
}

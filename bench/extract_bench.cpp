// extract_bench [MEGABYTES]
// Generates two pages of MEGABYTES (default 64 MiB): one dense with anchors
// of mixed forms, one with an unclosed "<aside>" near the top. For each it
// prints the extraction speed and the peak resident memory of a process that
// does nothing else, and, in the same run, the time of grep -c -i '<a' over
// the same file as the floor. The dense page is also read with a search
// filter that keeps no link: scanning and reading anchors without building
// the list. Beside the peak memory stands the CPU time of merely writing to
// that much fresh memory, the floor that the list's size sets. Speeds are
// given by wall-clock time and by CPU time (the machine may be shared); each
// figure is the best of three runs, printed beside its goal where the page
// has one. More pages, mostly UTF-8 text and a page in each East Asian
// multi-byte encoding (Shift_JIS, EUC-JP, ISO-2022-JP, GBK, gb18030, Big5,
// EUC-KR), are read the same way; and each page's bytes are decoded into
// UTF-8 in the encoding sniffed from them, beside the time of merely copying
// the same chunks with memcpy and the goal where the page has one.
#include <sys/resource.h>
#include <sys/wait.h>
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
#include "encoding/encoding_sniff.h"
#include "links/extract_links.h"
#include "encoding/text_decoder.h"
#include "platform/large_memory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;

struct Run {
  double seconds = 0;
  double cpuSeconds = 0;
  long peakKiB = 0;
  std::size_t links = 0;
};

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double CpuSeconds(const timeval& user, const timeval& system) {
  return static_cast<double>(user.tv_sec + system.tv_sec) + static_cast<double>(user.tv_usec + system.tv_usec) / 1e6;
}

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return CpuSeconds(usage.ru_utime, usage.ru_stime);
}

// Extraction in a child process, so its peak memory is the extraction's own.
Run ExtractInChild(const std::string& path, const linkhaul::LinkFilter& filter) {
  int channel[2];
  if (pipe(channel) != 0) std::exit(2);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    linkhaul::LinkList list;
    const std::clock_t cpuStart = std::clock();
    const Clock::time_point start = Clock::now();
    linkhaul::ExtractLinks("http://host/dir/page.html", path, filter, list);
    Run run;
    run.seconds = SecondsSince(start);
    run.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    run.links = list.LinkCount();
    const ssize_t ignored = write(channel[1], &run, sizeof run);
    (void)ignored;
    _exit(0);  // the list is not freed: that is no part of the extraction
  }
  close(channel[1]);
  Run run;
  const bool complete = read(channel[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
  close(channel[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "extraction failed\n");
    std::exit(1);
  }
  run.peakKiB = usage.ru_maxrss;
  return run;
}

Run Grep(const std::string& path) {
  const std::string command = "grep -c -i '<a' '" + path + "' >/dev/null";
  const double cpuBefore = ChildrenCpuSeconds();
  const Clock::time_point start = Clock::now();
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "grep failed\n");
    std::exit(1);
  }
  Run run;
  run.seconds = SecondsSince(start);
  run.cpuSeconds = ChildrenCpuSeconds() - cpuBefore;
  return run;
}

// CPU time a process spends writing to fresh memory as large as the
// extraction's peak, taken as the list takes its large blocks: the part of
// the extraction's time that the size of the list it builds sets, whatever
// the scan costs (page faults are dear on a virtual machine).
double TouchInChild(long kib) {
  const double cpuBefore = ChildrenCpuSeconds();
  const pid_t child = fork();
  if (child == 0) {
    const std::size_t bytes = static_cast<std::size_t>(kib) * 1024;
    volatile char* memory = linkhaul::AllocateLarge(bytes);
    for (std::size_t i = 0; i < bytes; i += 4096) memory[i] = 1;
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return ChildrenCpuSeconds() - cpuBefore;
}

void KeepBest(Run& best, const Run& run, bool first) {
  if (first || run.seconds < best.seconds) best.seconds = run.seconds;
  if (first || run.cpuSeconds < best.cpuSeconds) best.cpuSeconds = run.cpuSeconds;
  best.peakKiB = std::max(best.peakKiB, run.peakKiB);
  best.links = run.links;
}

// goalMBps: the CPU speed the extraction is to reach on such a page (0 for
// none); a goal for the peak memory is printed as it is given.
void Measure(const char* name, const std::string& path, const linkhaul::LinkFilter& filter, double goalMBps,
             const char* peakGoal = "") {
  const double megabytes = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
  Run extract;
  Run grep;
  for (int i = 0; i < kRuns; ++i) {
    KeepBest(extract, ExtractInChild(path, filter), i == 0);
    KeepBest(grep, Grep(path), i == 0);
  }
  double touch = TouchInChild(extract.peakKiB);
  for (int i = 1; i < kRuns; ++i) touch = std::min(touch, TouchInChild(extract.peakKiB));
  std::printf(
      "%-18s %5.1f MiB %7zu links | extract %6.3f s %6.1f MB/s, CPU %6.3f s %6.1f MB/s | peak %6.1f MiB"
      " (touching it: CPU %6.3f s) | grep %6.3f s %7.1f MB/s, CPU %6.3f s",
      name, megabytes, extract.links, extract.seconds, megabytes / extract.seconds, extract.cpuSeconds,
      megabytes / extract.cpuSeconds, static_cast<double>(extract.peakKiB) / 1024.0, touch, grep.seconds,
      megabytes / grep.seconds, grep.cpuSeconds);
  if (goalMBps > 0) std::printf(" | goal CPU >= %.0f MB/s%s", goalMBps, peakGoal);
  std::printf("\n");
}

// Decoding in the chunks a reader takes, each chunk's text dropped once made.
constexpr std::size_t kDecodeChunk = 1 << 20;

struct Timed {
  double seconds = 0;
  double cpuSeconds = 0;
};

template <class Work>
Timed BestOf(Work work) {
  Timed best;
  for (int i = 0; i < kRuns; ++i) {
    const std::clock_t cpuStart = std::clock();
    const Clock::time_point start = Clock::now();
    work();
    const double seconds = SecondsSince(start);
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    if (i == 0 || seconds < best.seconds) best.seconds = seconds;
    if (i == 0 || cpuSeconds < best.cpuSeconds) best.cpuSeconds = cpuSeconds;
  }
  return best;
}

void MeasureDecoding(const char* name, const std::string& path, double goalMBps = 0) {
  std::ifstream in(path, std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const linkhaul::SniffedEncoding sniffed = linkhaul::SniffEncoding(page, linkhaul::Encoding::kWindows1252);
  const std::string_view bytes = std::string_view(page).substr(sniffed.bomLength);
  volatile std::size_t sink = 0;
  const Timed decode = BestOf([&] {
    linkhaul::TextDecoder decoder(sniffed.encoding);
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += kDecodeChunk) {
      text.clear();
      decoder.Decode(bytes.substr(at, kDecodeChunk), at + kDecodeChunk >= bytes.size(), text);
      sink = sink + text.size();
    }
  });
  const Timed copy = BestOf([&] {
    std::string text(kDecodeChunk, '\0');
    for (std::size_t at = 0; at < bytes.size(); at += kDecodeChunk) {
      const std::string_view chunk = bytes.substr(at, kDecodeChunk);
      std::memcpy(&text[0], chunk.data(), chunk.size());
      sink = sink + static_cast<unsigned char>(text[chunk.size() / 2]);
    }
  });
  const double megabytes = static_cast<double>(page.size()) / (1024.0 * 1024.0);
  std::printf("%-18s %5.1f MiB %-12s | decode %6.3f s %7.1f MB/s, CPU %6.3f s %7.1f MB/s | memcpy %6.3f s %7.1f MB/s",
              name, megabytes, std::string(linkhaul::EncodingName(sniffed.encoding)).c_str(), decode.seconds,
              megabytes / decode.seconds, decode.cpuSeconds, megabytes / decode.cpuSeconds, copy.seconds,
              megabytes / copy.seconds);
  if (goalMBps > 0) std::printf(" | goal CPU >= %.0f MB/s", goalMBps);
  std::printf("\n");
}

// A multi-byte page besides the Shift_JIS one, and where it is written.
struct EncodedPage {
  const char* name;
  linkhaul::Encoding encoding;
  std::string path;
};

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
  const fs::path folder = fs::temp_directory_path() / ("linkhaul-extract-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string dense = (folder / "dense.html").string();
  const std::string unclosed = (folder / "unclosed.html").string();
  linkhaul::bench::WriteDensePage(dense, megabytes << 20);
  linkhaul::bench::WriteUnclosedPage(unclosed, megabytes << 20);
  const std::string utf8 = (folder / "utf8-text.html").string();
  const std::string shiftJis = (folder / "shift_jis.html").string();
  linkhaul::bench::WriteUtf8TextPage(utf8, megabytes << 20);
  const std::string utf8Others = (folder / "utf8-other-scripts.html").string();
  linkhaul::bench::WriteUtf8OtherScriptsPage(utf8Others, megabytes << 20);
  linkhaul::bench::WriteShiftJisPage(shiftJis, megabytes << 20);
  EncodedPage encodedPages[] = {
      {"EUC-JP", linkhaul::Encoding::kEucJp, {}},   {"ISO-2022-JP", linkhaul::Encoding::kIso2022Jp, {}},
      {"GBK", linkhaul::Encoding::kGbk, {}},         {"gb18030", linkhaul::Encoding::kGb18030, {}},
      {"Big5", linkhaul::Encoding::kBig5, {}},       {"EUC-KR", linkhaul::Encoding::kEucKr, {}},
  };
  for (EncodedPage& page : encodedPages) {
    page.path = (folder / (std::string(page.name) + ".html")).string();
    linkhaul::bench::WriteEncodedPage(page.path, megabytes << 20, page.encoding);
  }

  std::printf("ExtractLinks, best of %d runs (MB = MiB); grep -c -i '<a' on the same file:\n", kRuns);
  Measure("dense", dense, {}, 300, ", peak <= 80 MiB");
  linkhaul::LinkFilter keepNone;
  keepNone.SearchFilter = "no such address";
  Measure("dense, none kept", dense, keepNone, 0);
  Measure("unclosed <aside>", unclosed, {}, 0);
  Measure("UTF-8 text", utf8, {}, 1000);
  Measure("UTF-8 Hindi etc.", utf8Others, {}, 1000);
  Measure("Shift_JIS", shiftJis, {}, 300);
  for (const EncodedPage& page : encodedPages) Measure(page.name, page.path, {}, 300);

  std::printf("\nDecoding into UTF-8 in 1 MiB chunks, best of %d runs; memcpy of the same chunks:\n", kRuns);
  MeasureDecoding("dense", dense);
  MeasureDecoding("UTF-8 text", utf8);
  MeasureDecoding("UTF-8 Hindi etc.", utf8Others);
  MeasureDecoding("Shift_JIS", shiftJis, 300);
  for (const EncodedPage& page : encodedPages) MeasureDecoding(page.name, page.path, 300);
  fs::remove_all(folder);
  return 0;
}

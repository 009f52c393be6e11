// The options window's list on a page of 20,000 links: what one keystroke in
// the search box costs (filter over the links read, sort kept) and what a
// change of sort order costs, each printed beside the 50 ms a keystroke may
// take before the list is redrawn. The list view itself asks only for the
// rows it shows, so this step is what grows with the page.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <ctime>
#include <string>
#include <vector>

#include "app/link_picker.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLinks = 20000;
constexpr double kBudgetMs = 50.0;
constexpr int kRounds = 20;

linkhaul::PageLinks MakePage() {
  static const char* const kExtensions[] = {".zip", ".ZIP", ".exe", ".tar.gz", ".pdf", ".rar", ".htm", ""};
  static const char* const kWords[] = {"setup", "Release", "driver", "manual", "patch", "Update", "tool", "mirror"};
  std::mt19937 random(42);
  linkhaul::PageLinks page;
  for (int k = 0; k < kLinks; ++k) {
    const std::string name =
        std::string(kWords[random() % 8]) + "-" + std::to_string(random() % 50000) + kExtensions[random() % 8];
    const std::string href = "files/" + std::to_string(random() % 20) + "/" + name;
    page.Links.Append("http://host/" + href, "Download " + name);
    page.Hrefs.push_back(href);
  }
  return page;
}

linkhaul::LinkFilter Filter(std::string search) {
  linkhaul::LinkFilter filter;
  filter.SearchFilter = std::move(search);
  filter.IgnoreItems = {"htm", "html", "gif"};
  return filter;
}

// Processor time of this thread, which other programs on a busy machine
// do not inflate as they inflate the time on the clock.
double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Timing {
  double MedianMs;   // processor time
  double WorstMs;    // processor time
  double MedianWallMs;
};

// kRounds runs of step.
template <typename Step>
Timing Measure(Step step) {
  std::vector<double> cpu, wall;
  for (int round = 0; round < kRounds; ++round) {
    const double startCpu = ThreadMs();
    const auto start = Clock::now();
    step(round);
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    cpu.push_back(ThreadMs() - startCpu);
  }
  std::sort(cpu.begin(), cpu.end());
  std::sort(wall.begin(), wall.end());
  return {cpu[cpu.size() / 2], cpu.back(), wall[wall.size() / 2]};
}

void Report(const char* what, const Timing& t, std::size_t shown) {
  std::printf("%-44s %7.2f ms median, %7.2f ms worst (processor; %7.2f ms on the clock)  budget %.0f ms: %s  (%zu rows)\n",
              what, t.MedianMs, t.WorstMs, t.MedianWallMs, kBudgetMs, t.WorstMs <= kBudgetMs ? "within" : "OVER",
              shown);
}

}  // namespace

int main() {
  using namespace linkhaul;
  LinkPicker picker(MakePage());
  const SortOrder byName{SortKey::Name, SortDirection::Ascending};
  const SortOrder byExtension{SortKey::Extension, SortDirection::Descending};
  const char* const typed[] = {"m", "mi", "mir", "mirr", "mirror", "mirror z", "mirror zi", "mirror zip"};

  picker.Show(Filter(""), byName);
  const Timing keystroke = Measure([&](int round) { picker.Show(Filter(typed[round % 8]), byName); });
  Report("keystroke: filter 20,000 links, sort kept", keystroke, picker.ShownCount());

  const Timing ignore = Measure([&](int round) {
    LinkFilter filter = Filter("");
    if (round % 2) filter.IgnoreItems.push_back("zip");
    picker.Show(filter, byName);
  });
  Report("ignore list edited: filter, sort kept", ignore, picker.ShownCount());

  const Timing sort = Measure([&](int round) { picker.Show(Filter("zip"), round % 2 ? byName : byExtension); });
  Report("sort order changed: sort 20,000 and filter", sort, picker.ShownCount());
  return 0;
}

// The options window's list on a page of 20,000 links: what one keystroke in
// the search box costs (filter over the links read, sort kept) and what a
// change of sort order costs, each printed beside the 50 ms a keystroke may
// take before the list is redrawn.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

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
  filter.IgnoreCount = 3;
  return filter;
}

// The slowest of kRounds runs of step, in milliseconds.
template <typename Step>
double WorstMs(Step step) {
  double worst = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    step(round);
    worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return worst;
}

void Report(const char* what, double ms, std::size_t shown) {
  std::printf("%-44s %8.2f ms  (budget %.0f ms, %s; %zu rows)\n", what, ms, kBudgetMs,
              ms <= kBudgetMs ? "within" : "OVER", shown);
}

}  // namespace

int main() {
  using namespace linkhaul;
  LinkPicker picker(MakePage());
  const SortOrder byName{SortKey::Name, SortDirection::Ascending};
  const SortOrder byExtension{SortKey::Extension, SortDirection::Descending};
  const char* const typed[] = {"m", "mi", "mir", "mirr", "mirror", "mirror z", "mirror zi", "mirror zip"};

  picker.Show(Filter(""), byName);
  const double keystroke = WorstMs([&](int round) { picker.Show(Filter(typed[round % 8]), byName); });
  Report("keystroke: filter 20,000 links, sort kept", keystroke, picker.ShownCount());

  const double ignore = WorstMs([&](int round) {
    LinkFilter filter = Filter("");
    if (round % 2) filter.IgnoreItems.push_back("zip");
    filter.IgnoreCount = static_cast<std::ptrdiff_t>(filter.IgnoreItems.size());
    picker.Show(filter, byName);
  });
  Report("ignore list edited: filter, sort kept", ignore, picker.ShownCount());

  const double sort = WorstMs([&](int round) { picker.Show(Filter("zip"), round % 2 ? byName : byExtension); });
  Report("sort order changed: sort 20,000 and filter", sort, picker.ShownCount());
  return 0;
}

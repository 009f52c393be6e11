// Sorting a large link list by name and by extension, in both directions.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "sort/sort_links.h"

namespace {

constexpr int kPairs = 100000;

// Links as a download page lists them: a few folders, mixed-case names, a
// handful of extensions, some without one, some duplicates.
linkhaul::LinkList MakeList() {
  static const char* const kExtensions[] = {".zip", ".ZIP", ".exe", ".tar.gz", ".pdf", ".rar", ".htm", ""};
  static const char* const kWords[] = {"setup", "Release", "driver", "manual", "patch", "Update", "tool", "data"};
  std::mt19937 random(42);
  linkhaul::LinkList list;
  list.SetReferrer("http://host/downloads/index.html");
  for (int k = 0; k < kPairs; ++k) {
    const std::string name = std::string(kWords[random() % 8]) + "-" + std::to_string(random() % 50000) +
                             kExtensions[random() % 8];
    list.Append("http://host/files/" + std::to_string(random() % 20) + "/" + name, "Download " + name);
  }
  return list;
}

void BM_SortLinks(benchmark::State& state) {
  const bool byExtension = state.range(0) != 0;
  const bool descending = state.range(1) != 0;
  const linkhaul::LinkList original = MakeList();
  for (auto _ : state) {
    state.PauseTiming();
    linkhaul::LinkList list = original;
    state.ResumeTiming();
    linkhaul::SortLinks(list, linkhaul::ChosenSortOrder(byExtension, !descending, descending));
    benchmark::DoNotOptimize(list.Url(1).data());
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  state.SetLabel(std::string(byExtension ? "by extension" : "by name") + (descending ? ", descending" : ", ascending"));
}

BENCHMARK(BM_SortLinks)
    ->ArgNames({"extension", "descending"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

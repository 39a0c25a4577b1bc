// Loading names into the directory array one by one and looking each up. The per-name cost
// ("per_name") must stay flat from 10k to 1M names: storage grows in bounded steps without
// moving stored items, and the name index is rebuilt only when its load passes five strings per
// bucket, so the rebuilds form a geometric series. Each size runs three times and reports the
// median: the first run of a size pays for fresh memory pages (about 6 us a page on these
// machines), which would otherwise dominate the one-iteration 1M case.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "directory/zip_dir_array.h"

namespace {

const std::vector<String>& NamesOf(int count) {
  static std::map<int, std::vector<String>> cache;
  auto& names = cache[count];
  if (names.empty()) {
    names.reserve(count);
    for (int i = 0; i < count; ++i)
      names.push_back(u"Folder" + IntToStr(i / 100) + u"/Document " + IntToStr(i) + u".TXT");
  }
  return names;
}

void CountPerName(benchmark::State& state, int count) {
  state.counters["per_name"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void AddName(TZipDirArray& dir, const String& name) {
  int i = dir.Count();
  dir.SetCount(i + 1);
  dir.SetItemName(i, name);
}

// The directory manager's order: every name added, then every name looked up.
void BM_LoadThenLookUp(benchmark::State& state) {
  const auto& names = NamesOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TZipDirArray dir;
    for (const String& name : names) AddName(dir, name);
    int itemNo = 0;
    for (const String& name : names) benchmark::DoNotOptimize(dir.FileExists(name, itemNo));
  }
  CountPerName(state, static_cast<int>(names.size()));
}
BENCHMARK(BM_LoadThenLookUp)
    ->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Each name looked up right after it is added: the index is discarded and rebuilt as it grows.
void BM_LookUpEachAsAdded(benchmark::State& state) {
  const auto& names = NamesOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TZipDirArray dir;
    int itemNo = 0;
    for (const String& name : names) {
      AddName(dir, name);
      benchmark::DoNotOptimize(dir.FileExists(name, itemNo));
    }
  }
  CountPerName(state, static_cast<int>(names.size()));
}
BENCHMARK(BM_LookUpEachAsAdded)
    ->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

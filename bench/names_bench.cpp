// Mask matching and stored-name decoding. The hostile cases show the matcher's bound: masks of
// "*" between letters against long names of the same letter, which the literal recursion of the
// rule would retry exponentially. Time grows linearly with the name and hardly with the "*"s.
#include <benchmark/benchmark.h>

#include "extract/names.h"

namespace {

String StarsBetweenLetters(int stars) {
  String mask;
  for (int k = 0; k < stars; ++k) mask += u"*a";
  return mask;
}

// Args: name length, number of "*". The mask ends in "*b", which the name of "a"s lacks, so
// every split is in play before the answer is false.
void BM_WildcardHostileMiss(benchmark::State& state) {
  const String name(state.range(0), u'a');
  const String mask = StarsBetweenLetters(state.range(1)) + u"*b";
  for (auto _ : state) benchmark::DoNotOptimize(WildcardMatch(name, mask, true));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WildcardHostileMiss)
    ->Args({4000, 30})
    ->Args({1000, 30})
    ->Args({2000, 30})
    ->Args({4000, 10})
    ->Args({4000, 20})
    ->Args({16000, 30})
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// Args: name length, number of "*"; the name ends in the mask's last letter, so it matches.
void BM_WildcardHostileHit(benchmark::State& state) {
  const String name = String(state.range(0), u'a') + u"b";
  const String mask = StarsBetweenLetters(state.range(1)) + u"*b";
  for (auto _ : state) benchmark::DoNotOptimize(WildcardMatch(name, mask, true));
}
BENCHMARK(BM_WildcardHostileHit)->Args({4000, 30})->Unit(benchmark::kMicrosecond);

// The everyday case: a selection mask against a stored name.
void BM_MaskMatchesTypical(benchmark::State& state) {
  const String name = u"Content\\Sounds\\Effects\\explosion_large_03.wav";
  for (auto _ : state) {
    benchmark::DoNotOptimize(MaskMatches(name, u"*.wav"));
    benchmark::DoNotOptimize(MaskMatches(name, u"content\\*\\*.ogg"));
  }
}
BENCHMARK(BM_MaskMatchesTypical);

void BM_DecodeStoredName(benchmark::State& state, std::string_view bytes) {
  for (auto _ : state) benchmark::DoNotOptimize(DecodeStoredName(bytes));
}
BENCHMARK_CAPTURE(BM_DecodeStoredName, Ascii, "Content/Sounds/Effects/explosion_large_03.wav");
BENCHMARK_CAPTURE(BM_DecodeStoredName, Utf8, "Content/\xD0\x97\xD0\xB2\xD1\x83\xD0\xBA\xD0\xB8/\xD0\xB2\xD0\xB7\xD1\x80\xD1\x8B\xD0\xB2.wav");
BENCHMARK_CAPTURE(BM_DecodeStoredName, AnsiCodePage, "Content/\xC7\xE2\xF3\xEA\xE8/\xE2\xE7\xF0\xFB\xE2.wav");

}  // namespace

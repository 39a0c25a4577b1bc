// Key derivation for a run of AES-256 entries, per entry: each derived where it is needed, and
// the decoder's way, the two entries ahead posted to the prefetch and each taken when needed.
// The difference from half the first figure is what the hand-off costs (with two free cores).
#include <benchmark/benchmark.h>

#include <vector>

#include "decode/aes_key_prefetch.h"

namespace {

constexpr uint16_t kKeyBytes = 32;
constexpr int kEntries = 64;
constexpr int kAhead = 2;
const AnsiString kPassword = "bench password";

std::vector<uint8_t> SaltOf(int entry) { return std::vector<uint8_t>(kKeyBytes / 2, static_cast<uint8_t>(entry)); }

TAesDerivedKeys DeriveHere(int entry) {
  const TPBKDF2 generator(kPassword, SaltOf(entry), kAesKeyIterations);
  return DeriveKeys(generator, kKeyBytes);
}

void DerivedWhereNeeded(benchmark::State& state) {
  for (auto _ : state) {
    for (int entry = 0; entry < kEntries; ++entry) benchmark::DoNotOptimize(DeriveHere(entry));
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

void DerivedAhead(benchmark::State& state) {
  TAesKeyPrefetch prefetch;
  for (auto _ : state) {
    for (int entry = 0; entry < kEntries; ++entry) {
      for (int ahead = 1; ahead <= kAhead && entry + ahead < kEntries; ++ahead) {
        prefetch.Post(kPassword, SaltOf(entry + ahead), kKeyBytes);
      }
      std::optional<TAesDerivedKeys> keys = prefetch.Take(kPassword, SaltOf(entry), kKeyBytes);
      benchmark::DoNotOptimize(keys ? *keys : DeriveHere(entry));
    }
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(DerivedWhereNeeded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DerivedAhead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

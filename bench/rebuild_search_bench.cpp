// Opening a file of random bytes with OpenCorruptedArchives on: no end record is found, so the
// whole file is searched for local headers before the open fails. The search must take time
// linear in the file's size; ms_per_MB stays flat from 25 to 100 MB when it does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "archiver/zip_archiver.h"
#include "archiver/zip_exception.h"
#include "platform/files.h"

namespace {

constexpr int64_t kMB = 1000 * 1000;

std::string RandomFile(int64_t megabytes) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "rebuild_search_bench";
  std::filesystem::create_directories(scratch);
  const std::string path = (scratch / (std::to_string(megabytes) + "MB.bin")).string();
  std::string bytes(static_cast<size_t>(megabytes * kMB), '\0');
  std::mt19937_64 random(megabytes);
  for (size_t k = 0; k + 8 <= bytes.size(); k += 8) {
    const uint64_t word = random();
    for (int b = 0; b < 8; ++b) bytes[k + b] = static_cast<char>(word >> (8 * b));
  }
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The native error the open ended with, 0 when it opened.
int OpenOutcome(const std::string& path) {
  TZipArchiver zip(nullptr);
  zip.SetOpenCorruptedArchives(true);
  zip.SetFileName(EnginePath(path));
  try {
    zip.OpenArchive();
  } catch (const EZipException& e) {
    return e.NativeError;
  }
  return 0;
}

void BM_OpenRandomBytes(benchmark::State& state) {
  const int64_t megabytes = state.range(0);
  const std::string path = RandomFile(megabytes);
  int native = 0;
  std::chrono::duration<double, std::milli> elapsed{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    native = OpenOutcome(path);
    elapsed += std::chrono::steady_clock::now() - start;
  }
  state.counters["ms_per_MB"] = elapsed.count() / static_cast<double>(state.iterations()) / static_cast<double>(megabytes);
  state.counters["native_error"] = native;
  state.SetBytesProcessed(state.iterations() * megabytes * kMB);
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenRandomBytes)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

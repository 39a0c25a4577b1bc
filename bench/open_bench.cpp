// Opening an archive of many entries: directory loading must stay linear in the directory's size.
#include <benchmark/benchmark.h>

#include <string>

#include "archiver/zip_archiver.h"
#include "support/zip_builder.h"

namespace {

// Empty stored entries named "dir123/file000123.txt", the layout a many-file update has.
std::string ManyEntryArchive(int entries) {
  test::ZipBuilder zip;
  zip.zip64 = entries > 0xFFFF;  // the count needs the ZIP64 end records (APPNOTE 4.3.14)
  for (int i = 0; i < entries; ++i) zip.Add("dir" + std::to_string(i / 1000) + "/file" + std::to_string(i) + ".txt", "");
  return zip.Build();
}

void BM_OpenArchive(benchmark::State& state) {
  std::string bytes = ManyEntryArchive(static_cast<int>(state.range(0)));
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  for (auto _ : state) {
    TZipArchiver zip(nullptr);
    zip.OpenArchive(&stream, false);
    benchmark::DoNotOptimize(zip.DMHandle.get());
    zip.CloseArchive();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenArchive)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

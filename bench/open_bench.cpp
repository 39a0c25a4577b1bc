// Opening an archive of many entries: directory loading must stay linear in the directory's size.
#include <benchmark/benchmark.h>

#include <string>

#include "archiver/zip_archiver.h"

namespace {

void Put(std::string& out, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out += static_cast<char>(value >> (8 * i));
}

// Stored empty entries named "dir123/file000123.txt", the layout a many-file update has.
std::string ManyEntryArchive(int entries) {
  std::string locals, central;
  for (int i = 0; i < entries; ++i) {
    std::string name = "dir" + std::to_string(i / 1000) + "/file" + std::to_string(i) + ".txt";
    uint32_t offset = static_cast<uint32_t>(locals.size());
    Put(locals, 0x04034B50, 4);
    Put(locals, 20, 2);
    locals += std::string(20, '\0');
    Put(locals, name.size(), 2);
    Put(locals, 0, 2);
    locals += name;
    Put(central, 0x02014B50, 4);
    Put(central, 20, 2);
    Put(central, 20, 2);
    central += std::string(20, '\0');
    Put(central, name.size(), 2);
    central += std::string(8, '\0');
    Put(central, 0x20, 4);
    Put(central, offset, 4);
    central += name;
  }
  std::string out = locals + central;
  if (entries > 0xFFFF) {  // the count needs the ZIP64 end records (APPNOTE 4.3.14)
    uint64_t zip64End = out.size();
    Put(out, 0x06064B50, 4);
    Put(out, 44, 8);
    Put(out, 45, 2);
    Put(out, 45, 2);
    Put(out, 0, 8);
    Put(out, entries, 8);
    Put(out, entries, 8);
    Put(out, central.size(), 8);
    Put(out, locals.size(), 8);
    Put(out, 0x07064B50, 4);
    Put(out, 0, 4);
    Put(out, zip64End, 8);
    Put(out, 1, 4);
  }
  Put(out, 0x06054B50, 4);
  Put(out, 0, 4);
  Put(out, entries > 0xFFFF ? 0xFFFF : entries, 2);
  Put(out, entries > 0xFFFF ? 0xFFFF : entries, 2);
  Put(out, central.size(), 4);
  Put(out, locals.size(), 4);
  Put(out, 0, 2);
  return out;
}

void BM_OpenArchive(benchmark::State& state) {
  std::string bytes = ManyEntryArchive(static_cast<int>(state.range(0)));
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  for (auto _ : state) {
    TZipArchiver zip(nullptr);
    zip.OpenArchive(&stream, false);
    benchmark::DoNotOptimize(zip.FileCount());
    zip.CloseArchive();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenArchive)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

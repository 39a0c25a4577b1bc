// Tagging every entry of a large directory next to opening it: a selection must cost well under
// the loading it follows.
#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "archiver/zip_archiver.h"
#include "extract/selection.h"

namespace {

void Le(std::string& out, uint64_t value, int width) {
  while (width-- > 0) {
    out += static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

void LeFields(std::string& out, std::initializer_list<std::pair<uint64_t, int>> fields) {
  for (auto [value, width] : fields) Le(out, value, width);
}

// A stored, empty entry's header from the version needed to the extra length (APPNOTE 4.3.7):
// version 2.0, no flags, method 0, zero time, date, CRC and sizes.
std::string EmptyStoredHeader(size_t nameLength) {
  std::string h;
  LeFields(h, {{20, 2}, {0, 2}, {0, 2}, {0, 4}, {0, 12}, {nameLength, 2}, {0, 2}});
  return h;
}

// Empty stored entries spread over folders of 1,000 files. The ZIP64 end records carry the
// count, which does not fit the end record's 16 bits (APPNOTE 4.3.14).
std::string FlatArchive(int entries) {
  std::string locals, central;
  for (int i = 0; i < entries; ++i) {
    std::string name = "folder" + std::to_string(i / 1000) + "/entry" + std::to_string(i) + ".dat";
    std::string header = EmptyStoredHeader(name.size());
    Le(central, 0x02014B50, 4);
    Le(central, 20, 2);  // version made by
    central += header;
    Le(central, 0, 6);   // comment length, disk, internal attributes
    Le(central, 0x20, 4);
    Le(central, locals.size(), 4);
    central += name;
    Le(locals, 0x04034B50, 4);
    locals += header + name;
  }
  std::string out = locals + central;
  const uint64_t directorySize = central.size(), directoryStart = locals.size(), zip64End = out.size();
  const uint64_t count = entries;
  LeFields(out, {{0x06064B50, 4}, {44, 8}, {45, 2}, {45, 2}, {0, 4}, {0, 4}, {count, 8}, {count, 8},
                 {directorySize, 8}, {directoryStart, 8}});
  LeFields(out, {{0x07064B50, 4}, {0, 4}, {zip64End, 8}, {1, 4}});
  LeFields(out, {{0x06054B50, 4}, {0, 2}, {0, 2}, {0xFFFF, 2}, {0xFFFF, 2}, {directorySize, 4},
                 {directoryStart, 4}, {0, 2}});
  return out;
}

struct Archive {
  TMemoryStream stream;
  explicit Archive(int entries) {
    std::string bytes = FlatArchive(entries);
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
};

void BM_Open(benchmark::State& state) {
  Archive archive(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TZipArchiver zip(nullptr);
    zip.OpenArchive(&archive.stream, false);
    zip.CloseArchive();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Times one selection over an archive opened once.
void OverOpenArchive(benchmark::State& state, const std::function<void(TZipArchiver&)>& select) {
  Archive archive(static_cast<int>(state.range(0)));
  TZipArchiver zip(nullptr);
  zip.OpenArchive(&archive.stream, false);
  zip.FileMasks().Add(u"*.*");
  for (auto _ : state) select(zip);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TagAll(benchmark::State& state) {
  OverOpenArchive(state, [](TZipArchiver& zip) { zip.TagFiles(u"*.*", kAllEntriesSearchAttr, u""); });
}
void BM_TagByProperties(benchmark::State& state) {
  OverOpenArchive(state, [](TZipArchiver& zip) { zip.TagFilesByProperties(); });
}
void BM_TagNone(benchmark::State& state) {
  OverOpenArchive(state, [](TZipArchiver& zip) { zip.TagFiles(u"*.none", kAllEntriesSearchAttr, u""); });
}
void BM_FileCount(benchmark::State& state) {
  OverOpenArchive(state, [](TZipArchiver& zip) { benchmark::DoNotOptimize(zip.FileCount()); });
}

BENCHMARK(BM_Open)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagAll)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagByProperties)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagNone)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileCount)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

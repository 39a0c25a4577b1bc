// Peak resident memory while TestFiles checks one deflated ZIP64 entry of 4 GiB + 1 MiB. An
// entry is streamed chunk by chunk and never held whole, so the peak stays the same whatever the
// entry's size; the bound we hold it to is 16 MiB. The test runs in a child process, whose peak
// the parent reads from wait4, so nothing the parent did before (building the archive) counts.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "archiver/zip_archiver.h"
#include "platform/files.h"
#include "support/zip_builder.h"

namespace {

constexpr int64_t kChunk = 1 << 20;
constexpr int64_t kChunks = 4097;  // 4 GiB + 1 MiB: both sizes need ZIP64
constexpr int64_t kEntrySize = kChunk * kChunks;
constexpr double kMiB = 1 << 20;

// One MiB of zeros deflated and fully flushed: the copy needs nothing decoded before it, so a
// stream of 4 GiB is this repeated, ended by an empty final block (fixed Huffman, end of block).
std::string RepeatableDeflateBlock() {
  const std::string zeros(kChunk, '\0');
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, kChunk) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
  z.avail_in = static_cast<uInt>(zeros.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FULL_FLUSH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

uLong CrcOfZeros() {
  const std::string zeros(kChunk, '\0');
  const uLong chunkCrc = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(kChunk));
  uLong crc = chunkCrc;
  for (int64_t k = 1; k < kChunks; ++k) crc = crc32_combine(crc, chunkCrc, kChunk);
  return crc;
}

std::string Zip64Sizes() {
  std::string sizes;
  test::PutLE(sizes, kEntrySize, 8);
  return sizes;
}

// The archive, written by the tests' record writer: one entry whose sizes lie in ZIP64 blocks.
std::string HugeEntryArchive() {
  const std::string block = RepeatableDeflateBlock();
  test::ZipEntry e;
  e.name = "zeros.bin";
  e.method = 8;
  e.extractVersion = e.versionMadeBy = 45;
  e.stored.reserve(block.size() * kChunks + 2);
  for (int64_t k = 0; k < kChunks; ++k) e.stored += block;
  e.stored += std::string("\x03\x00", 2);
  e.crc = static_cast<uint32_t>(CrcOfZeros());
  std::string sizes = Zip64Sizes();
  test::PutLE(sizes, e.stored.size(), 8);
  e.localExtra = e.centralExtra = test::ExtraBlock(0x0001, sizes);
  e.compSize = e.uncompSize = 0xFFFFFFFF;
  test::ZipBuilder zip;
  zip.zip64 = true;
  zip.AddRaw(e);
  return zip.Build();
}

// What this process holds in memory now (not its peak): what a forked child starts with.
double ResidentMiB() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

// Opens and tests the archive; exit code 0 when the entry was tested and passed.
[[noreturn]] void TestInChild(const std::string& path) {
  int failures = 0;
  try {
    TZipArchiver zip(nullptr);
    zip.SetFileName(EnginePath(path));
    zip.OpenArchive();
    zip.OnProcessFileFailure = [&](TComponent*, const String&, TZipProcessOperation, int, int, const String&,
                                   TZipAction&) { ++failures; };
    zip.TestFiles(u"*.*", 10431, u"");
    if (zip.FProcessedFileNo != 1) _exit(101);
  } catch (...) {
    _exit(100);
  }
  _exit(failures);
}

void BM_TestZip64EntryPeakMemory(benchmark::State& state) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "zip64_memory_bench";
  std::filesystem::create_directories(scratch);
  const std::string path = (scratch / "huge.zip").string();
  { std::ofstream(path, std::ios::binary) << HugeEntryArchive(); }
  const double residentAtFork = ResidentMiB();
  for (auto _ : state) {
    pid_t child = fork();
    if (child == 0) TestInChild(path);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the entry failed its test");
    state.counters["child_peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) * 1024 / kMiB;
  }
  state.counters["parent_rss_at_fork_MiB"] = residentAtFork;
  state.counters["archive_MiB"] = static_cast<double>(std::filesystem::file_size(path)) / kMiB;
  state.SetBytesProcessed(state.iterations() * kEntrySize);
  std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_TestZip64EntryPeakMemory)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

// Decoding one 256 MiB entry into a null stream, beside what the work costs at its cheapest:
// raw zlib inflate of the same deflated bytes, and a plain memory copy for stored data.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "archiver/zip_archiver.h"
#include "decode/null_stream.h"
#include "support/zip_builder.h"
#include "../tests/decode/pkzip_test_cipher.h"

namespace {

// All rows report bytes per this uncompressed size, so inflate, copy and decode rates compare
// directly.
constexpr size_t kEntrySize = size_t{256} << 20;
// Output buffer size for inflate and for the copy; each pass overwrites it.
constexpr size_t kChunk = size_t{1} << 20;

// Text-like content: words in a pseudo-random order with a little noise; deflates to about 30%.
std::string Content() {
  // Twelve entries, matching the `% 12` below.
  static const char* const kWords[] = {"update ", "archive ", "media ", "frame ", "codec ", "volume ",
                                       "entry\n", "header ", "Program Files\\", "42 ", "0x1F ", "index "};
  std::string out;
  out.reserve(kEntrySize + 32);
  // A linear congruential generator with a fixed seed, so the content is identical on every run.
  uint32_t x = 1;
  while (out.size() < kEntrySize) {
    x = x * 1664525u + 1013904223u;
    out += kWords[(x >> 24) % 12];
    // On about one step in seven, bits 16 to 23 of x are appended as a noise byte.
    if ((x >> 8) % 7 == 0) out += static_cast<char>(x >> 16);
  }
  // Trims the last word's overshoot. The longest step is 14 characters plus one noise byte, well
  // under the 32 reserved, so the string never reallocates.
  out.resize(kEntrySize);
  return out;
}

// One entry "e" with the given stored bytes.
std::string SingleEntryArchive(const std::string& stored, uint16_t method, uint16_t flags, uint32_t crc) {
  test::ZipEntry entry;
  entry.name = "e";
  entry.stored = stored;
  entry.method = method;
  entry.flags = flags;
  entry.crc = crc;
  // Both sizes are 32-bit fields; 256 MiB fits without ZIP64.
  entry.compSize = static_cast<uint32_t>(stored.size());
  entry.uncompSize = static_cast<uint32_t>(kEntrySize);
  test::ZipBuilder zip;
  zip.AddRaw(entry);
  return zip.Build();
}

// Members initialize in declaration order, so `content` exists before `deflated` and `crc` are
// computed from it.
struct Data {
  std::string content = Content();
  std::string deflated = test::Deflate(content);
  uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(content.data()),
                                             static_cast<uInt>(content.size())));
};

// Built on first call. Every row reads this one copy, so the 256 MiB content and its deflation are
// made once per run.
Data& Shared() {
  static Data data;
  return data;
}

// The archive is opened once. Each iteration decodes entry 0 again into the null sink. An empty
// password serves the unencrypted entries.
void DecodeEntry(benchmark::State& state, const std::string& archive, const AnsiString& password = "") {
  TMemoryStream stream;
  stream.WriteBuffer(archive.data(), static_cast<int64_t>(archive.size()));
  TZipArchiver zip(nullptr);
  zip.OpenArchive(&stream, false);
  zip.SetPassword(password);
  TNullStream sink;
  for (auto _ : state) zip.DecodeItemToStream(0, &sink, 0, 0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntrySize));
}

void BM_RawInflate(benchmark::State& state) {
  const std::string& in = Shared().deflated;
  auto out = std::make_unique<Bytef[]>(kChunk);
  for (auto _ : state) {
    z_stream z{};
    // windowBits -15 selects raw deflate with no zlib header or trailer.
    inflateInit2(&z, -15);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    int rc = Z_OK;
    // Z_STREAM_END at the end of the data, or any error, leaves the loop. Output is overwritten
    // each pass, since only speed is measured.
    while (rc == Z_OK) {
      z.next_out = out.get();
      z.avail_out = kChunk;
      rc = inflate(&z, Z_NO_FLUSH);
    }
    benchmark::DoNotOptimize(out.get());
    inflateEnd(&z);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntrySize));
}

void BM_DeflatedEntry(benchmark::State& state) {
  // Method 8 is deflate; flags 0 leave the entry unencrypted.
  DecodeEntry(state, SingleEntryArchive(Shared().deflated, 8, 0, Shared().crc));
}

// The same deflated entry with PKZIP classic encryption: decrypting must not dominate.
void BM_ClassicEncryptedEntry(benchmark::State& state) {
  const Data& d = Shared();
  // The header check byte is the CRC's high byte. Flag bit 1 below marks the entry encrypted.
  std::string stored = test::PkzipEncrypt("password", d.deflated, static_cast<uint8_t>(d.crc >> 24));
  DecodeEntry(state, SingleEntryArchive(stored, 8, 1, d.crc), "password");
}

void BM_MemoryCopy(benchmark::State& state) {
  const std::string& in = Shared().content;
  auto out = std::make_unique<char[]>(kChunk);
  for (auto _ : state) {
    // 256 copies of 1 MiB into the same buffer per iteration.
    for (size_t at = 0; at < in.size(); at += kChunk) std::memcpy(out.get(), in.data() + at, kChunk);
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntrySize));
}

void BM_StoredEntry(benchmark::State& state) {
  // Method 0 stores the content as is.
  DecodeEntry(state, SingleEntryArchive(Shared().content, 0, 0, Shared().crc));
}

// Each iteration moves 256 MiB, so a two-second minimum gives enough iterations for a stable rate.
BENCHMARK(BM_RawInflate)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DeflatedEntry)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ClassicEncryptedEntry)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MemoryCopy)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StoredEntry)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

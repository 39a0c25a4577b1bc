// WinZip AES decoding costs: opening one entry (key derivation dominates), the streaming
// decrypt-and-authenticate rate, and whole archives tested by the engine beside `7zz t` on the
// same files in the same run (the peer rows are skipped when 7zz is missing).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archiver/zip_archiver.h"
#include "decode/aes_crypto_transform.h"
#include "decode/aes_key_derivation.h"
#include "decode/null_stream.h"
#include "platform/files.h"

namespace {

const AnsiString kPassword = "bench password";
constexpr size_t kChunk = size_t{1} << 20;

// The stored bytes of an AES-256 entry of `size` zero bytes.
std::vector<uint8_t> EncryptedEntry(size_t size) {
  TAESCryptoTransform writer(256, kAesVersionAE2, 0);
  writer.Initialize(TCryptoTransformMode::Encryption, TDirItem{});
  writer.GenerateKey(kPassword);
  std::vector<uint8_t> stored = writer.GetFileStorageStartBlock();
  const size_t start = stored.size();
  stored.resize(start + size);
  writer.EncryptBuffer(stored.data(), static_cast<int>(start), static_cast<int>(size), stored.data(),
                       static_cast<int>(start));
  const auto code = writer.GetFileStorageEndBlock();
  stored.insert(stored.end(), code.begin(), code.end());
  return stored;
}

// Everything the entry decoder asks of the transform for an empty entry with the right password.
void BM_OpenEntry(benchmark::State& state) {
  const auto stored = EncryptedEntry(0);
  TMemoryStream stream;
  stream.WriteBuffer(stored.data(), static_cast<int64_t>(stored.size()));
  const TDirItem item;
  for (auto _ : state) {
    stream.SetPosition(0);
    TAESCryptoTransform transform(256, kAesVersionAE2, 0);
    transform.Initialize(TCryptoTransformMode::Decryption, item);
    transform.GenerateKey(kPassword);
    transform.LoadFileStorageStartBlock(stream, 0);
    if (!transform.CheckPassword(kPassword, item)) state.SkipWithError("password refused");
    transform.LoadFileStorageEndBlock(stream, 0);
    if (transform.IsDirItemCorrupted(item, 0)) state.SkipWithError("code refused");
  }
}
BENCHMARK(BM_OpenEntry)->Unit(benchmark::kMicrosecond);

// One AES-256 key derivation, the unit of the row above.
void BM_DeriveKeys(benchmark::State& state) {
  const std::vector<uint8_t> salt(16, 0x5A);
  for (auto _ : state) {
    const TPBKDF2 generator(kPassword, salt, kAesKeyIterations);
    benchmark::DoNotOptimize(DeriveKeys(generator, 32));
  }
}
BENCHMARK(BM_DeriveKeys)->Unit(benchmark::kMicrosecond);

// HMAC over the encrypted bytes and AES-CTR over the same bytes, in the decoder's chunk size.
void BM_DecryptBuffer(benchmark::State& state) {
  std::vector<uint8_t> chunk(kChunk, 0x3C);
  TAESCryptoTransform transform(256, kAesVersionAE2, 0);
  transform.Initialize(TCryptoTransformMode::Decryption, TDirItem{});
  transform.GenerateKey(kPassword);
  for (auto _ : state) transform.DecryptBuffer(chunk.data(), 0, static_cast<int>(kChunk), chunk.data(), 0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kChunk));
}
BENCHMARK(BM_DecryptBuffer)->Unit(benchmark::kMillisecond);

bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// AES-256 archives written by 7-Zip, made once per run in a scratch folder: 2,000 small text
// entries, and one deflated entry of 256 MiB of number lines.
class PeerArchives {
 public:
  PeerArchives() : folder_(std::filesystem::temp_directory_path() / "aes-bench") {
    const std::string dir = folder_.string();
    const std::string zip = "7zz a -tzip -bso0 -bsp0 -p'" + kPassword + "' -mem=AES256 ";
    available_ = Shell("rm -rf " + dir + " && mkdir -p " + dir + "/small && cd " + dir +
                       " && for i in $(seq 1 2000); do echo \"small file $i\" > small/f$i.txt; done" +
                       " && seq 1 100000000 | head -c 268435456 > big.txt && " + zip + "small.zip small && " + zip +
                       "big.zip big.txt && rm -rf small big.txt");
  }
  ~PeerArchives() { std::filesystem::remove_all(folder_); }

  bool Available() const { return available_; }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
  bool available_;
};

const PeerArchives& Archives() {
  static const PeerArchives archives;
  return archives;
}

// Every entry decoded with every check, the output dropped: what testing an archive does.
void EngineTest(benchmark::State& state, const std::string& name) {
  if (!Archives().Available()) return state.SkipWithError("7zz could not make the archives");
  for (auto _ : state) {
    TZipArchiver zip(nullptr);
    zip.SetFileName(EnginePath(Archives().Path(name)));
    zip.SetPassword(kPassword);
    zip.OpenArchive();
    TNullStream sink;
    for (int i = 0; i < zip.FileCount(); ++i) zip.DecodeItemToStream(i, &sink, 0, 0);
  }
}

void SevenZipTest(benchmark::State& state, const std::string& name) {
  if (!Archives().Available()) return state.SkipWithError("7zz could not make the archives");
  for (auto _ : state) {
    if (!Shell("7zz t -p'" + kPassword + "' " + Archives().Path(name))) state.SkipWithError("7zz t failed");
  }
}

// Wall time, since 7-Zip's work happens in a child process.
BENCHMARK_CAPTURE(EngineTest, Entries2000, std::string("small.zip"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SevenZipTest, Entries2000, std::string("small.zip"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EngineTest, Deflated256MiB, std::string("big.zip"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SevenZipTest, Deflated256MiB, std::string("big.zip"))->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

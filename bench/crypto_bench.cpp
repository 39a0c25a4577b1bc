// Throughput of the crypto primitives beside OpenSSL in the same run. OpenSSL is loaded at run
// time (libcrypto.so.3) so the benchmark program links only the engine; without it, the
// OpenSSL rows are skipped. "Portable" rows run with the processor's instructions switched off.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <vector>

#include "decode/crypto/aes_cipher.h"
#include "decode/crypto/cpu_features.h"
#include "decode/crypto/hmac.h"
#include "decode/crypto/pbkdf2.h"
#include "decode/crypto/sha1.h"

namespace {

constexpr size_t kMessageSize = 1 << 20;
constexpr int kPbkdf2Iterations = 1000;
constexpr uint16_t kWinZipAes256KeyBytes = 66;

// Each pointer is typed with decltype of the OpenSSL header declaration, so every call is checked
// against the real signature even though the program never links libcrypto. `loaded` turns true
// only when all nine symbols resolved.
struct OpenSsl {
  decltype(&SHA1) sha1 = nullptr;
  decltype(&HMAC) hmac = nullptr;
  decltype(&EVP_sha1) evpSha1 = nullptr;
  decltype(&PKCS5_PBKDF2_HMAC_SHA1) pbkdf2 = nullptr;
  decltype(&EVP_aes_256_ctr) aes256Ctr = nullptr;
  decltype(&EVP_CIPHER_CTX_new) cipherNew = nullptr;
  decltype(&EVP_CIPHER_CTX_free) cipherFree = nullptr;
  decltype(&EVP_EncryptInit_ex) encryptInit = nullptr;
  decltype(&EVP_EncryptUpdate) encryptUpdate = nullptr;
  bool loaded = false;
};

template <typename F>
void Resolve(void* library, const char* name, F& function) {
  // The dlsym result is cast to the pointer's own type. A symbol the library lacks leaves nullptr,
  // which the check in LoadOpenSsl catches.
  function = reinterpret_cast<F>(dlsym(library, name));
}

const OpenSsl& LoadOpenSsl() {
  // The function-local static runs this lambda once, on first use. The library handle is never
  // closed, so the resolved pointers stay valid for the whole run.
  static const OpenSsl openssl = [] {
    OpenSsl o;
    void* library = dlopen("libcrypto.so.3", RTLD_NOW);
    // If dlopen fails, the default OpenSsl is returned with `loaded` false, and every OpenSSL row
    // then skips.
    if (library == nullptr) return o;
    Resolve(library, "SHA1", o.sha1);
    Resolve(library, "HMAC", o.hmac);
    Resolve(library, "EVP_sha1", o.evpSha1);
    Resolve(library, "PKCS5_PBKDF2_HMAC_SHA1", o.pbkdf2);
    Resolve(library, "EVP_aes_256_ctr", o.aes256Ctr);
    Resolve(library, "EVP_CIPHER_CTX_new", o.cipherNew);
    Resolve(library, "EVP_CIPHER_CTX_free", o.cipherFree);
    Resolve(library, "EVP_EncryptInit_ex", o.encryptInit);
    Resolve(library, "EVP_EncryptUpdate", o.encryptUpdate);
    // A partial load counts as not loaded, so no row can call through a null pointer.
    o.loaded = o.sha1 && o.hmac && o.evpSha1 && o.pbkdf2 && o.aes256Ctr && o.cipherNew && o.cipherFree &&
               o.encryptInit && o.encryptUpdate;
    return o;
  }();
  return openssl;
}

// Returns false after marking the row skipped; callers return at once without entering the timed
// loop.
bool OpenSslReady(benchmark::State& state) {
  if (LoadOpenSsl().loaded) return true;
  state.SkipWithError("libcrypto.so.3 not available");
  return false;
}

// Runs a benchmark of ours with acceleration as the argument says (1 on, 0 off).
class AccelerationScope {
 public:
  // range(0) comes from the Arg(1)/Arg(0) registrations below. The destructor turns acceleration
  // back on, so a portable row cannot leave later rows running portable. OpenSSL rows register no
  // argument and never build this scope.
  explicit AccelerationScope(const benchmark::State& state) { SetCryptoAccelerationEnabled(state.range(0) != 0); }
  ~AccelerationScope() { SetCryptoAccelerationEnabled(true); }
};

// One 1 MiB buffer of 0x5A, built once and shared, so our rows and OpenSSL's hash and encrypt
// identical input.
const std::vector<uint8_t>& Message() {
  static const std::vector<uint8_t> message(kMessageSize, 0x5A);
  return message;
}

// Total bytes are iterations times the per-iteration size; the library divides by time. For
// example, 500 iterations of 1 MiB report 500 MiB.
void SetBytes(benchmark::State& state, size_t perIteration) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * perIteration));
}

void Sha1_Ours(benchmark::State& state) {
  const AccelerationScope scope(state);
  THashDigest digest;
  for (auto _ : state) {
    // A fresh context each iteration, so every iteration times a full init, update and final over
    // the whole message.
    THashContext context;
    Sha1Init(context);
    Sha1Update(context, Message().data(), kMessageSize);
    Sha1Final(context, digest);
    benchmark::DoNotOptimize(digest);
  }
  SetBytes(state, kMessageSize);
}

void Sha1_OpenSsl(benchmark::State& state) {
  if (!OpenSslReady(state)) return;
  unsigned char digest[SHA_DIGEST_LENGTH];
  for (auto _ : state) {
    LoadOpenSsl().sha1(Message().data(), kMessageSize, digest);
    benchmark::DoNotOptimize(digest);
  }
  SetBytes(state, kMessageSize);
}

void HmacSha1_Ours(benchmark::State& state) {
  const AccelerationScope scope(state);
  THashDigest mac;
  for (auto _ : state) {
    THMAC_Context ctx;
    // 13 is the length of "benchmark key", the same key the OpenSSL row uses.
    HmacStart(ctx, &Sha1Descriptor(), "benchmark key", 13);
    HmacAdd(ctx, Message().data(), kMessageSize);
    HmacFinish(ctx, mac);
    benchmark::DoNotOptimize(mac);
  }
  SetBytes(state, kMessageSize);
}

void HmacSha1_OpenSsl(benchmark::State& state) {
  if (!OpenSslReady(state)) return;
  const OpenSsl& o = LoadOpenSsl();
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  for (auto _ : state) {
    o.hmac(o.evpSha1(), "benchmark key", 13, Message().data(), kMessageSize, mac, &length);
    benchmark::DoNotOptimize(mac);
  }
  SetBytes(state, kMessageSize);
}

// The WinZip AES-256 derivation: 1,000 iterations, 16-byte salt, 66 bytes.
const uint8_t kSalt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

void Pbkdf2_Ours(benchmark::State& state) {
  const AccelerationScope scope(state);
  uint8_t key[kWinZipAes256KeyBytes];
  for (auto _ : state) {
    // Same password, salt, iterations and output length as the OpenSSL row. OpenSSL takes the key
    // length before the output pointer.
    DeriveBytesPbkdf2(&Sha1Descriptor(), "password", 8, kSalt, sizeof kSalt, kPbkdf2Iterations, key, sizeof key);
    benchmark::DoNotOptimize(key);
  }
}

void Pbkdf2_OpenSsl(benchmark::State& state) {
  if (!OpenSslReady(state)) return;
  uint8_t key[kWinZipAes256KeyBytes];
  for (auto _ : state) {
    LoadOpenSsl().pbkdf2("password", 8, kSalt, sizeof kSalt, kPbkdf2Iterations, sizeof key, key);
    benchmark::DoNotOptimize(key);
  }
}

const uint8_t kAesKey[32] = {0x60, 0x3d, 0xeb, 0x10, 0x15, 0xca, 0x71, 0xbe, 0x2b, 0x73, 0xae, 0xf0, 0x85, 0x7d, 0x77, 0x81,
                             0x1f, 0x35, 0x2c, 0x07, 0x3b, 0x61, 0x08, 0xd7, 0x2d, 0x98, 0x10, 0xa3, 0x09, 0x14, 0xdf, 0xf4};

void Aes256Ctr_Ours(benchmark::State& state) {
  const AccelerationScope scope(state);
  // The key is set up once, outside the loop, so only the encoding is timed.
  TAesCipher cipher(kAesKey, sizeof kAesKey);
  std::vector<uint8_t> out(kMessageSize);
  for (auto _ : state) {
    cipher.EncodeBuffer(Message().data(), out.data(), kMessageSize);
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state, kMessageSize);
}

void Aes256Ctr_OpenSsl(benchmark::State& state) {
  if (!OpenSslReady(state)) return;
  const OpenSsl& o = LoadOpenSsl();
  // The context is created and keyed once. Each EncryptUpdate continues the same keystream, so
  // successive iterations encrypt successive MiB.
  EVP_CIPHER_CTX* ctx = o.cipherNew();
  const uint8_t iv[16] = {1};
  o.encryptInit(ctx, o.aes256Ctr(), nullptr, kAesKey, iv);
  std::vector<uint8_t> out(kMessageSize);
  int length = 0;
  for (auto _ : state) {
    o.encryptUpdate(ctx, out.data(), &length, Message().data(), kMessageSize);
    benchmark::DoNotOptimize(out.data());
  }
  // The context is freed only after the loop, since every iteration reuses it.
  o.cipherFree(ctx);
  SetBytes(state, kMessageSize);
}

}  // namespace

// Each of our rows runs twice, accelerated (1) then portable (0); OpenSSL rows have no argument.
BENCHMARK(Sha1_Ours)->ArgName("accelerated")->Arg(1)->Arg(0);
BENCHMARK(Sha1_OpenSsl);
BENCHMARK(HmacSha1_Ours)->ArgName("accelerated")->Arg(1)->Arg(0);
BENCHMARK(HmacSha1_OpenSsl);
// Reported per derivation in microseconds, without a byte rate, since the work is one key rather
// than a stream.
BENCHMARK(Pbkdf2_Ours)->ArgName("accelerated")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(Pbkdf2_OpenSsl)->Unit(benchmark::kMicrosecond);
BENCHMARK(Aes256Ctr_Ours)->ArgName("accelerated")->Arg(1)->Arg(0);
BENCHMARK(Aes256Ctr_OpenSsl);

/*
 * Tests the SHA-1 routines and the descriptor that bundles them. Sha1Of feeds a message in up to
 * three updates at given split points, and its result is checked against published digests and,
 * with the oracle built in, against OpenSSL over random messages and splits. Further tests check
 * that Sha1Final zeroes the digest tail and the context, and that one update of more than
 * 0x1FFFFFFF bytes, backed by zero pages that use no memory, hashes correctly. The last test
 * checks the descriptor's fields.
 */
#include "decode/crypto/sha1.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <algorithm>

#include "crypto_test_support.h"
#include "decode/crypto/secure_wipe.h"
#if ZIP_OPENSSL_ORACLE
#include "openssl_oracle.h"
#endif

namespace {

// splits must be ascending offsets within the message. Each update covers the bytes since the
// previous split and the last covers the rest, so splits {3, 3} give an empty middle update.
Bytes Sha1Of(const Bytes& message, std::initializer_list<size_t> splits = {}) {
  THashContext context;
  Sha1Init(context);
  size_t done = 0;
  for (size_t split : splits) {
    Sha1Update(context, message.data() + done, static_cast<uint32_t>(split - done));
    done = split;
  }
  Sha1Update(context, message.data() + done, static_cast<uint32_t>(message.size() - done));
  THashDigest digest;
  Sha1Final(context, digest);
  return Bytes(digest.begin(), digest.begin() + kSha1DigestLen);
}

struct PublishedVector {
  const char* name;
  Bytes message;
  const char* digest;
};

class Sha1Test : public CryptoPathTest {};

// FIPS 180-4 examples (NIST CSRC "SHA1.pdf") and the one-million-'a' message.
TEST_P(Sha1Test, GivesThePublishedDigests) {
  const PublishedVector vectors[] = {
      {"empty", {}, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"one block", AsBytes("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"two blocks", AsBytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"million a", Bytes(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& v : vectors) {
    // Each vector, including the million-byte one, goes through a single update.
    const Bytes digest = Sha1Of(v.message);
    EXPECT_EQ(ToHex(digest.data(), digest.size()), v.digest) << v.name;
  }
}

#if ZIP_OPENSSL_ORACLE
TEST_P(Sha1Test, MatchesOpenSslOnRandomMessagesAndSplits) {
  std::mt19937 random(1);
  for (int i = 0; i < 3000; ++i) {
    const Bytes message = RandomBytes(random, RandomUpTo(random, i < 2500 ? 300 : 5000));
    size_t first = RandomUpTo(random, message.size());
    size_t second = RandomUpTo(random, message.size());
    // Ordering the two points keeps the updates in sequence. Equal points make the middle update
    // empty.
    if (first > second) std::swap(first, second);
    ASSERT_EQ(Sha1Of(message, {first, second}), OpenSslSha1(message)) << "size " << message.size() << " split " << first << "," << second;
  }
}
#endif

INSTANTIATE_FOR_BOTH_CRYPTO_PATHS(Sha1Test);

TEST(Sha1, FinalZerosTheDigestTailAndWipesTheContext) {
  THashContext context;
  Sha1Init(context);
  Sha1Update(context, "abc", 3);
  THashDigest digest;
  digest.fill(0xEE);
  Sha1Final(context, digest);
  // The bytes past kSha1DigestLen were filled with 0xEE and must now be zero.
  EXPECT_TRUE(std::all_of(digest.begin() + kSha1DigestLen, digest.end(), [](uint8_t b) { return b == 0; }));
  const auto* raw = reinterpret_cast<const uint8_t*>(&context);
  EXPECT_TRUE(std::all_of(raw, raw + sizeof context, [](uint8_t b) { return b == 0; }));
}

// A read-only view of `size` zero bytes that costs no memory: untouched pages read as zeros
// (on Linux, with transparent huge pages allowed, they come 2 MiB per fault).
class ZeroPages {
 public:
#ifdef _WIN32
  // Memory committed by VirtualAlloc reads as zeros. data_ stays null if the call fails.
  explicit ZeroPages(size_t size) : data_(static_cast<const uint8_t*>(VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READONLY))) {}
  ~ZeroPages() {
    if (data_) VirtualFree(const_cast<uint8_t*>(data_), 0, MEM_RELEASE);
  }
#else
  // The mapping is one huge page longer than asked, so data_ can be rounded up to a 2 MiB boundary
  // and still have size bytes after it. For example, a mapping at 0x7f0000100000 gives data_ =
  // 0x7f0000200000.
  explicit ZeroPages(size_t size) : size_(size + kHugePage) {
    mapping_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // On failure data_ keeps its null default, which the test checks before use.
    if (mapping_ == MAP_FAILED) return;
    madvise(mapping_, size_, MADV_HUGEPAGE);
    const auto address = reinterpret_cast<uintptr_t>(mapping_);
    data_ = reinterpret_cast<const uint8_t*>((address + kHugePage - 1) & ~(kHugePage - 1));
  }
  ~ZeroPages() {
    // The whole mapping is released from its own start and length, not from the aligned data_.
    if (mapping_ != MAP_FAILED) munmap(mapping_, size_);
  }
#endif
  ZeroPages(const ZeroPages&) = delete;
  ZeroPages& operator=(const ZeroPages&) = delete;
  const uint8_t* data() const { return data_; }

 private:
#ifndef _WIN32
  // 2 << 20 is 2 MiB, the alignment applied to data_.
  static constexpr uintptr_t kHugePage = 2 << 20;
  size_t size_;
  void* mapping_;
#endif
  const uint8_t* data_ = nullptr;
};

// One update above 0x1FFFFFFF bytes: its bit count no longer fits 32 bits. The digest is
// coreutils' sha1sum of as many zero bytes (OpenSSL agrees).
TEST(Sha1, CountsTheLengthOfAHugeSingleUpdateExactly) {
  // 2^29 + 3 bytes make 8 × size = 2^32 + 24 bits, just past what 32 bits can count.
  const size_t size = 0x20000000 + 3;
  const ZeroPages zeros(size);
  ASSERT_NE(zeros.data(), nullptr);
  THashContext context;
  Sha1Init(context);
  // size is below 2^32, so the cast to uint32_t keeps the full length.
  Sha1Update(context, zeros.data(), static_cast<uint32_t>(size));
  THashDigest digest;
  Sha1Final(context, digest);
  EXPECT_EQ(ToHex(digest.data(), kSha1DigestLen), "b28134b042220c2b14020c385afce20377858cf2");
}

TEST(Sha1, DescriptorCarriesTheFamilyValues) {
  const THashDesc& d = Sha1Descriptor();
  EXPECT_EQ(d.Signature, 0x3D7A);
  EXPECT_EQ(d.DescSize, 80);
  EXPECT_EQ(d.DescVersion, 0x00010003);
  EXPECT_EQ(d.BlockLen, 64);
  EXPECT_EQ(d.DigestLen, 20);
  EXPECT_EQ(d.AlgNum, 3);
  EXPECT_EQ(d.Name, "SHA1");
  EXPECT_EQ(std::vector<int32_t>(d.OID, d.OID + d.OIDLen), (std::vector<int32_t>{1, 3, 14, 3, 2, 26}));
  // The pointers must be these very functions, so a call through the descriptor reaches the
  // routines tested above.
  EXPECT_EQ(d.Init, &Sha1Init);
  EXPECT_EQ(d.Update, &Sha1Update);
  EXPECT_EQ(d.Final, &Sha1Final);
}

}  // namespace
